#include <gtest/gtest.h>

#include <algorithm>

#include "platform/font_families.h"
#include "platform/sim/font_families.h"
#include "support/native_services.h"

namespace guide::platform {
namespace {

// Every build's machine has fonts (the test setup installs Liberation, DejaVu and WenQuanYi);
// each family is listed once.
TEST(NativeFontFamilies, ListsTheInstalledFamiliesOnce) {
    test::NativeServices native;
    const auto families = native.fontFamilies().families();
    ASSERT_FALSE(families.empty());
    EXPECT_TRUE(std::is_sorted(families.begin(), families.end()));
    EXPECT_EQ(std::adjacent_find(families.begin(), families.end()), families.end());
    EXPECT_TRUE(std::none_of(families.begin(), families.end(),
                             [](const std::string& f) { return f.empty(); }));
}

TEST(SimFontFamilies, HasTheDefaultFontAndCanBeReplaced) {
    sim::SimFontFamilies fonts;
    const auto families = fonts.families();
    EXPECT_NE(std::find(families.begin(), families.end(), "宋体"), families.end());
    fonts.setFamilies({"Only"});
    EXPECT_EQ(fonts.families(), std::vector<std::string>{"Only"});
}

}  // namespace
}  // namespace guide::platform
