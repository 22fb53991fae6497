// The steps of a guide: which of them are shown, each with its face, texts and target, and the
// history of the steps shown before.
#include "navigation/guide/guide.h"
#include "navigation/guide/guide_file_names.h"
#include "navigation/guide/step_progress.h"

namespace guide::navigation {

void TGuide::freeSteps(std::size_t keep) {
    while (Steps.size() > keep) {
        Steps.pop_back();
    }
}

void TGuide::clearSteps() {
    // Told first, while the steps are still there to be read; the step on screen goes with its
    // record.
    if (OnStepsFreed) {
        OnStepsFreed();
    }
    freeSteps(0);
}

bool TGuide::loadSteps(const std::string& /*dir*/, const std::string& file, std::int32_t& count) {
    if (!Files.fileExists(file)) {
        Reporter.log(internalText("传入的Steps文件") + file + internalText(" 不存在！"));
        return false;
    }
    return loadStepsXml(readGuideText(file), count);
}

bool TGuide::loadStepsXml(const std::string& text, std::int32_t& count) {
    return loadStepsText(text, count, false);
}

bool TGuide::loadStepsText(const std::string& text, std::int32_t& count, bool wholeGuide) {
    if (GuideID.empty() || Faces.empty()) {
        Reporter.log(internalText("请先执行parseConfig加载必要的界面配置！"));
        return false;
    }
    const xml::XmlDocumentPtr doc = xml::XmlDocumentFromText(text);
    count = 0;
    Outcomes.clear();
    const std::size_t firstNew = Steps.size();
    const xml::XmlNodePtr root = doc->DocumentElement();
    if (!root) {
        Reporter.log(internalText("未找到ＸＭＬ根结点！"));
        return false;
    }
    THistoryFile history = historyOf(effectiveHistoryFile());
    history.read();
    const xml::XmlNodePtr guideSteps = firstChild(root, "GuideSteps");
    if (!guideSteps) {
        Reporter.reportError(internalText("Guide中未找到GuideSteps定义"));
        return false;
    }
    std::vector<std::string> seen;
    if (!readSteps(guideSteps, history, seen, count)) {
        return false;
    }
    if (count > 0) {
        Reporter.log(internalText("找到有效步数：") + std::to_string(count));
    } else {
        Reporter.reportError(internalText("当前所有向导步骤已经提示过，不需要再提示!"));
        for (TStepOutcome& outcome : Outcomes) {
            if (outcome.Fate == TStepFate::Kept) {
                outcome.Fate = TStepFate::NothingLeftToShow;
            }
        }
        // Only steps of this load go, so no step on screen is among them.
        freeSteps(firstNew);
    }
    // Steps loaded on their own are only some of the guide's: judged against them, a history
    // would lose every other step it holds.
    if (wholeGuide && !history.compact(seen)) {
        reportHistoryWrite(history, false);
    }
    return true;
}

namespace {

// The ID of a step element, or the fate of a child that is no step. Comments are not children
// that count.
bool isStep(const TGuideElementReader& reader, const xml::XmlNodePtr& e, std::string& id,
            TStepFate& fate) {
    if (e->NodeName() != "Step") {
        fate = TStepFate::NoStep;
        return false;
    }
    if (!reader.string(e, "ID", id)) {
        fate = TStepFate::WithoutId;
        return false;
    }
    return true;
}

}  // namespace

bool TGuide::readSteps(const xml::XmlNodePtr& guideSteps, THistoryFile& history,
                       std::vector<std::string>& seen, std::int32_t& count) {
    const TGuideElementReader reader = elementReader();
    const xml::XmlNodeListPtr children = guideSteps->ChildNodes();
    for (std::int32_t i = 0; children && i < children->Count(); ++i) {
        const xml::XmlNodePtr e = children->Item(i);
        if (isComment(e)) {
            continue;
        }
        std::string id;
        TStepFate ignored = TStepFate::Kept;
        if (!isStep(reader, e, id, ignored)) {
            Outcomes.push_back(TStepOutcome{e->NodeName(), {}, ignored});
            continue;
        }
        seen.push_back(id);
        TStepOutcome& outcome = Outcomes.emplace_back(TStepOutcome{e->NodeName(), id});
        auto step = std::make_unique<TStepsCfg>();
        reader.integer(e, "ShowFlag", step->ShowFlag);
        reader.string(e, "FindPath", step->FindPath);
        reader.string(e, "MenuPath", step->MenuPath);
        reader.string(e, "FunCaption", step->FunCaption);
        // The desktop icon is a target too: a step that must be found is looked for by it.
        reader.string(e, "DesktopIcoNav", step->DesktopIcoNav);
        if (step->ShowFlag == SFOnceWhenFound && !(TargetProbe && TargetProbe(*step))) {
            Reporter.log(internalText("步骤：") + id + internalText("为无效导航点，忽略之"));
            outcome.Fate = TStepFate::TargetNotFound;
            continue;
        }
        if (step->ShowFlag != SFAlways) {
            if (!THistoryFile::canHold(id)) {
                Reporter.reportError(internalText("步骤ID无法记入向导历史，每次都会提示：") + id);
            }
            if (history.wasShown(id)) {
                Reporter.log(internalText("步骤：") + id + internalText("已提示过，忽略之"));
                outcome.Fate = TStepFate::ShownBefore;
                continue;
            }
            ++count;
        }
        TStepsCfg& added = *Steps.emplace_back(std::move(step));
        added.ID = id;
        if (!readStep(reader, e, added)) {
            noteNotLoaded(guideSteps, i + 1);
            return false;
        }
    }
    return true;
}

bool TGuide::readStep(const TGuideElementReader& reader, const xml::XmlNodePtr& e,
                      TStepsCfg& step) {
    reader.string(e, "FormID", step.FormID);
    const TFaceConfig* face = findFace(step.FormID);
    if (face == nullptr) {
        Reporter.reportError(internalText("当前向导步骤：ID=") + step.ID +
                             internalText(" 未找到对应的FormID"));
        return false;
    }
    step.Face = face->Content;
    reader.readFaceElements(e, ConfigDir, step.Face);
    TParamsCfg& light = step.Face.HighLightParams;
    platform::Box area{light.X, light.Y, light.Width, light.Height};
    if (reader.fourIntegers(e, "LightArea", area)) {
        light.X = area.x;
        light.Y = area.y;
        light.Width = area.width;
        light.Height = area.height;
    }
    if (const xml::XmlNodePtr content = firstChild(e, "Content")) {
        step.Content = expandLineBreaks(trimBlanks(content->Text()));
        reader.string(content, "Title", step.Title);
        reader.string(content, "URL", step.URL);
    }
    reader.enumeration(e, "VerAlign", light.VerAlign, kVerAlignNames);
    reader.enumeration(e, "HorAlign", light.HorAlign, kHorAlignNames);
    reader.enumeration(e, "ExecuteTime", step.ExecuteTime, kExecuteTimeNames);
    reader.enumeration(e, "ExecuteType", step.ExecuteType, kExecuteTypeNames);
    reader.string(e, "FuncCode", step.FuncCode);
    reader.string(e, "RunParams", step.RunParams);
    return true;
}

void TGuide::noteNotLoaded(const xml::XmlNodePtr& guideSteps, std::int32_t from) {
    const TGuideElementReader reader = elementReader();
    const xml::XmlNodeListPtr children = guideSteps ? guideSteps->ChildNodes() : nullptr;
    for (std::int32_t i = from; children && i < children->Count(); ++i) {
        const xml::XmlNodePtr e = children->Item(i);
        if (isComment(e)) {
            continue;
        }
        std::string id;
        TStepFate fate = TStepFate::NotLoaded;
        isStep(reader, e, id, fate);
        Outcomes.push_back(TStepOutcome{e->NodeName(), id, fate});
    }
}

std::string TGuide::effectiveHistoryFile() const {
    return HistoryFile.empty() ? AppDir + "Guide\\GuideHis.dat" : HistoryFile;
}

void TGuide::markShown(bool all, const TStepsCfg* current) {
    if (HistoryFile.empty()) {
        HistoryFile = AppDir + "Guide\\GuideHis.dat";
    }
    THistoryFile history = historyOf(HistoryFile);
    if (all) {
        std::vector<std::string> ids;
        for (const auto& step : Steps) {
            ids.push_back(step->ID);
        }
        reportHistoryWrite(history, history.recordAll(ids));
    } else if (current != nullptr) {
        recordShown(history, current->ID);
    }
}

THistoryFile TGuide::historyOf(const std::string& file) const {
    THistoryFile history(Profiles, file, GuideID);
    const std::string folder = HistoryFallback ? Files.localAppDataFolder() : std::string();
    if (!folder.empty()) {
        history.useFallback(folder + kHistoryFallbackFolder + "\\" + fileNameOf(file), Files);
    }
    return history;
}

void TGuide::reportHistoryWrite(const THistoryFile& history, bool written) {
    if (!written) {
        Reporter.log(internalText("无法写入向导历史文件：") + history.file());
    } else if (!history.fallback().empty() && history.writtenTo() == history.fallback()) {
        Reporter.log(internalText("无法写入向导历史文件：") + history.file() +
                     internalText("，已改存到：") + history.fallback());
    }
}

void TGuide::recordShown(THistoryFile& history, const std::string& stepId) {
    reportHistoryWrite(history, history.record(stepId));
}

std::int32_t TGuide::stepsOfRun() const {
    const std::int32_t first = firstStepOfRun(Steps);
    return stepProgress(std::int32_t(Steps.size()), first, first).Steps;
}

}  // namespace guide::navigation
