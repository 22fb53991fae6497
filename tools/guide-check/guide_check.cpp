#include "guide_check.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>

#include "attribute_checks.h"
#include "check_platform.h"
#include "command_line.h"
#include "document_checks.h"
#include "encoding_check.h"
#include "findings.h"
#include "navigation/guide/control_tree.h"
#include "navigation/guide/guide.h"
#include "navigation/guide/guide_file_names.h"
#include "navigation/guide/step_progress.h"
#include "parse_hint.h"

namespace guide::check {
namespace {

using navigation::TGuide;
using navigation::TStepFate;
using navigation::TStepsCfg;

// "1 step", "2 steps": what the report counts reads as a sentence.
std::string stepCount(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " step" : " steps");
}

struct TArguments {
    std::string guide;
    std::string history;
    std::string controls;
};

constexpr const char* kUsage =
    "usage: guide-check GUIDE.xml [--history FILE] [--controls FILE]\n"
    "  loads GUIDE.xml as the program would (the history is only read) and prints what it\n"
    "  found, then every problem as FILE:LINE:COLUMN: problem: TEXT\n"
    "  --history FILE   read the shown steps from FILE instead of the guide's own history\n"
    "  --controls FILE  check every FindPath against the host's windows saved in FILE by the\n"
    "                   diagnostics window (F6)\n"
    "  --help           this text\n"
    "exit code: 0 no problem, 2 the guide loads with problems, 1 it does not load (or nothing\n"
    "is left to show, or the command line is wrong)\n";

// An error text when the arguments are wrong.
std::string parseArguments(const std::vector<std::string>& args, TArguments& parsed) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool valued = args[i] == "--history" || args[i] == "--controls";
        if (valued && i + 1 < args.size()) {
            std::string& target = args[i] == "--history" ? parsed.history : parsed.controls;
            target = args[++i];
        } else if (valued) {
            return args[i] + " needs a file";
        } else if (args[i].starts_with("-")) {
            return "unknown option " + args[i];
        } else if (parsed.guide.empty()) {
            parsed.guide = args[i];
        } else {
            return "one guide at a time, not also " + args[i];
        }
    }
    return parsed.guide.empty() ? "no guide file given" : "";
}

class TGuideCheck {
  public:
    TGuideCheck(TCheckServices& services, const TGuide& guide, std::ostream& out,
                TFindings& findings)
        : services_(services), guide_(guide), out_(out), findings_(findings) {}

    void picture(const std::string& what, const std::string& file) {
        const bool found = !file.empty() && services_.files().fileExists(file);
        out_ << "    " << what << ": " << (file.empty() ? "(none)" : systemName(file))
             << (found ? "  [found]" : "  [missing]") << "\n";
        // A picture the guide names is reported where it is named; these are the program's.
        if (!found && file.starts_with(guide_.appDir()) && defaultsMissing_.insert(file).second) {
            findings_.problem({}, "the picture " + systemName(file) +
                                      " is not found; the program draws nothing in its place");
        }
    }

    void faces(const xml::XmlNodePtr& root) {
        std::ostream& out = out_;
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
        std::ostream& out = out_;
        out << "steps to show: " << guide_.steps().size() << "\n";
        for (const auto& step : guide_.steps()) {
            out << "  step " << step->ID << "  form " << step->FormID << "  target "
                << target(*step) << "  title \"" << step->Title << "\""
                << (step->ShowFlag == navigation::SFAlways ? "  (shown every time)" : "") << "\n";
            longText(*step);
            if (step->ShowFlag != navigation::SFAlways &&
                !navigation::THistoryFile::canHold(step->ID)) {
                findings_.problem(
                    {}, "the history cannot keep the ID of step " + step->ID +
                            " (a \"=\" or a line break, or a \";\" or \"[\" first), so it is "
                            "shown at every start");
            }
        }
        // What a progress text ("{step} / {steps}") counts to: start begins at the first
        // desktop-icon step when there is one.
        const std::int32_t first = navigation::firstStepOfRun(guide_.steps());
        out << "progress: a run shows " << stepCount(std::size_t(guide_.stepsOfRun()));
        if (first > 0) {
            out << ", from step " << guide_.steps()[std::size_t(first)]->ID;
        }
        out << "\n";
    }

