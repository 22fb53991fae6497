// What the writer produces is read by other XML readers too: every kind of node we write, in both
// layouts and both ways of writing (the text form and a saved file), is well-formed to xmllint.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "support/scratch_folder.h"
#include "xml/xml.h"

namespace guide::xml {
namespace {

struct TLintResult {
    int exitCode = -1;
    std::string output;
};

// xmllint's verdict on a file: its exit code and everything it printed.
TLintResult lint(const std::string& file) {
    const std::string command = std::string(GUIDE_XMLLINT) + " --noout '" + file + "' 2>&1";
    TLintResult result;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe) {
        return result;
    }
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe.get()) != nullptr) {
        result.output += buffer.data();
    }
    const int status = ::pclose(pipe.release());
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// A document holding every kind of node the writer writes, with the texts that need care.
XmlDocumentPtr everyKindOfNode(const std::string& encoding, bool preserve) {
    XmlDocumentPtr document = NewXmlDocument();
    document->SetPreserveWhiteSpace(preserve);
    XmlElementPtr root = document->NewDocument("1.0", encoding, "Guide");
    root->SetAttrText("ID", "quote \" amp & lt < gt > apos ' tab\tend");
    root->SetAttrText("Title", "欢迎 “此电脑”");
    root->AppendComment(" plain comment ");
    for (const char* text : {"a--b", "ends in a dash-", "-", "--", "a-->b", "--->", ""}) {
        root->AppendComment(text);
    }
    XmlElementPtr step = root->AppendElement("Step");
    step->SetAttrInt("ShowFlag", 2);
    step->SetAttrBool("Visible", true);
    step->SetAttrDateTime("Stamp", 45356.5);
    step->AppendText("text with <markup> & \"quotes\"\r\nand a second line");
    step->AppendCDATA("raw <b>bold</b> ]]> and more");
    step->AppendCDATA("");
    step->AppendProcessingInstruction("guide-note", "data with ? and > but no end");
    step->AppendElement("Empty");
    XmlElementPtr content = step->AppendElement("Content");
    content->SetText("只有文字");
    content->AppendElement("Nested")->AppendElement("Deeper")->SetAttrText("k", "v");
    root->AppendElement("Valued")->SetTypedValue(TXmlValue::Boolean(false));
    return document;
}

TEST(XmlPeerReading, EveryKindOfNodeWeWriteIsWellFormedToXmllint) {
    test::ScratchFolder scratch;
    for (const char* encoding : {"UTF-8", "GBK", "GB18030", "ISO-8859-1"}) {
        for (const bool preserve : {false, true}) {
            SCOPED_TRACE(std::string(encoding) + (preserve ? " compact" : " indented"));
            XmlDocumentPtr document = everyKindOfNode(encoding, preserve);
            const std::string leaf = std::string(encoding) + (preserve ? "_c" : "_i");
            const std::string saved = scratch.pathOf(leaf + ".xml");
            document->SaveToFile(saved);
            TLintResult result = lint(saved);
            EXPECT_EQ(result.exitCode, 0) << result.output;
            EXPECT_EQ(result.output, "");
            if (std::string(encoding) == "UTF-8") {
                // The text form is in the internal code page, UTF-8 on the systems tests run on.
                const std::string text = scratch.write(leaf + "_text.xml", document->Xml());
                result = lint(text);
                EXPECT_EQ(result.exitCode, 0) << result.output;
                EXPECT_EQ(result.output, "");
            }
        }
    }
}

// The check itself fails on what a peer rejects, so that a passing run means something.
TEST(XmlPeerReading, XmllintRejectsADoubleHyphenInAComment) {
    test::ScratchFolder scratch;
    const TLintResult result = lint(scratch.write("bad.xml", "<a><!-- a -- b --></a>"));
    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.output.find("omment"), std::string::npos) << result.output;
}

}  // namespace
}  // namespace guide::xml
