#include "navigation/overlay/accessible_overlay.h"

namespace guide::navigation {

namespace {

// The title as one line: its line breaks become blanks.
std::string oneLine(const std::string& text) {
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            line += ' ';
        } else {
            line += c;
        }
    }
    return line;
}

// Whether readers would hear anything new: the focus ring is told on its own.
bool sameToReaders(const platform::AccessibleDialog& a, const platform::AccessibleDialog& b) {
    if (a.name != b.name || a.description != b.description ||
        a.buttons.size() != b.buttons.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.buttons.size(); ++i) {
        if (a.buttons[i].name != b.buttons[i].name) {
            return false;
        }
    }
    return true;
}

}  // namespace

platform::AccessibleDialog accessibleDialogOf(const TDrawnOverlay& drawn, bool showing,
                                              const std::string& title, const std::string& text,
                                              std::int32_t focusedButton) {
    platform::AccessibleDialog dialog;
    if (!showing) {
        return dialog;
    }
    dialog.name = oneLine(title);
    dialog.description = text;
    dialog.bounds = platform::rectOf(drawn.MessageBox);
    for (const TDrawnButton& entry : drawn.Buttons) {
        if (const auto button = entry.Button.lock()) {
            dialog.buttons.push_back({button->Caption, platform::rectOf(entry.Bounds)});
        }
    }
    if (focusedButton >= 0 && std::size_t(focusedButton) < dialog.buttons.size()) {
        dialog.focusedButton = focusedButton;
    }
    return dialog;
}

TAccessibleOverlay::TAccessibleOverlay(platform::IAccessibility& accessibility,
                                       platform::IWindows& windows, platform::WindowHandle overlay,
                                       TSource source, TPress press)
    : Windows(windows),
      Overlay(overlay),
      Source(std::move(source)),
      Press(std::move(press)),
      Exposed(accessibility.expose(overlay, *this)) {}

bool TAccessibleOverlay::onMessage(platform::Message& message) {
    if (message.msg == kPressAccessibleButtonMessage) {
        runPendingPress();
        return true;
    }
    return Exposed->answer(message);
}

void TAccessibleOverlay::drawn() {
    platform::AccessibleDialog now = accessibleDialog();
    if (now.buttons.empty() && now.name.empty() && now.description.empty()) {
        return;
    }
    if (!sameToReaders(now, Told)) {
        Told = std::move(now);
        Exposed->notify(platform::AccessibleChange::Shown);
    }
}

void TAccessibleOverlay::hidden() {
    FocusedButton = -1;
    if (Told != platform::AccessibleDialog{}) {
        Told = {};
        Exposed->notify(platform::AccessibleChange::Hidden);
    }
}

void TAccessibleOverlay::setFocusedButton(std::int32_t index) {
    if (index == FocusedButton) {
        return;
    }
    FocusedButton = index;
    Exposed->notify(platform::AccessibleChange::FocusMoved);
}

platform::AccessibleDialog TAccessibleOverlay::accessibleDialog() const {
    return accessibleDialogOf(Source.Drawn(), Source.Showing(), Source.Title(), Source.Text(),
                              FocusedButton);
}

void TAccessibleOverlay::pressAccessibleButton(std::size_t index) {
    if (!Source.Showing()) {
        return;
    }
    // The drawn buttons in the order the dialog lists them; one that is gone is not listed.
    std::size_t listed = 0;
    for (const TDrawnButton& entry : Source.Drawn().Buttons) {
        if (entry.Button.expired()) {
            continue;
        }
        if (listed++ == index) {
            Pending.push_back(entry.Button);
            Windows.postMessage(Overlay, kPressAccessibleButtonMessage, 0, 0);
            return;
        }
    }
}

void TAccessibleOverlay::runPendingPress() {
    if (Pending.empty()) {
        return;
    }
    const std::shared_ptr<TButtonState> button = Pending.front().lock();
    Pending.pop_front();
    // A button the overlay no longer draws (the guide went on or ended) is not pressed.
    if (!button || !Source.Showing()) {
        return;
    }
    for (const TDrawnButton& entry : Source.Drawn().Buttons) {
        if (entry.Button.lock() == button) {
            Press(*button);
            return;
        }
    }
}

}  // namespace guide::navigation
