#include "guide_check.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "check_platform.h"
#include "navigation/guide/guide.h"
#include "navigation/guide/guide_file_names.h"

namespace guide::check {
namespace {

using navigation::TGuide;
using navigation::TStepFate;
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
    TGuideCheck(TCheckServices& services, const TGuide& guide, TReport& report)
        : services_(services), guide_(guide), report_(report) {}

    void picture(const std::string& what, const std::string& file) {
        const bool found = !file.empty() && services_.files().fileExists(file);
        report_.out() << "    " << what << ": " << (file.empty() ? "(none)" : file)
                      << (found ? "  [found]" : "  [missing]") << "\n";
        if (!found) {
            report_.countProblem();
        }
    }

    void faces(const xml::XmlNodePtr& root) {
        std::ostream& out = report_.out();
        out << "faces: " << guide_.faces().size() << "\n";
        std::vector<xml::XmlNodePtr> forms = formElements(root);
        for (std::size_t i = 0; i < guide_.faces().size(); ++i) {
            const auto& face = *guide_.faces()[i];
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
                                              ? guide_.appDir() + "Guide\\Image\\button.png"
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
        out << "steps to show: " << guide_.steps().size() << "\n";
        for (const auto& step : guide_.steps()) {
            out << "  step " << step->ID << "  form " << step->FormID << "  target "
                << target(*step) << "  title \"" << step->Title << "\""
                << (step->ShowFlag == navigation::SFAlways ? "  (shown every time)" : "") << "\n";
            longText(*step);
            if (step->ShowFlag != navigation::SFAlways &&
                !navigation::THistoryFile::canHold(step->ID)) {
                report_.problem("the history cannot keep the ID of step " + step->ID +
                                " (a \"=\" or a line break, or a \";\" or \"[\" first), so it is "
                                "shown at every start");
            }
        }
    }

    void leftOut() {
        std::ostream& out = report_.out();
        out << "steps left out:\n";
        bool any = false;
        for (const navigation::TStepOutcome& step : guide_.stepOutcomes()) {
            if (step.Fate == TStepFate::Kept) {
                continue;
            }
            any = true;
            if (step.Fate == TStepFate::NoStep || step.Fate == TStepFate::WithoutId) {
                out << "  ignored: <" << step.ElementName << ">"
                    << (step.Fate == TStepFate::WithoutId ? " without ID" : " is no Step") << "\n";
            } else {
                out << "  step " << step.ID << ": " << why(step.Fate) << "\n";
            }
        }
        if (!any) {
            out << "  (none)\n";
        }
    }

    void fonts(const xml::XmlNodePtr& root) {
        const auto families = services_.fontFamilies().families();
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
        const std::string& chosen = services_.readOnlyProfiles().historyOverride();
        return chosen.empty() ? guide_.historyFile() : chosen;
    }

  private:
    // A text many times what its message box shows at once is read through its scroll bar
    // only. The box holds lines of characters half a cell wide; a box without a size of its own
    // is taken at the size of the shipped guide's.
    void longText(const TStepsCfg& step) {
        constexpr std::int64_t kManyBoxes = 20;
        const navigation::TParamsCfg& box = step.Face.MessageParams;
        const std::int64_t width = box.Width > 0 ? box.Width : 400;
        const std::int64_t height = box.Height > 0 ? box.Height : 210;
        const std::int64_t cell = std::max<std::int64_t>(std::int64_t{box.Font.Size} * 96 / 72, 2);
        const std::int64_t holds = std::max<std::int64_t>(width / (cell / 2), 1) *
                                   std::max<std::int64_t>(height / cell, 1);
        const auto length = static_cast<std::int64_t>(step.Content.size());
        if (length > kManyBoxes * holds) {
            report_.out() << "    warning: its text of " << length
                          << " bytes is far longer than its message box shows at once (about "
                          << holds << "); the reader scrolls through about " << length / holds
                          << " boxes\n";
        }
    }

    static const char* why(TStepFate fate) {
        switch (fate) {
            case TStepFate::NotLoaded:
                return "not loaded, the load failed";
            case TStepFate::TargetNotFound:
                return "ShowFlag 2: its target must be found while loading, which guide-check "
                       "cannot do without the program's windows";
            case TStepFate::ShownBefore:
                return "shown before (in the history)";
            default:
                return "nothing else is left to show, so no step is loaded";
        }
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

    TCheckServices& services_;
    const TGuide& guide_;
    TReport& report_;
};

// The guide's document for the details the records do not keep; none when it cannot be read.
xml::XmlNodePtr readRoot(TCheckServices& services, const std::string& file) {
    try {
        const auto text = services.files().readFile(file);
        return text ? xml::XmlDocumentFromText(*text)->DocumentElement() : nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::string folderWithSeparator(const std::filesystem::path& file) {
    std::string folder = TCheckServices::engineName(file.parent_path().string());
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
    const std::filesystem::path guideFile =
        std::filesystem::absolute(parsed.guide).lexically_normal().make_preferred();
    const std::string history =
        parsed.history.empty()
            ? std::string()
            : TCheckServices::engineName(std::filesystem::absolute(parsed.history)
                                             .lexically_normal()
                                             .make_preferred()
                                             .string());
    TCheckServices services(history);
    navigation::TReporter reporter;
    reporter.setLogSink([&out](const std::string& text) { out << "log: " << text << "\n"; });
    TGuide guide(services.files(), services.profiles(), services.fontFamilies(),
                 navigation::folderOf(services.system().executablePath()), reporter);
    // A check reads the history and writes nothing of its own.
    guide.keepHistoryFallback(false);

    out << "guide file: " << TCheckServices::engineName(guideFile.string()) << "\n";
    const bool loaded =
        guide.parseConfig(folderWithSeparator(guideFile), guideFile.filename().string());
    TReport report(out);
    TGuideCheck check(services, guide, report);
    out << "guide ID: " << (guide.guideId().empty() ? "(none)" : guide.guideId()) << "\n";
    out << "history file: " << (check.historyFile().empty() ? "(none)" : check.historyFile())
        << "\n";
    const xml::XmlNodePtr root = readRoot(services, guide.configFile());
    check.faces(root);
    check.steps();
    if (root) {
        check.leftOut();
        check.fonts(root);
    }
    if (services.readOnlyProfiles().skippedWrites() > 0) {
        out << "note: the program would rewrite this history (more than 2000 shown steps); "
               "guide-check left it as it is\n";
    }
    const std::string& lastError = reporter.lastError();
    out << "last error: " << (lastError.empty() ? "(none)" : lastError) << "\n";
    const bool showable = loaded && !guide.steps().empty();
    out << "problems: " << report.problems() << "\n";
    out << "result: "
        << (showable ? "the guide loads and has " + std::to_string(guide.steps().size()) +
                           " steps to show"
            : loaded ? "the guide loads but has no step to show"
                     : "the guide does not load")
        << "\n";
    return showable ? 0 : 1;
}

}  // namespace guide::check
