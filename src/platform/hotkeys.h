// System-wide hotkeys and the global atoms that give them an identifier no other program uses.
#pragma once

#include <cstdint>
#include <string>

#include "platform/types.h"

namespace guide::platform {

// Modifiers of a hotkey as RegisterHotKey takes them and WM_HOTKEY reports them.
namespace modifier {
constexpr std::uint32_t kAlt = 1;
constexpr std::uint32_t kControl = 2;
constexpr std::uint32_t kShift = 4;
}  // namespace modifier

// String atoms of the global table start here; an identifier made from one (atom - 0xC000) is
// unique on the desktop.
constexpr std::uint16_t kFirstStringAtom = 0xC000;

class IHotKeys {
  public:
    virtual ~IHotKeys() = default;
    // GlobalAddAtom: the atom of the name, taking one more reference to it; 0 when none can be
    // made.
    virtual std::uint16_t addGlobalAtom(const std::string& name) = 0;
    // GlobalDeleteAtom: gives one reference back; the name goes with the last.
    virtual void deleteGlobalAtom(std::uint16_t atom) = 0;
    // RegisterHotKey: from now on pressing the key with exactly these modifiers posts WM_HOTKEY
    // (wParam id, lParam modifiers | key << 16) to the window. False when the combination is
    // taken, by this or another program.
    virtual bool registerHotKey(WindowHandle window, std::int32_t id, std::uint32_t modifiers,
                                std::uint32_t key) = 0;
    virtual bool unregisterHotKey(WindowHandle window, std::int32_t id) = 0;
};

}  // namespace guide::platform
