// Implemented: GlobalAddAtomA, GlobalDeleteAtom, RegisterHotKey and UnregisterHotKey.
#include <windows.h>

#include "platform/win32/internal.h"

namespace guide::platform::win32 {

namespace {

class HotKeys final : public IHotKeys {
  public:
    std::uint16_t addGlobalAtom(const std::string& name) override {
        return ::GlobalAddAtomA(name.c_str());
    }
    void deleteGlobalAtom(std::uint16_t atom) override { ::GlobalDeleteAtom(atom); }
    bool registerHotKey(WindowHandle window, std::int32_t id, std::uint32_t modifiers,
                        std::uint32_t key) override {
        return ::RegisterHotKey(toHwnd(window), id, modifiers, key) != 0;
    }
    bool unregisterHotKey(WindowHandle window, std::int32_t id) override {
        return ::UnregisterHotKey(toHwnd(window), id) != 0;
    }
};

}  // namespace

std::unique_ptr<IHotKeys> createHotKeys() {
    return std::make_unique<HotKeys>();
}

}  // namespace guide::platform::win32
