// Buttons a host adds, and clearing them without touching the scroll-bar parts.
#include "nav_fixture.h"
#include "navigation/guide/guide_elements.h"

namespace guide::navigation::testing {
namespace {

const std::vector<std::string> kScrollParts{"PageDown", "PageUp", "PagePos"};

struct ImageCase {
    const char* name;
    std::string imageFile;
    std::string resolved;  // empty: no button
    friend std::ostream& operator<<(std::ostream& out, const ImageCase& c) { return out << c.name; }
};

class ButtonImages : public NavigationTest, public ::testing::WithParamInterface<ImageCase> {
  protected:
    void SetUp() override {
        NavigationTest::SetUp();
        sim.simFiles().addFile("C:\\App\\Skin\\ok.png", pictureFile(60, 45));
        sim.simFiles().addFile("D:\\Shared\\ok.png", pictureFile(60, 45));
        sim.simFiles().addFile("C:\\App\\ab", pictureFile(60, 45));
    }
};

TEST_P(ButtonImages, FollowTheImageFileRules) {
    TButtonParams params;
    params.Action = "ACNext";
    params.ImageFile = GetParam().imageFile;
    const bool added = nav->addButton(params);
    if (GetParam().resolved.empty()) {
        EXPECT_FALSE(added);
        EXPECT_EQ(buttonActions(), kScrollParts) << "Buttons unchanged";
        return;
    }
    ASSERT_TRUE(added);
    ASSERT_EQ(nav->buttons().list().size(), 4u);
    EXPECT_EQ(nav->buttons().list().back()->ImageFile, GetParam().resolved);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ButtonImages,
    ::testing::Values(ImageCase{"emptyUsesTheDefault", "", "C:\\App\\Guide\\Image\\button.png"},
                      ImageCase{"relativeBelowAppDir", "Skin\\ok.png", "C:\\App\\Skin\\ok.png"},
                      ImageCase{"driveQualifiedAsIs", "D:\\Shared\\ok.png", "D:\\Shared\\ok.png"},
                      ImageCase{"missing", "Skin\\gone.png", ""},
                      ImageCase{"missingDriveQualified", "E:\\gone.png", ""},
                      // Two characters count as neither: taken as they are (current folder).
                      ImageCase{"twoCharacters", "ab", "ab"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavigationTest, AddedButtonStartsEnabledAndVisibleWithoutItsOwnFilter) {
    const platform::HostFont font{"Verdana", 0, 0x000000FF};
    int clicks = 0;
    TButtonParams params;
    params.Action = "ACClose";
    params.Caption = "关闭";
    params.Container = RCMsgBox;
    params.VerAlign = VABottom;
    params.HorAlign = HARight;
    params.X = -10;
    params.Y = -8;
    params.Font = &font;
    params.Enabled = 0;
    params.Visible = 0;
    params.OnShow = [](const std::string&, std::string&) { return false; };
    params.OnClick = [&](TFunNavigation&, const std::string&, const std::string&, std::string&) {
        ++clicks;
    };
    ASSERT_TRUE(nav->addButton(params));
    const TButtonState& button = *nav->buttons().list().back();
    EXPECT_TRUE(button.Visible);
    EXPECT_TRUE(button.Enabled);
    EXPECT_FALSE(button.OnShow);
    EXPECT_FALSE(button.System);
    EXPECT_EQ(button.State, 0);
    EXPECT_EQ(button.Action, "ACClose");
    EXPECT_EQ(button.Caption, "关闭");
    EXPECT_EQ(button.Container, RCMsgBox);
    EXPECT_EQ(button.Params.VerAlign, VABottom);
    EXPECT_EQ(button.Params.HorAlign, HARight);
    EXPECT_EQ(button.Params.X, -10);
    EXPECT_EQ(button.Params.Y, -8);
    // No size: one state image of the strip; no font size: the message text's.
    EXPECT_EQ(button.BlockWidth, 75);
    EXPECT_EQ(button.BlockHeight, 30);
    EXPECT_EQ(button.Params.Width, 75);
    EXPECT_EQ(button.Params.Height, 30);
    EXPECT_EQ(button.Params.Font, (TNavFont{"Verdana", 12, 0xFFFF0000}));
    ASSERT_TRUE(button.OnClick);
    std::string text;
    button.OnClick(*nav, button.Action, button.Caption, text);
    EXPECT_EQ(clicks, 1);
}

// Without a font object the caption takes the face's button font: visible, as the face's own
// buttons are, never the colour of no font at all.
TEST_F(NavigationTest, AnAddedButtonWithoutAFontTakesTheFacesButtonFont) {
    TButtonParams params;
    params.Action = "Print";
    params.Caption = "Print";
    ASSERT_TRUE(nav->addButton(params));
    EXPECT_EQ(nav->buttons().list().back()->Params.Font, defaultButtonFont());

    sim.simFiles().addFile("C:\\App\\Guide\\G.xml",
                           "<Guide ID=\"G\"><Forms><Form ID=\"F\"><Buttons FontName=\"" +
                               defaultFontName() +
                               "\" FontSize=\"15\" FontColor=\"$0000FF\">"
                               "<Button Action=\"ACNext\"/></Buttons></Form></Forms><GuideSteps>"
                               "<Step ID=\"S\" FormID=\"F\" LightArea=\"1,1,5,5\"/>"
                               "</GuideSteps></Guide>");
    ASSERT_TRUE(nav->parseConfig("", "Guide\\G.xml"));
    sim.simScreen().addForm("Form1", "TForm1", 0, 0, 300, 200).setVisible(true);
    nav->startOnForm(sim.simScreen().mainForm());
    ASSERT_TRUE(nav->isRunning());
    ASSERT_TRUE(nav->addButton(params));
    const TNavFont faceFont{defaultFontName(), 15, 0xFFFF0000};
    EXPECT_EQ(nav->buttons().list().back()->Params.Font, faceFont);
    EXPECT_EQ(nav->buttons().list().back()->Params.Font.Color >> 24, 0xFFu) << "opaque";
}

// A stopped guide leaves no buttons behind: the next show of the host's own texts has only the
// scroll-bar parts, and none of the finished guide's buttons can act on it.
TEST_F(NavigationTest, StopLeavesNoButtonsBehind) {
    ASSERT_TRUE(loadGuide("G"));
    sim.simScreen().addForm("Form1", "TForm1", 0, 0, 300, 200).setVisible(true);
    nav->startOnForm(sim.simScreen().mainForm());
    TButtonParams params;
    params.Action = "Print";
    ASSERT_TRUE(nav->addButton(params));
    ASSERT_NE(buttonActions(), kScrollParts);
    nav->stop();
    EXPECT_EQ(buttonActions(), kScrollParts);
    nav->showOnForm(nullptr);
    EXPECT_EQ(buttonActions(), kScrollParts);
    EXPECT_TRUE(nav->isRunning());
}

TEST_F(NavigationTest, AGivenButtonSizeIsKept) {
    TButtonParams params;
    params.Width = 90;
    params.Height = 0;
    ASSERT_TRUE(nav->addButton(params));
    EXPECT_EQ(nav->buttons().list().back()->Params.Width, 90);
    EXPECT_EQ(nav->buttons().list().back()->Params.Height, 30);
    EXPECT_EQ(nav->buttons().list().back()->Width, 75);
}

TEST_F(NavigationTest, ClearButtonsKeepsTheScrollPartsAndForgetsTheHotButton) {
    for (const char* action : {"ACPreView", "ACNext", "ACClose"}) {
        TButtonParams params;
        params.Action = action;
        ASSERT_TRUE(nav->addButton(params));
    }
    const auto pageUp = nav->buttons().pageUp();
    nav->buttons().setHot(nav->buttons().list().back());
    std::weak_ptr<TButtonState> added = nav->buttons().list().back();
    nav->clearButtons();
    EXPECT_EQ(buttonActions(), kScrollParts);
    EXPECT_EQ(nav->buttons().list()[1], pageUp);
    EXPECT_EQ(nav->buttons().hot(), nullptr);
    EXPECT_TRUE(added.expired()) << "the button and its picture are freed";
    nav->clearButtons();
    EXPECT_EQ(buttonActions(), kScrollParts);
}

}  // namespace
}  // namespace guide::navigation::testing
