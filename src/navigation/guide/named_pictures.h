// Every picture a guide file names (the "Image" of the face elements of its forms and steps, and
// of its buttons) with what became of the name: the file it was found as, or none, and what the
// program then draws instead. guide-check reports the ones not found as problems, guide-preview
// notes them, since the program itself falls back without a word.
#pragma once

#include <string>
#include <vector>

#include "navigation/guide/guide.h"
#include "platform/files.h"
#include "xml/xml.h"

namespace guide::navigation {

struct TNamedPicture {
    xml::XmlNodePtr Element;  // the element whose "Image" names it
    std::string Owner;        // "form Main", "step Mail", "form Main (button ACNext)"
    std::string Written;      // the name as written, trimmed
    std::string Found;        // the file it was found as; empty when none
    bool LookedUp = true;     // false: used as written ("HighLight"), not looked up
    std::string UsedInstead;  // what the program draws when it is not found; empty: what it had
    // How the picture is drawn: states stacked (buttons: 3), and whether texts go inside it.
    int Blocks = 1;
    bool Content = false;
    // In words, for a picture not found: what was named, where it was looked for, and what the
    // program uses instead; file names as `systemName` writes them.
    std::string notFound(std::string (*systemName)(const std::string&),
                         const std::string& directory, const std::string& appDir) const;
};

// The pictures the guide's document names, in document order. The guide is the one loaded from
// the document (its faces and steps tell what is used instead); `directory` is the folder it was
// loaded from.
std::vector<TNamedPicture> namedPictures(const xml::XmlNodePtr& root, const TGuide& guide,
                                         const platform::IFiles& files,
                                         const std::string& directory);

// The form elements that became faces, in the order of the faces, and the "Step" elements with
// an ID, in document order.
std::vector<xml::XmlNodePtr> formElements(const xml::XmlNodePtr& root);
std::vector<xml::XmlNodePtr> stepElements(const xml::XmlNodePtr& root);
std::vector<xml::XmlNodePtr> childrenOf(const xml::XmlNodePtr& element);
// The attribute's text, trimmed; empty when absent.
std::string trimmedAttribute(const xml::XmlNodePtr& element, std::string_view name);

}  // namespace guide::navigation
