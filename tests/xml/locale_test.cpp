// Run by CTest with LANG=zh_CN.UTF-8: under Wine that locale gives the ANSI code page 936, on
// Linux the locale's UTF-8. Guide files then load into the system's own code page.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/codepage.h"
#include "xml/dump.h"
#include "xml/xml.h"
#include "xml_test_util.h"

namespace guide::xml {
namespace {

namespace cp = guide::platform::codepage;

TEST(XmlSystemLocale, InternalCodePageComesFromTheSystem) {
    const char* expected = std::getenv("GUIDE_EXPECTED_CODE_PAGE");
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(cp::internalCodePage(), static_cast<cp::CodePage>(std::atoi(expected)));
}

TEST(XmlSystemLocale, GuideFilesLoadInTheSystemCodePage) {
    const cp::CodePage internal = cp::internalCodePage();
    std::string expected;
    {
        test::InternalCodePage utf8(cp::kUtf8);
        expected =
            XmlDumpNode(XmlDocumentFromFile(test::dataPath("guide_utf8.xml"))->DocumentElement());
    }
    for (const char* file : {"guide_utf8.xml", "guide_gbk.xml", "guide_gb18030.xml"}) {
        XmlDocumentPtr document = XmlDocumentFromFile(test::dataPath(file));
        EXPECT_EQ(XmlDumpNode(document->DocumentElement()),
                  cp::convert(cp::kUtf8, internal, expected))
            << file;
        const std::string id = document->DocumentElement()->AttrValue("ID").ToText();
        if (internal == cp::kGbk) {
            EXPECT_EQ(id, "\xD7\xC0\xC3\xE6\xCF\xF2\xB5\xBC") << file;  // 桌面向导 in GBK
        }
    }
}

}  // namespace
}  // namespace guide::xml
