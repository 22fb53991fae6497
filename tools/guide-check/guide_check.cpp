#include "guide_check.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "check_platform.h"
#include "navigation/f_FunctionNavigation.h"
#include "navigation/guide_elements.h"
#include "platform/ignore_case.h"

namespace guide::check {
namespace {

using navigation::TFunNavigation;
using navigation::TStepsCfg;

struct TArguments {
    std::string guide;
    std::string history;
};

bool parseArguments(const std::vector<std::string>& args, TArguments& parsed) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--history" && i + 1 < args.size()) {
            parsed.history = args[++i];
        } else if (parsed.guide.empty() && !args[i].starts_with("--")) {
            parsed.guide = args[i];
        } else {
            return false;
        }
    }
    return !parsed.guide.empty();
}

// Counts what a guide author should fix, and prints it where it was found.
class TReport {
  public:
    explicit TReport(std::ostream& out) : out_(out) {}
    std::ostream& out() { return out_; }
    void problem(const std::string& text) {
        out_ << "  problem: " << text << "\n";
        ++problems_;
    }
    // A problem already shown on the line that names it.
    void countProblem() { ++problems_; }
    int problems() const { return problems_; }

  private:
    std::ostream& out_;
    int problems_ = 0;
};

class TGuideCheck {
  public:
    TGuideCheck(TCheckPlatform& platform, TFunNavigation& nav, TReport& report)
        : platform_(platform), nav_(nav), report_(report) {}

    void picture(const std::string& what, const std::string& file) {
        const bool found = !file.empty() && platform_.files().fileExists(file);
        report_.out() << "    " << what << ": " << (file.empty() ? "(none)" : file)
                      << (found ? "  [found]" : "  [missing]") << "\n";
        if (!found) {
            report_.countProblem();
        }
    }

    void faces(const xml::XmlNodePtr& root) {
        std::ostream& out = report_.out();
        out << "faces: " << nav_.Faces.size() << "\n";
        std::vector<xml::XmlNodePtr> forms = formElements(root);
        for (std::size_t i = 0; i < nav_.Faces.size(); ++i) {
            const auto& face = *nav_.Faces[i];
            out << "  face " << face.ID;
            const std::string parent =
                i < forms.size() ? navigation::attributeText(forms[i], "Inherited") : "";
            if (!parent.empty()) {
                out << " (inherits " << parent << ")";
            }
            out << "\n";
            picture("mask", face.Content.MaskImage);
            picture("highlight", face.Content.HighLightImage);
            picture("pointer", face.Content.PointerImage);
            picture("message box", face.Content.MessageBoxImage);
            for (const auto& button : face.Buttons) {
                const std::string image = button->ImageFile.empty()
                                              ? nav_.AppDir + "Guide\\Image\\button.png"
                                              : button->ImageFile;
                picture("button " + button->Action + " \"" + button->Caption + "\"", image);
            }
        }
    }

    static std::string target(const TStepsCfg& step) {
        if (!step.DesktopIcoNav.empty()) {
            return "desktop icon \"" + step.DesktopIcoNav + "\"";
        }
        if (!step.FindPath.empty()) {
            return "control " + step.FindPath +
                   (step.MenuPath.empty() ? "" : " menu " + step.MenuPath);
        }
        const auto& light = step.Face.HighLightParams;
        if (light.Width > 0 && light.Height > 0) {
            return "light area " + std::to_string(light.X) + "," + std::to_string(light.Y) + "," +
                   std::to_string(light.Width) + "," + std::to_string(light.Height);
        }
        return "none (the message box is centred)";
    }

    void steps() {
        std::ostream& out = report_.out();
        out << "steps to show: " << nav_.Steps.size() << "\n";
        for (const auto& step : nav_.Steps) {
            out << "  step " << step->ID << "  form " << step->FormID << "  target "
                << target(*step) << "  title \"" << step->Title << "\""
                << (step->ShowFlag == navigation::SFAlways ? "  (shown every time)" : "") << "\n";
        }
    }

    void leftOut(const xml::XmlNodePtr& root, bool loaded) {
        std::ostream& out = report_.out();
        const auto history = historyKeys();
        std::set<std::string> shown;
        for (const auto& step : nav_.Steps) {
            shown.insert(step->ID);
        }
        out << "steps left out:\n";
        int left = 0;
        for (const xml::XmlNodePtr& e : children(navigation::firstChild(root, "GuideSteps"))) {
            if (navigation::isComment(e)) {
                continue;
            }
            std::string id;
            navigation::readStringAttr(navigation::attributeText(e, "ID"), id);
            if (e->NodeName() != "Step" || id.empty()) {
                out << "  ignored: <" << e->NodeName() << ">"
                    << (e->NodeName() == "Step" ? " without ID" : " is no Step") << "\n";
                continue;
            }
            if (shown.count(id) == 0) {
                out << "  step " << id << ": " << whyLeftOut(e, id, history, loaded) << "\n";
                ++left;
            }
        }
        if (left == 0) {
            out << "  (none)\n";
        }
    }

