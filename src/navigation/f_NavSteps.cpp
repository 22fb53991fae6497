// The steps of a guide: which of them are shown, each with its face, texts and target.
#include <algorithm>

#include "navigation/f_FunctionNavigation.h"
#include "navigation/guide_elements.h"
#include "platform/ignore_case.h"

namespace guide::navigation {

void TFunNavigation::clearSteps() {
    // The step on screen goes with its record, so nothing keeps pointing at a freed step.
    CurrentStep = nullptr;
    while (!Steps.empty()) {
        Steps.pop_back();
    }
}

// The directory is ignored, so file must be a path that can be opened as it stands. A missing file
// leaves count untouched.
bool TFunNavigation::loadSteps(const std::string& /*dir*/, const std::string& file,
                               std::int32_t& count) {
    if (!Platform.files().fileExists(file)) {
        log(internalText("传入的Steps文件") + file + internalText(" 不存在！"));
        return false;
    }
    return loadStepsXml(readGuideText(file), count);
}

// Needs a guide ID and at least one face from an earlier parseConfig. New steps are appended to
// those already loaded, and count covers only the new ones that are not SFAlways. True does not
// mean there is something to show, so a caller must look at count as well.
bool TFunNavigation::loadStepsXml(const std::string& text, std::int32_t& count) {
    if (GuideID.empty() || Faces.empty()) {
        log(internalText("请先执行parseConfig加载必要的界面配置！"));
        return false;
    }
    const xml::XmlDocumentPtr doc = xml::XmlDocumentFromText(text);
    count = 0;
    // Marks where this call's steps begin, so that dropping them leaves earlier ones alone.
    const std::size_t firstNew = Steps.size();
    const xml::XmlNodePtr root = doc->DocumentElement();
    if (!root) {
        log(internalText("未找到ＸＭＬ根结点！"));
        return false;
    }
    // Read once for the whole load and already sorted, which the binary search in readSteps relies
    // on.
    const std::vector<std::string> history = readHistoryKeys();
    const xml::XmlNodePtr guideSteps = firstChild(root, "GuideSteps");
    if (!guideSteps) {
        reportError(internalText("Guide中未找到GuideSteps定义"));
        return false;
    }
    std::vector<std::string> seen;
    if (!readSteps(guideSteps, history, seen, count)) {
        return false;
    }
    if (count > 0) {
        log(internalText("找到有效步数：") + std::to_string(count));
    } else {
        // Steps marked SFAlways do not carry a guide by themselves: two of them plus one already
        // shown step give count 0, and the two are removed again.
        reportError(internalText("当前所有向导步骤已经提示过，不需要再提示!"));
        while (Steps.size() > firstNew) {
            Steps.pop_back();
        }
    }
    // Runs after the steps were read, because seen must hold the IDs of the whole file. Keys of
    // steps that are no longer in it are dropped.
    if (history.size() > kHistoryCompactionThreshold) {
        compactHistory(history, seen);
    }
    return true;
}

// Goes through the Step elements in file order. An element without an ID, a target that cannot be
// found or a step already shown only skips that element, while a step that readStep rejects ends
// the load with false.
bool TFunNavigation::readSteps(const xml::XmlNodePtr& guideSteps,
                               const std::vector<std::string>& history,
                               std::vector<std::string>& seen, std::int32_t& count) {
    const TGuideElementReader reader = elementReader();
    const xml::XmlNodeListPtr children = guideSteps->ChildNodes();
    for (std::int32_t i = 0; children && i < children->Count(); ++i) {
        const xml::XmlNodePtr e = children->Item(i);
        std::string id;
        if (e->NodeName() != "Step" || !reader.string(e, "ID", id)) {
            continue;
        }
        // Noted before any of the skips below; otherwise compactHistory would drop the key of an
        // already shown step and it would appear again at a later load.
        seen.push_back(id);
        auto step = std::make_unique<TStepsCfg>();
        reader.integer(e, "ShowFlag", step->ShowFlag);
        reader.string(e, "FindPath", step->FindPath);
        reader.string(e, "MenuPath", step->MenuPath);
        reader.string(e, "FunCaption", step->FunCaption);
        if (step->ShowFlag == SFOnceWhenFound && !resolveTargetAtLoad(*step)) {
            log(internalText("步骤：") + id + internalText("为无效导航点，忽略之"));
            continue;
        }
        // SFAlways steps pass by both the history and the count, so they are added however often
        // they were shown.
        if (step->ShowFlag != SFAlways) {
            // The comparison must be the one readHistoryKeys sorted with. IDs that differ only in
            // case, such as Step1 and STEP1, count as the same step.
            if (std::binary_search(history.begin(), history.end(), id,
                                   platform::LessIgnoreCase{})) {
                log(internalText("步骤：") + id + internalText("已提示过，忽略之"));
                continue;
            }
            ++count;
        }
        // The pointer is empty after the move, so the rest is filled in through the reference to
        // the stored step.
        TStepsCfg& added = *Steps.emplace_back(std::move(step));
        added.ID = id;
        if (!readStep(reader, e, added)) {
            return false;
        }
    }
    return true;
}

bool TFunNavigation::readStep(const TGuideElementReader& reader, const xml::XmlNodePtr& e,
                              TStepsCfg& step) {
    reader.string(e, "FormID", step.FormID);
    const TFaceConfig* face = findFace(step.FormID);
    if (face == nullptr) {
        reportError(internalText("当前向导步骤：ID=") + step.ID +
                    internalText(" 未找到对应的FormID"));
        return false;
    }
    // The step starts from its face's content, and the elements of the step then go over it. In
    // the reverse order the face would wipe out what the step sets itself.
    step.Face = face->Content;
    reader.readFaceElements(e, ConfigDir, step.Face);
    TParamsCfg& light = step.Face.HighLightParams;
    // Starts with the face's values. Right and Bottom carry a size here, not edges: 10, 20, 300,
    // 40 mean X 10, Y 20, width 300 and height 40.
    TFourInts area{light.X, light.Y, light.Width, light.Height};
    if (reader.fourIntegers(e, "LightArea", area)) {
        light.X = area.Left;
        light.Y = area.Top;
        light.Width = area.Right;
        light.Height = area.Bottom;
    }
    // Title and URL are attributes of the Content element, so a step without that element gets
    // none of the three.
    if (const xml::XmlNodePtr content = firstChild(e, "Content")) {
        step.Content = expandLineBreaks(trimBlanks(content->Text()));
        reader.string(content, "Title", step.Title);
        reader.string(content, "URL", step.URL);
    }
    // Both alignments go through light into this step's own highlight parameters, next to the area
    // read above.
    reader.enumeration(e, "VerAlign", light.VerAlign, kVerAlignNames);
    reader.enumeration(e, "HorAlign", light.HorAlign, kHorAlignNames);
    reader.enumeration(e, "ExecuteTime", step.ExecuteTime, kExecuteTimeNames);
    reader.enumeration(e, "ExecuteType", step.ExecuteType, kExecuteTypeNames);
    reader.string(e, "FuncCode", step.FuncCode);
    reader.string(e, "RunParams", step.RunParams);
    reader.string(e, "DesktopIcoNav", step.DesktopIcoNav);
    return true;
}

bool TFunNavigation::resolveTargetAtLoad(TStepsCfg& /*step*/) {
    // Finding a step's control at load time is the target resolution's work, which this build
    // does not have yet: such a step cannot be proven findable and is left out.
    notYet("resolveTarget");
    return false;
}

}  // namespace guide::navigation
