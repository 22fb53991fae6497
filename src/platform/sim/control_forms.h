// The simulated windows of plain controls: a top-level window of the tree whose controls are
// child windows with their class ("STATIC", "EDIT", "BUTTON"), text and rectangle, laid out again
// by their anchors when the window is sized. The mouse presses its buttons and keys reach its
// events as a user's would, and WM_DPICHANGED (its lParam the suggested bounds) is taken as
// Windows' own. The simulated window has no frame: its client area is all of it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/control_forms.h"
#include "platform/sim/desktop.h"

namespace guide::platform::sim {

// What a test reads of one control beyond the interface: its kind, hint and anchors.
struct SimControl {
    ControlParams params;
    WindowHandle window = kNoWindow;
    Rect placed;  // in the client area of the size the window had when it was added
    Point designedClient;
    std::size_t selectionStart = 0;
    std::size_t selectionEnd = 0;
};

class SimControlForms;

class SimControlForm final : public IControlForm, private IInputEvents {
  public:
    SimControlForm(SimControlForms& forms, const ControlFormParams& params,
                   IControlFormEvents* events);
    ~SimControlForm() override;
    SimControlForm(const SimControlForm&) = delete;
    SimControlForm& operator=(const SimControlForm&) = delete;

    WindowHandle handle() const override { return handle_; }
    void show() override;
    void setEvents(IControlFormEvents* events) override { events_ = events; }
    ControlId addControl(const ControlParams& params) override;
    void placeControl(ControlId control, const Box& bounds) override;
    std::string text(ControlId control) const override;
    void setText(ControlId control, const std::string& text) override;
    void appendLine(ControlId control, const std::string& line) override;
    void selectAll(ControlId control) override;
    std::string selectedText(ControlId control) const override;

    // What the user does and sees: the window closed, where it is and its caption; sizing it
    // lays its controls out again.
    void hide();
    bool showing() const;
    void setBounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);
    Rect bounds() const;
    std::string caption() const;
    // As made, but for the font's DPI, which follows the window's scale.
    const ControlFormParams& params() const { return params_; }
    // Every control, by id - 1.
    const std::vector<SimControl>& controls() const { return controls_; }
    // The control's rectangle in the client area, as it stands now.
    Rect controlBounds(ControlId control) const;

  private:
    void onMouseDown(MouseButton button, std::uint32_t shift, Point client) override;
    void onMouseUp(MouseButton button, std::uint32_t shift, Point client) override;
    void onKeyDown(std::uint16_t& key, std::uint32_t shift) override;
    SimControl* control(ControlId id);
    const SimControl* control(ControlId id) const;
    ControlId controlAt(Point client) const;
    Point clientSize() const;
    void layOut();
    void takeDpi(std::int32_t dpi, const Rect& suggested);

    SimControlForms& forms_;
    SimDesktop& desktop_;
    ControlFormParams params_;
    IControlFormEvents* events_;
    WindowHandle handle_ = kNoWindow;
    std::vector<SimControl> controls_;
    ControlId pressed_ = 0;
};

class SimControlForms final : public IControlForms {
  public:
    explicit SimControlForms(SimDesktop& desktop) : desktop_(desktop) {}
    std::unique_ptr<IControlForm> createControlForm(const ControlFormParams& params,
                                                    IControlFormEvents* events) override;
    // The live window of that handle, for tests; null when there is none.
    SimControlForm* form(WindowHandle handle) const;

  private:
    friend class SimControlForm;
    SimDesktop& desktop_;
    std::vector<SimControlForm*> live_;
};

}  // namespace guide::platform::sim
