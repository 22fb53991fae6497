// The overlay's own window: a borderless popup tool window, layered and never activated, that
// covers the primary screen each time it is shown. It answers the messages that concern only
// itself and hands the others, and the mouse, to the navigation object.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/windows.h"

namespace guide::navigation {

// What the overlay window hands on.
class IOverlayEvents {
  public:
    virtual ~IOverlayEvents() = default;
    // A message the window does not answer itself; true when handled.
    virtual bool onOverlayMessage(platform::Message& message) = 0;
    virtual void onOverlayPosChanging(platform::WindowPos& pos) = 0;
    // The window is about to be shown: still hidden, it already covers the whole screen. The
    // first picture goes on it now, so that it is never seen without one or at another size.
    virtual void onOverlayOpening() = 0;
    // The window has just been shown over the whole screen, with that picture.
    virtual void onOverlayShown() = 0;
    virtual void onOverlayHidden() = 0;
    virtual void onOverlayMouseDown(platform::MouseButton button, std::uint32_t shift,
                                    platform::Point client) = 0;
    virtual void onOverlayMouseMove(std::uint32_t shift, platform::Point client) = 0;
    virtual void onOverlayMouseUp(platform::MouseButton button, std::uint32_t shift,
                                  platform::Point client) = 0;
};

class TOverlayWindow final : private platform::IFormEvents, private platform::IInputEvents {
  public:
    // The window is created hidden, layered and non-activating, with no owner; events outlives
    // it.
    TOverlayWindow(platform::IForms& forms, platform::IWindows& windows, IOverlayEvents& events);
    ~TOverlayWindow();
    TOverlayWindow(const TOverlayWindow&) = delete;
    TOverlayWindow& operator=(const TOverlayWindow&) = delete;

    platform::WindowHandle handle() const { return Form->handle(); }
    bool showing() const { return Form->showing(); }
    // Whether a picture laid on the window now is seen: it is shown, or about to be.
    bool drawable() const { return Opening || showing(); }
    // Each show covers the primary screen and lays the first picture on the window before it
    // is seen (onOverlayOpening); a show asked for meanwhile is that one. A window its owner
    // took with it (Windows destroys owned windows with their owner) is made again first, here
    // and wherever it is changed.
    void show();
    // Whoever hid it, the events hear of it: nothing is drawn any more. A hide while the first
    // picture is laid on leaves the window hidden.
    void hide() {
        Opening = false;
        Form->hide();
        Events.onOverlayHidden();
    }
    // To the top of its siblings, as the form library's BringToFront.
    void bringToFront() { Form->bringToFront(); }
    // The window that owns the overlay (it goes with it), or none.
    void setOwner(platform::WindowHandle owner);
    // Makes the overlay a child-styled window owned by the desktop's list view, so that it sits
    // on the desktop among its icons; it tells no parent of its clicks. The styles once added
    // stay.
    void attachToDesktop(platform::WindowHandle listView);
    // To the bottom of the z-order, without moving, sizing or activating it.
    void sendToBottom();

  private:
    void createWindow();
    // Makes the window again when it is gone.
    void keepWindow();
    bool onMessage(platform::Message& message) override;
    void onWindowPosChanging(platform::WindowPos& pos) override;
    void onShow() override;
    void onMouseDown(platform::MouseButton button, std::uint32_t shift,
                     platform::Point client) override;
    void onMouseMove(std::uint32_t shift, platform::Point client) override;
    void onMouseUp(platform::MouseButton button, std::uint32_t shift,
                   platform::Point client) override;
    void onKeyDown(std::uint16_t& key, std::uint32_t shift) override;

    platform::IForms& Forms;
    platform::IWindows& Windows;
    IOverlayEvents& Events;
    std::unique_ptr<platform::IForm> Form;
    bool Opening = false;
};

}  // namespace guide::navigation
