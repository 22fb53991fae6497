#include "attribute_checks.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "navigation/guide/guide_attributes.h"
#include "navigation/guide/guide_elements.h"
#include "navigation/guide/named_pictures.h"
#include "read_attributes.h"
#include "text/nearest_names.h"

namespace guide::check {
namespace {

using navigation::childrenOf;
using navigation::trimmedAttribute;

template <std::size_t N>
std::vector<std::string_view> namesOf(const std::array<std::string_view, N>& names) {
    return {names.begin(), names.end()};
}

std::vector<std::string_view> choicesOf(TValueKind kind) {
    switch (kind) {
        case TValueKind::VerAlign:
            return namesOf(navigation::kVerAlignNames);
        case TValueKind::HorAlign:
            return namesOf(navigation::kHorAlignNames);
        case TValueKind::Container:
            return namesOf(navigation::kButtonContainerNames);
        case TValueKind::ExecuteTime:
            return namesOf(navigation::kExecuteTimeNames);
        case TValueKind::ExecuteType:
            return namesOf(navigation::kExecuteTypeNames);
        default:
            return {};
    }
}

std::string listed(const std::vector<std::string>& names, const char* last) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == names.size() ? last : ", ") + names[i];
    }
    return text;
}

std::string suggestion(const std::vector<std::string>& near, const char* open, const char* close) {
    std::vector<std::string> quoted;
    for (const std::string& name : near) {
        quoted.push_back(open + name + close);
    }
    return near.empty() ? "" : " (did you mean " + listed(quoted, " or ") + "?)";
}

class TAttributeChecks {
  public:
    TAttributeChecks(const xml::XmlDocumentPtr& document, TFindings& findings)
        : document_(document), findings_(findings) {}

    void guide(const xml::XmlNodePtr& root) {
        attributes(root, "", attributesRead("Guide"));
        elementsOnce(root, "<" + root->NodeName() + ">", {"Forms", "GuideSteps"});
        formList(navigation::firstChild(root, "Forms"));
        stepList(navigation::firstChild(root, "GuideSteps"));
        for (const xml::XmlNodePtr& form : navigation::formElements(root)) {
            const std::string owner = "form " + trimmedAttribute(form, "ID");
            attributes(form, "", attributesRead("Form"));
            faceElements(form, owner, {"Buttons"});
        }
        for (const xml::XmlNodePtr& step : navigation::stepElements(root)) {
            const std::string owner = "step " + trimmedAttribute(step, "ID");
            attributes(step, "", attributesRead("Step"));
            faceElements(step, owner, {"Content"});
        }
    }

  private:
    // Every element in <Forms> with an ID is a form, whatever its name; the first of an ID is
    // used.
    void formList(const xml::XmlNodePtr& forms) {
        std::map<std::string, std::int64_t> lines;
        for (const xml::XmlNodePtr& form : childrenOf(forms)) {
            if (form->NodeType() != xml::nt::kElement) {
                continue;
            }
            const std::string id = trimmedAttribute(form, "ID");
            if (navigation::attributeText(form, "ID").empty()) {
                findings_.problem(at(form), "<" + form->NodeName() +
                                                "> in <Forms> has no ID: the program skips it");
            } else if (const auto [it, added] = lines.emplace(id, at(form).line); !added) {
                findings_.problem(at(form), "form " + id + " is defined again (first on line " +
                                                std::to_string(it->second) +
                                                "): the program uses the first one only");
            }
        }
    }

    // Only <Step> elements with an ID are steps; IDs compare without letter case in the history.
    void stepList(const xml::XmlNodePtr& steps) {
        std::map<std::string, std::pair<std::string, std::int64_t>> seen;
        for (const xml::XmlNodePtr& step : childrenOf(steps)) {
            if (step->NodeType() != xml::nt::kElement) {
                continue;
            }
            const std::string name = step->NodeName();
            const std::string id = trimmedAttribute(step, "ID");
            if (name != "Step") {
                findings_.problem(
                    at(step),
                    "<" + name +
                        "> in <GuideSteps> is no step; the program "
                        "ignores it" +
                        suggestion(text::nearestNames(std::vector<std::string>{"Step"}, name), "<",
                                   ">"));
                continue;
            }
            if (id.empty()) {
                findings_.problem(at(step), "a <Step> without ID: the program ignores it");
                continue;
            }
            std::string key = id;
            std::transform(key.begin(), key.end(), key.begin(), text::foldAsciiCase);
            const auto [it, added] = seen.emplace(key, std::pair(id, at(step).line));
            if (!added) {
                findings_.problem(at(step),
                                  "step " + id + " has the ID of step " + it->second.first +
                                      " on line " + std::to_string(it->second.second) +
                                      " (the history compares IDs without letter case): once one "
                                      "is recorded, both count as shown");
            }
        }
    }