    void leftOut() {
        std::ostream& out = out_;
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
            out_ << "    warning: its text of " << length
                 << " bytes is far longer than its message box shows at once (about " << holds
                 << "); the reader scrolls through about " << length / holds << " boxes\n";
        } else if (length > holds) {
            findings_.info({}, "the text of step " + step.ID + " (" + std::to_string(length) +
                                   " bytes) needs the scroll bar in its message box, which "
                                   "shows about " +
                                   std::to_string(holds) + " at once");
        }
    }

    static std::string systemName(const std::string& file) {
        return TCheckServices::systemName(file);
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

    static std::vector<xml::XmlNodePtr> formElements(const xml::XmlNodePtr& root) {
        std::vector<xml::XmlNodePtr> forms;
        const xml::XmlNodeListPtr nodes = root ? root->ChildNodes() : nullptr;
        const xml::XmlNodePtr list = navigation::firstChild(root, "Forms");
        const xml::XmlNodeListPtr children = list ? list->ChildNodes() : nullptr;
        for (std::int32_t i = 0; children && i < children->Count(); ++i) {
            const xml::XmlNodePtr e = children->Item(i);
            if (!navigation::isComment(e) && !navigation::attributeText(e, "ID").empty()) {
                forms.push_back(e);
            }
        }
        return forms;
    }

    TCheckServices& services_;
    const TGuide& guide_;
    std::ostream& out_;
    TFindings& findings_;
    std::set<std::string> defaultsMissing_;
};

// The guide's document with the places of its nodes, for the details the records do not keep;
// what was read before an XML error, and that error's place.
struct TReadDocument {
    xml::XmlDocumentPtr document;
    xml::TXmlPosition errorAt;
    std::string text;
};

TReadDocument readDocument(TCheckServices& services, const std::string& file) {
    TReadDocument read;
    read.document = xml::NewXmlDocument();
    read.document->SetKeepPositions(true);
    try {
        const auto text = file.empty() ? std::nullopt : services.files().readFile(file);
        if (text) {
            read.text = *text;
            read.document->LoadXml(*text);
        }
    } catch (const xml::EXmlError& error) {
        read.errorAt = error.Position();
    } catch (const std::exception&) {
    }
    return read;
}

std::string folderWithSeparator(const std::filesystem::path& file) {
    std::string folder = TCheckServices::engineName(file.parent_path().string());
    if (folder.empty() || folder.back() != '\\') {
        folder += '\\';
    }
    return folder;
}

std::string absoluteEngineName(const std::string& given) {
    return given.empty()
               ? std::string()
               : TCheckServices::engineName(
                     std::filesystem::absolute(given).lexically_normal().make_preferred().string());
}

// What keeps the guide from loading, or from showing anything, as a problem of its own.
void loadProblems(const TGuide& guide, const TReadDocument& read, bool loaded,
                  const std::string& lastError, TFindings& findings) {
    // A FormID that no form has is reported at its step.
    const bool formIdReported =
        lastError.starts_with(navigation::internalText("当前向导步骤：ID="));
    if (!loaded) {
        const std::string hint =
            read.errorAt.Known()
                ? parseHint(read.text, offsetOf(read.text, read.errorAt.line, read.errorAt.column),
                            lastError)
                : std::string();
        if (!formIdReported) {
            findings.problem(
                read.errorAt,
                "the guide does not load: " +
                    (lastError.empty() ? navigation::internalText("未找到ＸＭＬ根结点！")
                                       : lastError) +
                    (hint.empty() ? "" : " (" + hint + ")"));
        }
    } else if (guide.steps().empty()) {
        findings.problem({}, "no step is left to show: " + lastError);
    }
}

// Forms whose "Inherited" names no form before them: they start from the default face.
void inheritanceProblems(const xml::XmlDocumentPtr& document, TFindings& findings) {
    std::set<std::string> earlier;
    const xml::XmlNodePtr forms = navigation::firstChild(document->DocumentElement(), "Forms");
    const xml::XmlNodeListPtr children = forms ? forms->ChildNodes() : nullptr;
    for (std::int32_t i = 0; children && i < children->Count(); ++i) {
        const xml::XmlNodePtr form = children->Item(i);
        if (navigation::isComment(form) || navigation::attributeText(form, "ID").empty()) {
            continue;
        }
        std::string id;
        std::string parent;
        navigation::readStringAttr(navigation::attributeText(form, "ID"), id);
        if (navigation::readStringAttr(navigation::attributeText(form, "Inherited"), parent) &&
            earlier.count(parent) == 0) {
            findings.problem(document->PositionOf(form),
                             "form " + id + " inherits from \"" + parent +
                                 "\", which no form before it is; it starts from the default face");
        }
        earlier.insert(id);
    }
}

