// The runtime buttons: the three scroll-bar parts ("PageUp", "PageDown", "PagePos"), which live
// as long as the overlay, followed by the buttons of the current face or of the host, each
// owning its picture (a strip of three state images stacked top to bottom).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "navigation/guide/config_records.h"
#include "navigation/overlay/display_scale.h"
#include "platform/files.h"
#include "platform/system.h"

namespace guide::navigation {

class TButtons {
  public:
    using TButtonList = std::vector<std::shared_ptr<TButtonState>>;

    // The scroll-bar parts are drawn only while scrollable() says the text is longer than its
    // area. Their pictures are below appDir; a part whose picture is missing is left out.
    TButtons(const platform::IFiles& files, platform::ISystem& system, std::string appDir,
             std::function<bool()> scrollable);

    // A runtime button of a configured one: a size of 0 or less becomes defaultFontSize, an empty
    // picture the default button's, a relative picture name one below the program's folder, and
    // a width or height of 0 that of one state image at 96 DPI. None when the picture does not
    // exist. The picture is the one for the display scale (pictures.h).
    std::shared_ptr<TButtonState> create(const TButtonState& configured,
                                         std::int32_t defaultFontSize);
    void add(std::shared_ptr<TButtonState> button) { List.push_back(std::move(button)); }
    // Forgets the button under the mouse and removes every button but the scroll-bar parts, last
    // first.
    void clear();

    const TButtonList& list() const { return List; }
    TButtonList& list() { return List; }
    const std::shared_ptr<TButtonState>& pageUp() const { return PageUpPart; }
    const std::shared_ptr<TButtonState>& pageDown() const { return PageDownPart; }
    const std::shared_ptr<TButtonState>& pagePos() const { return PagePosPart; }
    // The button under the mouse, or none.
    const std::shared_ptr<TButtonState>& hot() const { return HotButton; }
    void setHot(std::shared_ptr<TButtonState> button) { HotButton = std::move(button); }
    // Whether a button of this action is drawn: the scroll-bar parts only while scrollable.
    bool scrollPartShown(const std::string& action) const;
    // The display's scale from now on: a change to or from high density loads every button's
    // picture again from the file for it.
    void useScale(const TDisplayScale& scale);

  private:
    void createScrollParts();
    bool loadImage(const std::shared_ptr<TButtonState>& button, const std::string& action,
                   const std::string& file, bool system, TButtonShowEvent showFilter);
    // The picture of the button's file for the scale, and the size of one state image at 96 DPI.
    void loadPicture(TButtonState& button);

    const platform::IFiles& Files;
    platform::ISystem& System;
    std::string AppDir;
    std::function<bool()> Scrollable;
    TDisplayScale Scale;
    TButtonList List;
    std::shared_ptr<TButtonState> PageUpPart;
    std::shared_ptr<TButtonState> PageDownPart;
    std::shared_ptr<TButtonState> PagePosPart;
    std::shared_ptr<TButtonState> HotButton;
};

}  // namespace guide::navigation
