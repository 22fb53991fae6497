// Loading guide files: every report of the load, and the faces the readers build.
#include <gtest/gtest.h>

#include "guide_test_support.h"

namespace guide::navigation::testing {
namespace {

constexpr const char* kGoodGuide =
    "<Guide ID=\"G\"><Forms><Form ID=\"F\"/></Forms>"
    "<GuideSteps><Step ID=\"S1\" FormID=\"F\"/></GuideSteps></Guide>";

TEST(ParseConfig, ReportsEveryFailure) {
    struct Case {
        const char* what;
        const char* text;  // the guide file's content; null: no file at all
        std::string lastError;
        std::string logged;
        bool result;
    } cases[] = {
        {"no file", nullptr, msg("文件C:\\App\\Guide\\Test.xml 不存在！"), "", false},
        {"no element", "<?xml version=\"1.0\"?><!-- nothing -->", "", msg("未找到ＸＭＬ根结点！"),
         false},
        {"no ID", "<Guide><Forms/><GuideSteps/></Guide>", msg("Guide中ID未定义"), "", false},
        {"blank ID", "<Guide ID=\"  \"><Forms/></Guide>", msg("Guide中ID未定义"), "", false},
        {"no Forms", "<Guide ID=\"G\"><forms/></Guide>", msg("Guide中未找到Forms定义"), "", false},
        {"no GuideSteps", "<Guide ID=\"G\"><Forms><Form ID=\"F\"/></Forms></Guide>",
         msg("Guide中未找到GuideSteps定义"), "", false},
        {"unknown FormID",
         "<Guide ID=\"G\"><Forms><Form ID=\"F\"/></Forms>"
         "<GuideSteps><Step ID=\"S1\" FormID=\"F\"/><Step ID=\"S2\" FormID=\"f\"/></GuideSteps>"
         "</Guide>",
         msg("当前向导步骤：ID=S2 未找到对应的FormID"), "", false},
        {"Inherited names no earlier form",
         "<Guide ID=\"G\"><Forms><Form ID=\"F\" Inherited=\"Later\"/><Form ID=\"Later\"/></Forms>"
         "<GuideSteps><Step ID=\"S1\" FormID=\"F\"/></GuideSteps></Guide>",
         msg("Guide中未找到Inherited定义的被继承窗口！"), msg("找到有效步数：1"), true},
        {"counted steps", kGoodGuide, "", msg("找到有效步数：1"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GuideFixture f;
        if (c.text != nullptr) {
            f.addGuide("Test.xml", c.text);
        }
        EXPECT_EQ(f.guide().parseConfig("", "Guide\\Test.xml"), c.result);
        EXPECT_EQ(f.lastError(), c.lastError);
        if (!c.logged.empty()) {
            EXPECT_TRUE(f.logged(c.logged));
        }
        if (!c.result) {
            EXPECT_TRUE(f.guide().faces().empty());
            EXPECT_TRUE(f.guide().steps().empty());
        }
    }
}

TEST(ParseConfig, SyntaxErrorsAreReportedWithTheParsersMessage) {
    GuideFixture f;
    f.addGuide("Bad.xml", "<Guide ID=\"G\"><Forms></Guide>");
    EXPECT_FALSE(f.guide().parseConfig("", "Guide\\Bad.xml"));
    EXPECT_TRUE(f.lastError().starts_with(msg("解析文件错误:")));
    EXPECT_GT(f.lastError().size(), msg("解析文件错误:").size());
    EXPECT_TRUE(f.guide().faces().empty());
}

// The log says where the parser stopped, as compilers do; LastError stays the message alone.
TEST(ParseConfig, TheLogOfASyntaxErrorNamesTheFileLineAndColumn) {
    GuideFixture f;
    f.addGuide("Bad.xml", "<Guide ID=\"G\">\r\n  <Forms>\r\n  <Form ID=x/>\r\n</Guide>");
    EXPECT_FALSE(f.guide().parseConfig("", "Guide\\Bad.xml"));
    EXPECT_EQ(f.lastError(), msg("解析文件错误:Line constant expected"));
    EXPECT_TRUE(
        f.logged("C:\\App\\Guide\\Bad.xml:3:12: " + msg("解析文件错误:Line constant expected")));
}

TEST(ParseConfig, AMissingDirectoryKeepsTheLoadedGuide) {
    GuideFixture f;
    f.addGuide("Good.xml", kGoodGuide);
    ASSERT_TRUE(f.guide().parseConfig("", "Guide\\Good.xml"));
    EXPECT_FALSE(f.guide().parseConfig("D:\\Nowhere\\", "Guide\\Good.xml"));
    EXPECT_EQ(f.lastError(), msg("传入的路径不正确：D:\\Nowhere\\"));
    EXPECT_EQ(f.guide().faces().size(), 1u);
    EXPECT_EQ(f.guide().steps().size(), 1u);
    EXPECT_EQ(f.guide().configDir(), "D:\\Nowhere\\");
}

TEST(ParseConfig, NamesTheFilesOfTheGuide) {
    GuideFixture f;
    f.addGuide("DesktopIco.xml", kGoodGuide);
    ASSERT_TRUE(f.guide().parseConfig("  ", "  Guide\\DesktopIco.xml "));
    EXPECT_EQ(f.guide().configFile(), "C:\\App\\Guide\\DesktopIco.xml");
    EXPECT_EQ(f.guide().historyFile(), "C:\\App\\Guide\\DesktopIco.His");
    EXPECT_EQ(f.guide().guideId(), "G");
    // A drive-qualified name is taken as it is.
    f.sim.simFiles().addFile("D:\\Other\\G.xml", kGoodGuide);
    ASSERT_TRUE(f.guide().parseConfig("C:\\App\\", "D:\\Other\\G.xml"));
    EXPECT_EQ(f.guide().historyFile(), "D:\\Other\\G.His");
}

TEST(ParseConfig, AFailedLoadForgetsTheGuideLoadedBefore) {
    GuideFixture f;
    f.addGuide("Good.xml", kGoodGuide);
    ASSERT_TRUE(f.guide().parseConfig("", "Guide\\Good.xml"));
    const TStepsCfg* current = f.guide().steps().front().get();
    f.guide().setOnStepsFreed([&current] { current = nullptr; });
    EXPECT_FALSE(f.guide().parseConfig("", "Guide\\Missing.xml"));
    EXPECT_TRUE(f.guide().faces().empty());
    EXPECT_TRUE(f.guide().steps().empty());
    EXPECT_EQ(current, nullptr);  // never left pointing at a freed step
    EXPECT_EQ(f.guide().historyFile(), "");
}

// A form without face elements wears the default face: the pictures below the program's folder,
// a mask of opacity 100, a hidden highlight centred on the target whose white pixels are the
// hole, and the default font (black, 12 points) for the title, the text, the caption over the
// target and a progress text.
TEST(DefaultFace, IsWhatAFormWithoutElementsWears) {
    GuideFixture f;
    f.addGuide("G.xml", guideWithSteps("<Step ID=\"S\" FormID=\"F\"/>"));
    ASSERT_TRUE(f.guide().parseConfig("", "Guide\\G.xml"));
    TContentCfg expected;
    expected.MaskImage = "C:\\App\\Guide\\Image\\maskBackground.png";
    expected.HighLightImage = "C:\\App\\Guide\\Image\\HighLight.png";
    expected.PointerImage = "C:\\App\\Guide\\Image\\Pointer.png";
    expected.MessageBoxImage = "C:\\App\\Guide\\Image\\MessageBox.png";
    expected.MaskParams.AlphaBlend = 100;
    expected.HighLightParams.KeyColor = 0xFFFFFF;
    expected.HighLightParams.VerAlign = VAMid;
    expected.HighLightParams.HorAlign = HAMid;
    const TNavFont font{msg("宋体"), 12, 0xFF000000u};
    expected.TitleParams.Font = font;
    expected.MessageParams.Font = font;
    expected.HighLightParams.Font = font;
    expected.ProgressParams.Font = font;
    EXPECT_EQ(f.guide().faces()[0]->Content, expected);
    EXPECT_EQ(f.guide().steps()[0]->Face, expected);
}

// The face every form starts from, as the fixture's readers change it.
TContentCfg defaultFace(const TGuide& guide) {
    TContentCfg face;
    guide.setDefaultFace(face);
    return face;
}

TContentCfg expectedBase(const TGuide& guide) {
    TContentCfg face = defaultFace(guide);
    face.MaskImage = "C:\\App\\Guide\\Image\\mask.png";
    face.MaskParams.AlphaBlend = 120;
    face.PointerImage = "C:\\App\\Guide\\Image\\pointer.png";
    face.PointerParams.ExtendRect = {1, 2, 3, 4};
    face.PointerParams.Margins = {1, 2, 0, 0};
    face.MessageBoxImage = "C:\\App\\Guide\\Image\\box.png";
    face.MessageParams.Width = 320;
    face.MessageParams.Height = 180;
    face.MessageParams.Margins = {1, 0, 3, 0};
    face.TitleParams.ExtendRect = {0, 0, 0, -2};
    face.TitleParams.Font = {"Tahoma", 14, 0xFFFF0000u};
    face.TitleParams.VerAlign = VAMid;
    face.TitleParams.HorAlign = HARight;
    face.MessageParams.Font = {msg("宋体"), 10, 0xFF0000FFu};
    face.ScrollBarParams.ExtendRect = {2, 0, 2, 0};
    face.ScrollBarParams.Margins = {4, 4, 4, 4};
    face.HighLightImage = "Guide\\Image\\light.png";
    face.HighLightParams.Visible = false;
    face.HighLightParams.ExtendRect = {-4, -4, 4, 4};
    face.HighLightParams.Font.Color = 0xFFFFFFFFu;
    return face;
}

class FixtureGuide : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        f.addPictures({"mask.png", "pointer.png", "box.png", "btn.png"});
        f.addGuide("Fixture.xml", testData(std::string("navigation/guide/data/") + GetParam()));
        ASSERT_TRUE(f.guide().parseConfig("", "Guide\\Fixture.xml")) << f.lastError();
    }
    GuideFixture f;
};

INSTANTIATE_TEST_SUITE_P(Encodings, FixtureGuide,
                         ::testing::Values("faces_utf8.xml", "faces_gbk.xml"));

TEST_P(FixtureGuide, ReadsEveryFaceInFileOrder) {
    TGuide& guide = f.guide();
    ASSERT_EQ(guide.faces().size(), 5u);  // the form without ID is skipped
    EXPECT_EQ(guide.faces()[0]->ID, "Base");
    EXPECT_EQ(guide.faces()[1]->ID, "Child");
    EXPECT_EQ(guide.faces()[2]->ID, "Base");
    EXPECT_EQ(guide.faces()[3]->ID, "Early");
    EXPECT_EQ(guide.faces()[4]->ID, "Later");
    EXPECT_EQ(guide.faces()[0]->Content, expectedBase(guide));
    // Two forms with one ID: the first is found.
    EXPECT_EQ(guide.findFace("Base"), guide.faces()[0].get());
    EXPECT_EQ(guide.findFace("base"), nullptr);
    EXPECT_EQ(guide.faces()[2]->Content.MessageParams.Width, 999);
    // Inheriting from a later form gives the default face, and the load goes on.
    EXPECT_EQ(guide.faces()[3]->Content, defaultFace(guide));
    EXPECT_EQ(f.lastError(), msg("Guide中未找到Inherited定义的被继承窗口！"));
}

TEST_P(FixtureGuide, InheritsTheLookButNoButtons) {
    TGuide& guide = f.guide();
    TContentCfg expected = expectedBase(guide);
    // "AlphaBlend" without "Image" keeps the inherited opacity.
    expected.MaskParams.AlphaBlend = 120;
    // A "HighLight" without "Visible" shows the highlight, even over a hidden inherited one.
    expected.HighLightParams.Visible = true;
    expected.HighLightParams.ExtendRect = {-2, -2, 2, 2};
    EXPECT_EQ(guide.faces()[1]->Content, expected);
    EXPECT_TRUE(guide.faces()[1]->Buttons.empty());
}

TEST_P(FixtureGuide, ReadsTheButtonsWithTheirFonts) {
    const auto& buttons = f.guide().faces()[0]->Buttons;
    ASSERT_EQ(buttons.size(), 2u);
    const TButtonState& next = *buttons[0];
    EXPECT_EQ(next.Action, "ACNext");
    EXPECT_EQ(next.Caption, msg("下一步"));
    EXPECT_EQ(next.ImageFile, "C:\\App\\Guide\\Image\\btn.png");
    EXPECT_EQ(next.Container, RCMsgBox);
    EXPECT_EQ(next.Params.VerAlign, VABottom);
    EXPECT_EQ(next.Params.HorAlign, HARight);
    EXPECT_EQ(next.Params.X, -16);
    EXPECT_EQ(next.Params.Y, -12);
    EXPECT_EQ(next.Params.Font, (TNavFont{"Tahoma", 9, 0xFF00FF00u}));
    EXPECT_TRUE(next.Enabled);
    EXPECT_TRUE(next.Visible);
    const TButtonState& close = *buttons[1];
    EXPECT_EQ(close.Action, "ACClose");
    EXPECT_EQ(close.ImageFile, "");
    EXPECT_EQ(close.Container, RCForm);
    EXPECT_EQ(close.Params.Width, 80);
    EXPECT_EQ(close.Params.Height, 24);
    EXPECT_EQ(close.Params.Font, (TNavFont{"Arial", 11, 0xFF00FF00u}));
}

TEST_P(FixtureGuide, ReadsTheStepsToShow) {
    TGuide& guide = f.guide();
    ASSERT_EQ(guide.steps().size(), 2u);
    const TStepsCfg& s1 = *guide.steps()[0];
    EXPECT_EQ(s1.ID, "S1");
    EXPECT_EQ(s1.FormID, "Base");
    EXPECT_EQ(s1.Face, expectedBase(guide));
    EXPECT_EQ(s1.DesktopIcoNav, msg("回收站"));
    EXPECT_EQ(s1.FunCaption, msg("这里"));
    EXPECT_EQ(s1.ExecuteTime, EWhenNext);
    EXPECT_EQ(s1.ExecuteType, ETClick);
    EXPECT_EQ(s1.FuncCode, "F1");
    EXPECT_EQ(s1.RunParams, "p");
    EXPECT_EQ(s1.Title, msg("第一步\r\n标题"));
    EXPECT_EQ(s1.URL, "https://example.invalid/s1");
    EXPECT_EQ(s1.Content, msg("第一行\r\n第二行"));
    EXPECT_EQ(s1.ShowFlag, 0);

    const TStepsCfg& s2 = *guide.steps()[1];
    EXPECT_EQ(s2.ID, "S2");
    EXPECT_EQ(s2.ShowFlag, 1);
    EXPECT_EQ(s2.FindPath, "Form1,Button1");
    EXPECT_EQ(s2.Content, msg("第二步"));
    EXPECT_EQ(s2.Face.MessageParams.Width, 200);  // the step's own face element
    const TParamsCfg& light = s2.Face.HighLightParams;
    EXPECT_EQ((std::vector<int>{light.X, light.Y, light.Width, light.Height}),
              (std::vector<int>{10, 20, 300, 40}));
    EXPECT_EQ(light.VerAlign, VABottom);
    EXPECT_EQ(light.HorAlign, HALeft);
    // ShowFlag 1 does not count.
    EXPECT_TRUE(f.logged(msg("找到有效步数：1")));
}

TEST(FixtureEncodings, Utf8AndGbkGiveTheSameRecords) {
    GuideFixture utf8;
    GuideFixture gbk;
    for (GuideFixture* f : {&utf8, &gbk}) {
        f->addPictures({"mask.png", "pointer.png", "box.png", "btn.png"});
    }
    utf8.addGuide("F.xml", testData("navigation/guide/data/faces_utf8.xml"));
    gbk.addGuide("F.xml", testData("navigation/guide/data/faces_gbk.xml"));
    ASSERT_TRUE(utf8.guide().parseConfig("", "Guide\\F.xml"));
    ASSERT_TRUE(gbk.guide().parseConfig("", "Guide\\F.xml"));
    ASSERT_EQ(utf8.guide().steps().size(), gbk.guide().steps().size());
    for (std::size_t i = 0; i < utf8.guide().steps().size(); ++i) {
        EXPECT_EQ(*utf8.guide().steps()[i], *gbk.guide().steps()[i]);
    }
    EXPECT_EQ(utf8.guide().faces()[0]->Buttons[0]->Caption,
              gbk.guide().faces()[0]->Buttons[0]->Caption);
    EXPECT_EQ(utf8.guide().faces()[0]->Content, gbk.guide().faces()[0]->Content);
}

TEST(FaceElements, FontsThatAreNotInstalledBecomeTheDefault) {
    GuideFixture f;
    f.sim.simFontFamilies().setFamilies({"Tahoma"});
    f.addGuide("G.xml",
               "<Guide ID=\"G\"><Forms><Form ID=\"F\"><MessageBox>"
               "<Title FontName=\"tahoma\"/><Message FontName=\"Tahoma\"/></MessageBox>"
               "<Buttons FontName=\"Nope\"><B/></Buttons></Form></Forms>"
               "<GuideSteps><Step ID=\"S\" FormID=\"F\"/></GuideSteps></Guide>");
    ASSERT_TRUE(f.guide().parseConfig("", "Guide\\G.xml"));
    const TContentCfg& face = f.guide().faces()[0]->Content;
    EXPECT_EQ(face.TitleParams.Font.Name, msg("宋体"));  // letter case counts
    EXPECT_EQ(face.MessageParams.Font.Name, "Tahoma");
    EXPECT_EQ(f.guide().faces()[0]->Buttons[0]->Params.Font.Name, msg("宋体"));
}

TEST(FaceElements, OnlyElementsInsideButtonsAreButtons) {
    GuideFixture f;
    f.addGuide("G.xml",
               "<Guide ID=\"G\"><Forms><Form ID=\"F\"><Buttons>text<B Action=\"ACNext\"/>"
               "<![CDATA[data]]><?pi x?><!-- c --><B Action=\"ACClose\"/> tail</Buttons>"
               "</Form></Forms><GuideSteps><Step ID=\"S\" FormID=\"F\"/></GuideSteps></Guide>");
    ASSERT_TRUE(f.guide().parseConfig("", "Guide\\G.xml"));
    const auto& buttons = f.guide().faces()[0]->Buttons;
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->Action, "ACNext");
    EXPECT_EQ(buttons[1]->Action, "ACClose");
}

TEST(FaceElements, FileNamesAreLookedUpInTheGuideFolderThenBelowTheProgram) {
    GuideFixture f;
    f.sim.simFiles().addFile("D:\\Guides\\Guide\\Image\\own.png", "p");
    f.addPictures({"shared.png"});
    f.sim.simFiles().addFile("D:\\Guides\\G.xml",
                             "<Guide ID=\"G\"><Forms><Form ID=\"F\">"
                             "<MaskLayer Image=\"Guide\\Image\\own.png\"/>"
                             "<Pointer Image=\"Guide\\Image\\shared.png\"/>"
                             "<MessageBox Image=\"Guide\\Image\\none.png\"/>"
                             "</Form></Forms><GuideSteps><Step ID=\"S\" FormID=\"F\"/>"
                             "</GuideSteps></Guide>");
    ASSERT_TRUE(f.guide().parseConfig("D:\\Guides\\", "G.xml"));
    const TContentCfg& face = f.guide().faces()[0]->Content;
    EXPECT_EQ(face.MaskImage, "D:\\Guides\\Guide\\Image\\own.png");
    EXPECT_EQ(face.PointerImage, "C:\\App\\Guide\\Image\\shared.png");
    EXPECT_EQ(face.MessageBoxImage, defaultFace(f.guide()).MessageBoxImage);  // the fallback
}

}  // namespace
}  // namespace guide::navigation::testing