void encodingProblems(const std::string& text, TFindings& findings) {
    const auto saved = savedInAnotherEncoding(text);
    const std::string declare =
        saved ? "the file is saved in " + std::string(saved->encoding) + ": declare encoding=\"" +
                    saved->encoding + "\""
              : "save the file in the encoding it declares, or declare the one it is saved in "
                "(encoding=\"GBK\" or \"UTF-8\")";
    if (const auto bad = firstUndecodable(text)) {
        findings.problem({bad->line, bad->column},
                         "bytes that are not valid in the encoding the file declares begin at "
                         "offset " +
                             std::to_string(bad->offset) + " (line " + std::to_string(bad->line) +
                             "): the program shows them as \"?\"; " + declare);
    } else if (saved) {
        const TUndecodable& first = saved->firstNonAscii;
        findings.problem({first.line, first.column},
                         "the characters from offset " + std::to_string(first.offset) + " (line " +
                             std::to_string(first.line) +
                             ") on decode in the declared encoding, but as other characters "
                             "than were written: a desktop icon's caption then matches no icon; " +
                             declare);
    }
}

}  // namespace

int runGuideCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (tools::asksForHelp(args)) {
        return tools::printHelp(out, kUsage);
    }
    TArguments parsed;
    const std::string wrong = parseArguments(args, parsed);
    if (!wrong.empty()) {
        return tools::rejectCommandLine(err, "guide-check", wrong, kUsage);
    }
    const std::filesystem::path guideFile =
        std::filesystem::absolute(parsed.guide).lexically_normal().make_preferred();
    TCheckServices services(absoluteEngineName(parsed.history));
    std::vector<navigation::TControlNode> controls;
    if (!parsed.controls.empty()) {
        const std::string problem = navigation::readControlTreeFile(
            services.files(), absoluteEngineName(parsed.controls), parsed.controls, controls);
        if (!problem.empty()) {
            err << "guide-check: " << problem << "\n";
            return 1;
        }
    }
    const std::string engineFile = TCheckServices::engineName(guideFile.string());
    navigation::TReporter reporter;
    reporter.setLogSink([&](const std::string& text) {
        // The log names the guide's file as the engine keeps it; here it is this system's name.
        const bool placed = text.starts_with(engineFile + ":");
        out << "log: "
            << (placed ? TCheckServices::systemName(engineFile) + text.substr(engineFile.size())
                       : text)
            << "\n";
    });
    const std::string appDir = navigation::folderOf(services.system().executablePath());
    TGuide guide(services.files(), services.profiles(), services.fontFamilies(), appDir, reporter);
    // A check reads the history and writes nothing of its own.
    guide.keepHistoryFallback(false);

    out << "guide file: " << TCheckServices::systemName(engineFile) << "\n";
    const std::string directory = folderWithSeparator(guideFile);
    const bool loaded = guide.parseConfig(directory, guideFile.filename().string());
    TFindings findings;
    TGuideCheck check(services, guide, out, findings);
    out << "guide ID: " << (guide.guideId().empty() ? "(none)" : guide.guideId()) << "\n";
    out << "history file: "
        << (check.historyFile().empty() ? "(none)"
                                        : TCheckServices::systemName(check.historyFile()))
        << "\n";
    const TReadDocument read = readDocument(services, guide.configFile());
    const xml::XmlNodePtr root = read.document->DocumentElement();
    check.faces(root);
    check.steps();
    const auto families = services.fontFamilies().families();
    const TCheckContext context{services.files(),
                                guide,
                                read.document,
                                directory,
                                appDir,
                                std::set<std::string>(families.begin(), families.end()),
                                &TCheckServices::systemName};
    TDocumentChecks documentChecks(context, findings);
    // What a parse left of a file that is not well-formed is not checked further.
    if (root && !read.errorAt.Known()) {
        check.leftOut();
        documentChecks.fonts(out);
        documentChecks.pictures();
        documentChecks.formIds();
        documentChecks.strayNodes();
        inheritanceProblems(read.document, findings);
        attributeProblems(read.document, findings);
        if (!parsed.controls.empty()) {
            documentChecks.findPaths(controls);
        }
    }
    encodingProblems(read.text, findings);
    if (services.readOnlyProfiles().skippedWrites() > 0) {
        out << "note: the program would rewrite this history (more than 2000 shown steps); "
               "guide-check left it as it is\n";
    }
    const std::string& lastError = reporter.lastError();
    out << "last error: " << (lastError.empty() ? "(none)" : lastError) << "\n";
    loadProblems(guide, read, loaded, lastError, findings);
    findings.print(out, TCheckServices::systemName(engineFile));
    const bool showable = loaded && !guide.steps().empty();
    out << "problems: " << findings.problems() << "\n";
    out << "result: "
        << (showable ? "the guide loads and has " + stepCount(guide.steps().size()) + " to show"
            : loaded ? "the guide loads but has no step to show"
                     : "the guide does not load")
        << "\n";
    return !showable ? 1 : findings.problems() > 0 ? 2 : 0;
}

}  // namespace guide::check
