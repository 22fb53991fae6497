// The element setters: what they store into the current face, and the font colour conversion.
#include "nav_fixture.h"
#include "navigation/guide/guide_elements.h"

namespace guide::navigation::testing {
namespace {

struct ColourCase {
    std::uint32_t windowsColour;  // 0x00BBGGRR
    std::uint32_t argb;
    friend std::ostream& operator<<(std::ostream& out, const ColourCase& c) {
        return out << std::hex << c.windowsColour << std::dec;
    }
};

class FontColours : public NavigationTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(FontColours, BecomeOpaqueArgbInEverySetter) {
    const platform::HostFont font{"Arial", 14, GetParam().windowsColour};
    TElementParams params;
    params.Font = &font;
    const std::string none;  // no picture: only the parameters change
    ASSERT_TRUE(nav->setMaskLayer(none, params));
    ASSERT_TRUE(nav->setPointer(none, params));
    ASSERT_TRUE(nav->setMessageBox(none, params));
    ASSERT_TRUE(nav->setHighLight(none, params));
    ASSERT_TRUE(nav->setTitleParams(params));
    const TNavFont expected{"Arial", 14, GetParam().argb};
    for (const TParamsCfg* target :
         {&nav->state().Face.MaskParams, &nav->state().Face.PointerParams,
          &nav->state().Face.MessageParams, &nav->state().Face.HighLightParams,
          &nav->state().Face.TitleParams}) {
        EXPECT_EQ(target->Font, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Colours, FontColours,
    ::testing::Values(ColourCase{0x000000FF, 0xFFFF0000}, ColourCase{0x0000FF00, 0xFF00FF00},
                      ColourCase{0x00FF0000, 0xFF0000FF}, ColourCase{0x00123456, 0xFF563412},
                      ColourCase{0x00000000, 0xFF000000}, ColourCase{0xFF00FFFF, 0xFFFFFF00}));

struct ElementSetter {
    const char* name;
    bool (TFunNavigation::*set)(const std::string&, const TElementParams&);
    std::string TContentCfg::*image;
    TParamsCfg TContentCfg::*params;
    friend std::ostream& operator<<(std::ostream& out, const ElementSetter& c) {
        return out << c.name;
    }
};

class ElementSetters : public NavigationTest,
                       public ::testing::WithParamInterface<ElementSetter> {};

TEST_P(ElementSetters, CopyTheRecordAndTakeOnlyAnExistingFile) {
    const ElementSetter& s = GetParam();
    const TContentCfg& face = nav->state().Face;
    TElementParams sized;
    sized.Width = 111;
    sized.Height = 222;
    EXPECT_TRUE((nav.get()->*s.set)("", sized));
    const std::string before = face.*s.image;
    const TPreImageLoad loaded = nav->pictures().preImageLoad();
    const platform::HostFont font{"Tahoma", 9, 0x00FF8000};

    TElementParams params;
    params.VerAlign = VABottom;
    params.HorAlign = HARight;
    params.X = -3;
    params.Y = 4;
    params.Width = 0;    // kept
    params.Height = -1;  // kept
    params.KeyColor = 0x00FF00FF;
    params.AlphaBlend = 200;
    params.Margins = platform::Rect{1, 2, 3, 4};
    params.ExtendRect = platform::Rect{-1, -2, 5, 6};
    params.Font = &font;
    // A file that does not exist is not taken, and the setter says why; the parameters are.
    EXPECT_FALSE((nav.get()->*s.set)("C:\\App\\missing.png", params));
    EXPECT_EQ(face.*s.image, before) << "a missing file is not taken";
    EXPECT_NE(nav->getLastError().find("C:\\App\\missing.png"), std::string::npos)
        << nav->getLastError();

    TParamsCfg expected = face.*s.params;
    expected.VerAlign = VABottom;
    expected.HorAlign = HARight;
    expected.X = -3;
    expected.Y = 4;
    expected.KeyColor = 0x00FF00FF;
    expected.AlphaBlend = 200;
    expected.Margins = platform::Rect{1, 2, 3, 4};
    expected.ExtendRect = platform::Rect{-1, -2, 5, 6};
    expected.Font = TNavFont{"Tahoma", 9, 0xFF0080FF};
    EXPECT_EQ(face.*s.params, expected);
    EXPECT_EQ((face.*s.params).Width, 111);

    sim.simFiles().addFile("C:\\Pics\\mine.png", pictureFile(10, 10));
    params.Width = 50;
    params.Height = 60;
    params.Font = nullptr;  // no font object: the font stays
    EXPECT_TRUE((nav.get()->*s.set)("C:\\Pics\\mine.png", params));
    EXPECT_EQ(face.*s.image, "C:\\Pics\\mine.png");
    EXPECT_EQ((face.*s.params).Width, 50);
    EXPECT_EQ((face.*s.params).Height, 60);
    EXPECT_EQ((face.*s.params).Font, expected.Font);
    // Only stored: the picture is loaded by the next applyFace.
    EXPECT_EQ(nav->pictures().preImageLoad(), loaded);
    EXPECT_EQ(nav->redrawRequests(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Setters, ElementSetters,
    ::testing::Values(ElementSetter{"MaskLayer", &TFunNavigation::setMaskLayer,
                                    &TContentCfg::MaskImage, &TContentCfg::MaskParams},
                      ElementSetter{"Pointer", &TFunNavigation::setPointer,
                                    &TContentCfg::PointerImage, &TContentCfg::PointerParams},
                      ElementSetter{"MessageBox", &TFunNavigation::setMessageBox,
                                    &TContentCfg::MessageBoxImage, &TContentCfg::MessageParams},
                      ElementSetter{"HighLight", &TFunNavigation::setHighLight,
                                    &TContentCfg::HighLightImage, &TContentCfg::HighLightParams}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavigationTest, AStoredPictureIsLoadedByTheNextApplyFace) {
    sim.simFiles().addFile("C:\\Pics\\box.png", pictureFile(120, 80));
    TElementParams params;
    nav->setMessageBox("C:\\Pics\\box.png", params);
    EXPECT_EQ(renderedSize(nav->pictures().messageBox()).Width, 300);
    nav->shown().applyFace(nav->state().Face);
    EXPECT_EQ(renderedSize(nav->pictures().messageBox()).Width, 120);
    EXPECT_EQ(nav->pictures().preImageLoad().MessageBoxImage, "C:\\Pics\\box.png");
}

TEST_F(NavigationTest, TitleParamsKeepTheTitleImageAndCopyTheRecord) {
    TElementParams params;
    params.VerAlign = VAMid;
    params.Width = 7;
    EXPECT_TRUE(nav->setTitleParams(params));
    EXPECT_EQ(nav->state().Face.TitleParams.VerAlign, VAMid);
    EXPECT_EQ(nav->state().Face.TitleParams.Width, 7);
    EXPECT_EQ(nav->state().Face.TitleParams.Font.Name, internalText("宋体"));
}

}  // namespace
}  // namespace guide::navigation::testing
