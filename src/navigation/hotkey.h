// The diagnostics hotkey: the five shortcut texts it may take, their conversion into a key and
// modifiers, and the registration under the global atom "RegMy_TOOL_HOTKEY", whose value less
// 0xC000 is the hotkey's identifier.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/hotkeys.h"

namespace guide::navigation {

// A key and its modifiers as RegisterHotKey takes them; key 0 is no shortcut.
struct TShortCut {
    std::uint32_t Modifiers = 0;
    std::uint32_t Key = 0;
    friend bool operator==(const TShortCut&, const TShortCut&) = default;
};

std::ostream& operator<<(std::ostream& out, const TShortCut& shortCut);

// The form library's conversion: modifier names ("Shift+", "Ctrl+", "Alt+", in any letter case)
// before one key name (a letter, a digit, "F1" to "F24"). A text that does not convert gives key 0.
TShortCut textToShortCut(std::string_view text);

// Tried in this order; the first one free is taken.
inline constexpr std::array<const char*, 5> kDiagnosticsShortCuts = {
    "Shift+Ctrl+F12", "Shift+Ctrl+F11", "Shift+Ctrl+F10", "Shift+Ctrl+F9", "Shift+Ctrl+F8"};

inline constexpr const char* kHotKeyAtomName = "RegMy_TOOL_HOTKEY";

// The shortcut text of the five whose key and modifiers a WM_HOTKEY's lParam carries (modifiers
// in the low word, key in the high word); empty when it is none of them.
std::string_view diagnosticsShortCutOf(std::intptr_t lParam);

// The hotkey of one window, with the atom held while it is registered.
class THotKey {
  public:
    THotKey(platform::IHotKeys& hotKeys, platform::WindowHandle window)
        : HotKeys(hotKeys), Window(window) {}
    ~THotKey() { unregisterHotKey(); }
    THotKey(const THotKey&) = delete;
    THotKey& operator=(const THotKey&) = delete;

    // Gives the old registration up, then registers the shortcut; false when the text does not
    // convert or the combination is taken (the identifier is kept then, nothing is registered).
    bool registerHotKey(std::string_view shortcut);
    void unregisterHotKey();
    // The first of the five shortcut texts that registers; empty when all are taken.
    std::string registerFirstFree();
    // HotKeyID: 0 when none was tried since the last unregistering.
    std::int32_t id() const { return HotKeyID; }
    // The shortcut text registered now; empty when none is.
    const std::string& shortCut() const { return Registered; }

  private:
    platform::IHotKeys& HotKeys;
    platform::WindowHandle Window;
    std::uint16_t Atom = 0;
    std::int32_t HotKeyID = 0;
    std::string Registered;
};

}  // namespace guide::navigation
