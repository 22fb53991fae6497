// A navigation object on a simulated desktop whose program folder is "C:\App\", with or without
// the default pictures below it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "image/gfx.h"
#include "navigation/f_FunctionNavigation.h"
#include "navigation/overlay/pictures.h"
#include "platform/sim/backend.h"

namespace guide::navigation::testing {

// A nine-patch PNG file whose rendered image has the given size; with content, its markers in
// the bottom row and the right column mark that area of the rendered image.
std::string pictureFile(std::int32_t width, std::int32_t height,
                        const platform::Rect* content = nullptr);

// The overlay pictures, the scroll-bar parts and the default button below C:\App\Guide\Image.
void addDefaultPictures(platform::sim::SimFiles& files);

class NavigationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        addDefaultPictures(sim.simFiles());
        nav = std::make_unique<TFunNavigation>(sim);
    }
    // Loads a guide with this ID, one form "F" and one step "S".
    bool loadGuide(const std::string& id);
    // The names of the runtime buttons, in order.
    std::vector<std::string> buttonActions() const;

    platform::sim::SimPlatform sim;
    std::unique_ptr<TFunNavigation> nav;
};

}  // namespace guide::navigation::testing