    // The children a form or a step may carry: the face elements and `own` ones.
    void faceElements(const xml::XmlNodePtr& parent, const std::string& owner,
                      std::initializer_list<std::string_view> own) {
        std::vector<std::string_view> known{"MaskLayer", "Pointer", "MessageBox", "HighLight"};
        known.insert(known.end(), own.begin(), own.end());
        for (const xml::XmlNodePtr& child :
             elementsOnce(parent, "<" + parent->NodeName() + "> of " + owner, known)) {
            const std::string name = child->NodeName();
            if (name == "MessageBox") {
                messageBox(child, owner);
            } else if (name == "Buttons") {
                buttons(child, owner);
            } else {
                attributes(child, owner, attributesRead(name));
            }
        }
    }

    void messageBox(const xml::XmlNodePtr& box, const std::string& owner) {
        attributes(box, owner, attributesRead("MessageBox"));
        for (const xml::XmlNodePtr& child : elementsOnce(
                 box, "<MessageBox> of " + owner, {"Title", "Message", "ScrollBar", "Progress"})) {
            attributes(child, owner, attributesRead(child->NodeName()));
        }
    }

    void buttons(const xml::XmlNodePtr& list, const std::string& owner) {
        attributes(list, owner, attributesRead("Buttons"));
        // Every element in it is a button, whatever its name.
        for (const xml::XmlNodePtr& button : childrenOf(list)) {
            if (button->NodeType() == xml::nt::kElement) {
                attributes(button, owner, attributesRead("Button"));
            }
        }
    }

    // The child elements the program reads, each the first of its name; the others are
    // problems.
    std::vector<xml::XmlNodePtr> elementsOnce(const xml::XmlNodePtr& parent,
                                              const std::string& where,
                                              const std::vector<std::string_view>& known) {
        std::vector<xml::XmlNodePtr> read;
        std::set<std::string> seen;
        for (const xml::XmlNodePtr& child : childrenOf(parent)) {
            if (child->NodeType() != xml::nt::kElement) {
                continue;
            }
            const std::string name = child->NodeName();
            if (std::find(known.begin(), known.end(), name) == known.end()) {
                std::vector<std::string> names(known.begin(), known.end());
                findings_.problem(at(child),
                                  "<" + name + "> in " + where +
                                      " is no element the program reads; it ignores it" +
                                      suggestion(text::nearestNames(names, name), "<", ">"));
            } else if (!seen.insert(name).second) {
                findings_.problem(at(child), "a second <" + name + "> in " + where +
                                                 ": the program reads only the first one");
            } else {
                read.push_back(child);
            }
        }
        return read;
    }

    // An element of a form or a step names its owner; a form, a step and the root name
    // themselves.
    void attributes(const xml::XmlNodePtr& e, const std::string& owner, const TAttributes& known) {
        const std::string where =
            "<" + e->NodeName() + ">" +
            (!owner.empty()                      ? " of " + owner
             : trimmedAttribute(e, "ID").empty() ? ""
                                                 : " " + trimmedAttribute(e, "ID"));
        for (std::int32_t i = 0; i < e->AttrCount(); ++i) {
            const std::string name = e->AttrNameAt(i);
            // Namespaced attributes (a schema's location) are the editor's.
            if (name.find(':') != std::string::npos || name == "xmlns") {
                continue;
            }
            const auto it = std::find_if(known.begin(), known.end(),
                                         [&](const TAttribute& a) { return a.name == name; });
            if (it == known.end()) {
                std::vector<std::string> names;
                for (const TAttribute& a : known) {
                    names.emplace_back(a.name);
                }
                findings_.problem(at(e), where + " has no attribute " + name +
                                             "; the program ignores it" +
                                             suggestion(text::nearestNames(names, name), "", ""));
                continue;
            }
            const std::string value = navigation::attributeText(e, name);
            const std::string fault = valueFault(it->kind, std::string(text::trimBlanks(value)));
            if (!fault.empty()) {
                findings_.problem(at(e), name + "=\"" + value + "\" of " + where + " " + fault);
            }
        }
    }

