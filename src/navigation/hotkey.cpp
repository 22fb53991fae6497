#include "navigation/hotkey.h"

#include <ostream>

#include "text/ignore_case.h"

namespace guide::navigation {

namespace {

constexpr std::uint32_t kVirtualKeyF1 = 0x70;

struct TModifierName {
    std::string_view Name;
    std::uint32_t Modifier;
};

constexpr TModifierName kModifierNames[] = {
    {"Shift+", platform::modifier::kShift},
    {"Ctrl+", platform::modifier::kControl},
    {"Alt+", platform::modifier::kAlt},
};

bool startsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           text::equalsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

// The virtual-key code of a key name; 0 for a name that is none.
std::uint32_t virtualKeyOf(std::string_view name) {
    if (name.size() == 1) {
        const char c = text::foldAsciiCase(name[0]);
        if (c >= 'a' && c <= 'z') {
            return static_cast<std::uint32_t>(c - 'a' + 'A');
        }
        if (c >= '0' && c <= '9') {
            return static_cast<std::uint32_t>(c);
        }
        return 0;
    }
    if (name.size() < 2 || name.size() > 3 || text::foldAsciiCase(name[0]) != 'f') {
        return 0;
    }
    std::uint32_t number = 0;
    for (char digit : name.substr(1)) {
        if (digit < '0' || digit > '9') {
            return 0;
        }
        number = number * 10 + static_cast<std::uint32_t>(digit - '0');
    }
    return number >= 1 && number <= 24 && name[1] != '0' ? kVirtualKeyF1 + number - 1 : 0;
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const TShortCut& shortCut) {
    return out << "{modifiers " << shortCut.Modifiers << ", key 0x" << std::hex << shortCut.Key
               << std::dec << "}";
}

TShortCut textToShortCut(std::string_view text) {
    TShortCut shortCut;
    for (bool found = true; found;) {
        found = false;
        for (const TModifierName& modifier : kModifierNames) {
            if (startsWithIgnoreCase(text, modifier.Name)) {
                shortCut.Modifiers |= modifier.Modifier;
                text.remove_prefix(modifier.Name.size());
                found = true;
            }
        }
    }
    shortCut.Key = virtualKeyOf(text);
    return shortCut.Key == 0 ? TShortCut{} : shortCut;
}

std::string_view diagnosticsShortCutOf(std::intptr_t lParam) {
    const auto modifiers = static_cast<std::uint32_t>(lParam & 0xFFFF);
    const auto key = static_cast<std::uint32_t>((lParam >> 16) & 0xFFFF);
    for (const char* text : kDiagnosticsShortCuts) {
        const TShortCut shortCut = textToShortCut(text);
        if (shortCut.Key == key && shortCut.Modifiers == modifiers) {
            return text;
        }
    }
    return {};
}

void THotKey::unregisterHotKey() {
    // The atom tells whether anything is held: the first string atom gives identifier 0.
    if (Atom == 0) {
        return;
    }
    HotKeys.unregisterHotKey(Window, HotKeyID);
    HotKeys.deleteGlobalAtom(Atom);
    Atom = 0;
    HotKeyID = 0;
    Registered.clear();
}

bool THotKey::registerHotKey(std::string_view shortcut) {
    unregisterHotKey();
    const TShortCut shortCut = textToShortCut(shortcut);
    if (shortCut.Key == 0) {
        return false;
    }
    const std::uint16_t atom = HotKeys.addGlobalAtom(kHotKeyAtomName);
    // Without an atom there is no identifier that is ours alone.
    if (atom < platform::kFirstStringAtom) {
        if (atom != 0) {
            HotKeys.deleteGlobalAtom(atom);
        }
        return false;
    }
    Atom = atom;
    HotKeyID = atom - platform::kFirstStringAtom;
    if (!HotKeys.registerHotKey(Window, HotKeyID, shortCut.Modifiers, shortCut.Key)) {
        return false;
    }
    Registered = shortcut;
    return true;
}

std::string THotKey::registerFirstFree() {
    for (const char* text : kDiagnosticsShortCuts) {
        if (registerHotKey(text)) {
            return text;
        }
    }
    return std::string();
}

}  // namespace guide::navigation
