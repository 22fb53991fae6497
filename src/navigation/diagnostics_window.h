// The diagnostics window that guide authors open with the hotkey: three labelled fields (the
// names, the class names and the FindPath attribute of the window under the mouse), a log memo
// and four buttons (reload the guide, delete the history, clear the log, copy the FindPath). It
// is built hidden in the "宋体" 9 font, its geometry taken from the font's text widths; what the
// buttons and keys do is its owner's.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "navigation/path_at_cursor.h"
#include "platform/control_forms.h"
#include "platform/text_metrics.h"

namespace guide::navigation {

constexpr std::int32_t kDiagnosticsWidth = 500;
constexpr std::int32_t kDiagnosticsHeight = 450;
// The form library's push buttons are this high.
constexpr std::int32_t kDiagnosticsButtonHeight = 25;

// The places of the controls, in the window's client area.
struct TDiagnosticsLayout {
    std::array<platform::Box, 3> Labels;
    std::array<platform::Box, 3> Edits;
    platform::Box Memo;
    std::array<platform::Box, 4> Buttons;
};

// Where everything goes: labelTextWidth is the width of "名称层次:" in the window's font (every
// label gets it), captionWidths those of the four button captions, all measured at 96 DPI. The
// whole layout is made at 96 DPI and scaled to the display's dpi, as the controls' font is.
TDiagnosticsLayout layOutDiagnostics(std::int32_t labelTextWidth,
                                     const std::array<std::int32_t, 4>& captionWidths,
                                     std::int32_t dpi = 96);

// The buttons, by their tags.
enum class TDiagnosticsButton : std::int32_t {
    None = 0,
    ReloadGuide = 1,
    DeleteHistory = 2,
    ClearLog = 3,
    CopyFindPath = 4,
};

// The three single-line fields, in their rows' order.
enum class TDiagnosticsField : std::size_t { Names = 0, ClassNames = 1, FindPath = 2 };

// The system's texts of the window, in the internal code page.
struct TDiagnosticsTexts {
    std::string Caption;
    std::string FontName;
    std::array<std::string, 3> Hints;  // the labels' texts, which name their fields too
    std::string NamesPrompt;           // the names field before the first lookup
    std::string LogPrompt;
    std::array<std::string, 4> ButtonCaptions;
    static const TDiagnosticsTexts& get();
};

class TDiagnosticsWindow {
  public:
    // The window, built hidden at the dpi of the monitor it opens on; events hears its keys and
    // buttons, and tells it of another scale (scaleTo).
    TDiagnosticsWindow(platform::IControlForms& forms, platform::ITextMetrics& metrics,
                       platform::IControlFormEvents& events, std::int32_t dpi = 96);
    TDiagnosticsWindow(const TDiagnosticsWindow&) = delete;
    TDiagnosticsWindow& operator=(const TDiagnosticsWindow&) = delete;

    void attach(platform::IControlFormEvents& events) { Form->setEvents(&events); }
    // The window came onto a monitor of this scale: its controls are laid out at it.
    void scaleTo(std::int32_t dpi);
    void show() { Form->show(); }
    // The three fields: the names, the class names and the FindPath attribute ready to be pasted
    // into a step.
    void showPath(const TPathAtCursor& path);
    void addLogLine(const std::string& line);
    void clearLog();
    // The tag of a button of the window; None for anything else.
    TDiagnosticsButton buttonOf(platform::ControlId control) const;
    // The button with this tag; 0 for None.
    platform::ControlId button(TDiagnosticsButton tag) const;
    // Every single-line field whose hint is this, in the order they were made.
    std::vector<platform::ControlId> fieldsWithHint(const std::string& hint) const;
    platform::ControlId field(TDiagnosticsField row) const {
        return Fields[static_cast<std::size_t>(row)];
    }
    std::string fieldText(TDiagnosticsField row) const { return Form->text(field(row)); }
    std::string logText() const { return Form->text(Log); }
    platform::IControlForm& form() { return *Form; }
    const platform::IControlForm& form() const { return *Form; }

  private:
    struct TControl {
        platform::ControlId Id = 0;
        platform::ControlKind Kind = platform::ControlKind::Label;
        std::string Hint;
        TDiagnosticsButton Button = TDiagnosticsButton::None;
    };
    platform::ControlId add(const platform::ControlParams& params,
                            TDiagnosticsButton button = TDiagnosticsButton::None);
    void addRows(const TDiagnosticsLayout& layout);
    void addButtons(const TDiagnosticsLayout& layout);

    std::unique_ptr<platform::IControlForm> Form;
    std::vector<TControl> Controls;
    // The fields by row: in a code page without the hints' characters the hints look alike.
    std::array<platform::ControlId, 3> Fields{};
    platform::ControlId Log = 0;
    // The texts' widths in the window's font at 96 DPI, which every layout is made from.
    std::int32_t LabelTextWidth = 0;
    std::array<std::int32_t, 4> CaptionWidths{};
};

}  // namespace guide::navigation
