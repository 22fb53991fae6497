#include "platform/sim/hotkeys.h"

#include <algorithm>

namespace guide::platform::sim {

std::uint16_t SimHotKeys::addGlobalAtom(const std::string& name) {
    desktop_.calls.record("hotKeys.addGlobalAtom", {}, name);
    if (name.empty()) {
        return 0;
    }
    Atom& atom = atoms_[name];
    if (atom.references == 0) {
        atom.value = nextAtom_++;
    }
    ++atom.references;
    return atom.value;
}

void SimHotKeys::deleteGlobalAtom(std::uint16_t atom) {
    desktop_.calls.record("hotKeys.deleteGlobalAtom", {atom});
    for (auto it = atoms_.begin(); it != atoms_.end(); ++it) {
        if (it->second.value == atom && --it->second.references == 0) {
            atoms_.erase(it);
            return;
        }
        if (it->second.value == atom) {
            return;
        }
    }
}

bool SimHotKeys::registerHotKey(WindowHandle window, std::int32_t id, std::uint32_t modifiers,
                                std::uint32_t key) {
    desktop_.calls.record("hotKeys.registerHotKey", {n(window), id, modifiers, key});
    // As the system does, a second combination under the same window and id is kept beside the
    // first; only a combination held already is refused.
    const bool taken = std::any_of(hotKeys_.begin(), hotKeys_.end(), [&](const SimHotKey& held) {
        return held.modifiers == modifiers && held.key == key;
    });
    if (taken || !desktop_.window(window)) {
        return false;
    }
    hotKeys_.push_back(SimHotKey{window, id, modifiers, key});
    return true;
}

bool SimHotKeys::unregisterHotKey(WindowHandle window, std::int32_t id) {
    desktop_.calls.record("hotKeys.unregisterHotKey", {n(window), id});
    const auto held = std::find_if(hotKeys_.begin(), hotKeys_.end(), [&](const SimHotKey& h) {
        return h.window != kNoWindow && h.window == window && h.id == id;
    });
    if (held == hotKeys_.end()) {
        return false;
    }
    hotKeys_.erase(held);
    return true;
}

void SimHotKeys::takeByAnotherProgram(std::uint32_t modifiers, std::uint32_t key) {
    hotKeys_.push_back(SimHotKey{kNoWindow, 0, modifiers, key});
}

bool SimHotKeys::press(std::uint32_t modifiers, std::uint32_t key) {
    for (const SimHotKey& held : hotKeys_) {
        if (held.modifiers == modifiers && held.key == key) {
            return held.window != kNoWindow &&
                   desktop_.post(Message{held.window, msg::kHotKey,
                                         static_cast<std::uintptr_t>(held.id),
                                         static_cast<std::intptr_t>(modifiers | (key << 16))});
        }
    }
    return false;
}

std::vector<SimHotKey> SimHotKeys::registered() const {
    std::vector<SimHotKey> ours;
    std::copy_if(hotKeys_.begin(), hotKeys_.end(), std::back_inserter(ours),
                 [](const SimHotKey& held) { return held.window != kNoWindow; });
    return ours;
}

int SimHotKeys::atomReferences(const std::string& name) const {
    auto found = atoms_.find(name);
    return found == atoms_.end() ? 0 : found->second.references;
}

}  // namespace guide::platform::sim