    void fonts(const xml::XmlNodePtr& root) {
        const auto families = platform_.fontFamilies().families();
        const std::set<std::string> installed(families.begin(), families.end());
        std::set<std::string> named;
        std::vector<xml::XmlNodePtr> pending{root};
        while (!pending.empty()) {
            const xml::XmlNodePtr e = pending.back();
            pending.pop_back();
            std::string name;
            if (navigation::readStringAttr(navigation::attributeText(e, "FontName"), name)) {
                named.insert(name);
            }
            for (const xml::XmlNodePtr& child : children(e)) {
                if (child->NodeType() == xml::nt::kElement) {
                    pending.push_back(child);
                }
            }
        }
        report_.out() << "fonts:\n";
        for (const std::string& name : named) {
            if (installed.count(name) > 0) {
                report_.out() << "  " << name << "  [installed]\n";
            } else if (name == navigation::defaultFontName()) {
                report_.out() << "  " << name
                              << "  [not installed on this system; it is the default font]\n";
            } else {
                report_.problem("font \"" + name + "\" is not installed; the program uses " +
                                navigation::defaultFontName() + " instead");
            }
        }
    }

    std::string historyFile() const {
        const std::string& chosen = platform_.readOnlyProfiles().historyOverride();
        return chosen.empty() ? nav_.HistoryFile : chosen;
    }

  private:
    std::vector<std::string> historyKeys() const {
        auto keys = platform_.profiles().keyNames(historyFile(), nav_.GuideID);
        std::sort(keys.begin(), keys.end(), platform::LessIgnoreCase{});
        return keys;
    }

    std::string whyLeftOut(const xml::XmlNodePtr& e, const std::string& id,
                           const std::vector<std::string>& history, bool loaded) const {
        std::int32_t flag = 0;
        navigation::readIntegerAttr(navigation::attributeText(e, "ShowFlag"), flag);
        if (!loaded) {
            return "not loaded, the load failed";
        }
        if (flag == navigation::SFOnceWhenFound) {
            return "ShowFlag 2: its target must be found while loading, which this build "
                   "cannot do yet";
        }
        if (std::binary_search(history.begin(), history.end(), id, platform::LessIgnoreCase{})) {
            return "shown before (in the history)";
        }
        return "nothing else is left to show, so no step is loaded";
    }

    static std::vector<xml::XmlNodePtr> children(const xml::XmlNodePtr& e) {
        std::vector<xml::XmlNodePtr> list;
        const xml::XmlNodeListPtr nodes = e ? e->ChildNodes() : nullptr;
        for (std::int32_t i = 0; nodes && i < nodes->Count(); ++i) {
            list.push_back(nodes->Item(i));
        }
        return list;
    }

    // The form elements that became faces, in the same order.
    static std::vector<xml::XmlNodePtr> formElements(const xml::XmlNodePtr& root) {
        std::vector<xml::XmlNodePtr> forms;
        for (const xml::XmlNodePtr& e : children(navigation::firstChild(root, "Forms"))) {
            if (!navigation::isComment(e) && !navigation::attributeText(e, "ID").empty()) {
                forms.push_back(e);
            }
        }
        return forms;
    }

    TCheckPlatform& platform_;
    TFunNavigation& nav_;
    TReport& report_;
};

// The guide's document for the details the records do not keep; none when it cannot be read.
xml::XmlNodePtr readRoot(TCheckPlatform& platform, const std::string& file) {
    try {
        const auto text = platform.files().readFile(file);
        return text ? xml::XmlDocumentFromText(*text)->DocumentElement() : nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::string folderWithSeparator(const std::filesystem::path& file) {
    std::string folder = TCheckPlatform::engineName(file.parent_path().string());
    if (folder.empty() || folder.back() != '\\') {
        folder += '\\';
    }
    return folder;
}

}  // namespace

int runGuideCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    TArguments parsed;
    if (!parseArguments(args, parsed)) {
        err << "usage: guide-check GUIDE.xml [--history FILE]\n";
        return 1;
    }
    const std::filesystem::path guide =
        std::filesystem::absolute(parsed.guide).lexically_normal().make_preferred();
    const std::string history =
        parsed.history.empty()
            ? std::string()
            : TCheckPlatform::engineName(std::filesystem::absolute(parsed.history)
                                             .lexically_normal()
                                             .make_preferred()
                                             .string());
    TCheckPlatform platform(history);
    TFunNavigation nav(platform);
    nav.setLogSink([&out](const std::string& text) { out << "log: " << text << "\n"; });

    out << "guide file: " << TCheckPlatform::engineName(guide.string()) << "\n";
    const bool loaded = nav.parseConfig(folderWithSeparator(guide), guide.filename().string());
    TReport report(out);
    TGuideCheck check(platform, nav, report);
    out << "guide ID: " << (nav.GuideID.empty() ? "(none)" : nav.GuideID) << "\n";
    out << "history file: " << (check.historyFile().empty() ? "(none)" : check.historyFile())
        << "\n";
    const xml::XmlNodePtr root = readRoot(platform, nav.ConfigFile);
    check.faces(root);
    check.steps();
    if (root) {
        check.leftOut(root, loaded);
        check.fonts(root);
    }
    if (platform.readOnlyProfiles().skippedWrites() > 0) {
        out << "note: the program would rewrite this history (more than 2000 shown steps); "
               "guide-check left it as it is\n";
    }
    out << "last error: " << (nav.getLastError().empty() ? "(none)" : nav.getLastError()) << "\n";
    const bool showable = loaded && !nav.Steps.empty();
    out << "problems: " << report.problems() << "\n";
    out << "result: "
        << (showable
                ? "the guide loads and has " + std::to_string(nav.Steps.size()) + " steps to show"
            : loaded ? "the guide loads but has no step to show"
                     : "the guide does not load")
        << "\n";
    return showable ? 0 : 1;
}

}  // namespace guide::check
