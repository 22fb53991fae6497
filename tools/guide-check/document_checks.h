// The checks guide-check makes on the guide's document, beside what the load reports: pictures
// that are not found or are no sound nine-patch (nor their high-density pictures), FormIDs no form
// has, text and other nodes where the format wants elements, fonts that are not installed, and
// FindPaths that name no control of a host's saved tree. Each finding names its place in the file
// and the faulty value.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "findings.h"
#include "image/gdipimage.h"
#include "navigation/guide/control_tree.h"
#include "navigation/guide/guide.h"
#include "platform/files.h"
#include "xml/xml.h"

namespace guide::check {

struct TCheckContext {
    // The picture class reads through it.
    platform::IFiles& files;
    const navigation::TGuide& guide;
    // The document read with the places of its nodes.
    const xml::XmlDocumentPtr& document;
    // Where the guide's names are looked up: the guide's folder, and the program's.
    std::string directory;
    std::string appDir;
    std::set<std::string> installedFonts;
    // A file name of the engine as this system writes it.
    std::string (*systemName)(const std::string&);
};

class TDocumentChecks {
  public:
    TDocumentChecks(const TCheckContext& context, TFindings& findings)
        : context_(context), findings_(findings) {}

    void pictures();
    void formIds();
    void strayNodes();
    // Every font the file names: the installed ones are listed, the others are problems.
    void fonts(std::ostream& out);
    // Each FindPath that names no control of the saved tree.
    void findPaths(const std::vector<navigation::TControlNode>& forms);

  private:
    xml::TXmlPosition at(const xml::XmlNodePtr& node) const;
    void soundNinePatch(const xml::TXmlPosition& at, const std::string& what,
                        const std::string& file, int blocks, bool content);
    // The high-density picture beside a sound one, where there is one: sound too, a nine-patch
    // when the usual picture is one, and twice its size.
    void soundHighDensity(const xml::TXmlPosition& at, const std::string& what,
                          image::TGdipImage& usual, const std::string& file, int blocks,
                          bool content);
    void strayIn(const xml::XmlNodePtr& element, const std::string& consequence);

    const TCheckContext& context_;
    TFindings& findings_;
    std::set<std::string> checkedPictures_;
};

}  // namespace guide::check