    // What is wrong with a value of that kind (trimmed), and what the program does with it;
    // empty for a sound one. An empty value counts as absent.
    static std::string valueFault(TValueKind kind, const std::string& value) {
        if (value.empty()) {
            return "";
        }
        const std::optional<std::int32_t> number = navigation::parseInteger(value);
        switch (kind) {
            case TValueKind::Number:
                return number ? "" : "is no whole number; the program ignores it";
            case TValueKind::Colour:
                return number ? ""
                              : "is no colour number ($00BBGGRR as Windows writes colours: "
                                "$0000FF is red); the program ignores it";
            case TValueKind::Byte:
                return !number ? "is no whole number; the program ignores it"
                       : *number < 0 || *number > 255
                           ? "is not from 0 to 255; the program keeps its low 8 bits (" +
                                 std::to_string(*number & 0xFF) + ")"
                           : "";
            case TValueKind::ShowFlag:
                return number && *number >= 0 && *number <= 2
                           ? ""
                           : "is none of 0 (show once), 1 (show every time) and 2 (show once, "
                             "when its control is found); the program shows the step once, as "
                             "with 0";
            case TValueKind::FourNumbers:
                return fourNumbersFault(value);
            case TValueKind::Visibility:
                return onOrOff(value, "the program hides the frame");
            case TValueKind::Switch:
                return onOrOff(value, "the keys stay off");
            case TValueKind::Text:
                return "";
            default:
                return choiceFault(choicesOf(kind), value);
        }
    }

    static std::string onOrOff(const std::string& value, const std::string& consequence) {
        for (const char* word : {"1", "true", "0", "false"}) {
            if (text::equalsIgnoreCase(value, word)) {
                return "";
            }
        }
        return "is neither 1 or true (on) nor 0 or false (off); " + consequence;
    }

    static std::string choiceFault(const std::vector<std::string_view>& choices,
                                   const std::string& value) {
        for (const std::string_view choice : choices) {
            if (text::equalsIgnoreCase(value, choice)) {
                return "";
            }
        }
        const std::vector<std::string> names(choices.begin(), choices.end());
        return "is none of " + listed(names, " and ") + "; the program ignores it" +
               suggestion(text::nearestNames(names, value, 1), "", "");
    }

    static std::string fourNumbersFault(const std::string& value) {
        std::vector<std::string> pieces;
        std::string_view rest = value;
        for (std::size_t comma = rest.find(','); pieces.size() < 4; comma = rest.find(',')) {
            pieces.emplace_back(rest.substr(0, comma));
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
            if (comma == std::string_view::npos) {
                break;
            }
        }
        std::string fault;
        for (std::size_t i = 0; i < pieces.size() && fault.empty(); ++i) {
            if (!navigation::parseInteger(pieces[i])) {
                fault = "has \"" + pieces[i] + "\" as its number " + std::to_string(i + 1) +
                        ", which is none (a blank after a number makes it none); the program "
                        "takes 0 for it";
            }
        }
        if (!rest.empty()) {
            fault += std::string(fault.empty() ? "" : ", and ") +
                     "has more than four numbers; the program reads the first four";
        }
        return fault;
    }

    xml::TXmlPosition at(const xml::XmlNodePtr& node) const { return document_->PositionOf(node); }

    const xml::XmlDocumentPtr& document_;
    TFindings& findings_;
};

}  // namespace

void attributeProblems(const xml::XmlDocumentPtr& document, TFindings& findings) {
    if (const xml::XmlNodePtr root = document->DocumentElement()) {
        TAttributeChecks(document, findings).guide(root);
    }
}

}  // namespace guide::check
