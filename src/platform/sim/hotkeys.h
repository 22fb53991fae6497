// The simulated hotkeys and global atom table: atoms counted by reference, combinations held by
// one window each (or by another program, for tests of a taken combination), and a key press
// that posts WM_HOTKEY to whoever holds it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/hotkeys.h"
#include "platform/sim/desktop.h"
#include "text/ignore_case.h"

namespace guide::platform::sim {

struct SimHotKey {
    WindowHandle window = kNoWindow;  // none: held by another program
    std::int32_t id = 0;
    std::uint32_t modifiers = 0;
    std::uint32_t key = 0;
    friend bool operator==(const SimHotKey&, const SimHotKey&) = default;
};

class SimHotKeys final : public IHotKeys {
  public:
    explicit SimHotKeys(SimDesktop& desktop) : desktop_(desktop) {}
    std::uint16_t addGlobalAtom(const std::string& name) override;
    void deleteGlobalAtom(std::uint16_t atom) override;
    bool registerHotKey(WindowHandle window, std::int32_t id, std::uint32_t modifiers,
                        std::uint32_t key) override;
    bool unregisterHotKey(WindowHandle window, std::int32_t id) override;

    // Another program takes the combination.
    void takeByAnotherProgram(std::uint32_t modifiers, std::uint32_t key);
    // The user presses the combination: WM_HOTKEY is posted to the window holding it. False
    // when no window of ours holds it.
    bool press(std::uint32_t modifiers, std::uint32_t key);
    // The combinations held by our windows, in the order they were registered.
    std::vector<SimHotKey> registered() const;
    // References held on the atom of the name; 0 when it is not in the table.
    int atomReferences(const std::string& name) const;

  private:
    struct Atom {
        std::uint16_t value = 0;
        int references = 0;
    };
    // By name without regard to letter case, as the table compares names.
    std::map<std::string, Atom, text::LessIgnoreCase> atoms_;
    std::uint16_t nextAtom_ = 0xC02C;
    std::vector<SimHotKey> hotKeys_;
    SimDesktop& desktop_;
};

}  // namespace guide::platform::sim
