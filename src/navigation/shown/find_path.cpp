#include "navigation/shown/find_path.h"

#include "text/blanks.h"

namespace guide::navigation {

namespace {

using text::isBlank;

void skipBlanks(std::string_view text, std::size_t& at) {
    while (at < text.size() && isBlank(text[at])) {
        ++at;
    }
}

// A double-quoted item from its opening quote; an unclosed quote runs to the end.
std::string quotedItem(std::string_view text, std::size_t& at) {
    std::string item;
    ++at;
    while (at < text.size()) {
        if (text[at] == '"') {
            if (at + 1 < text.size() && text[at + 1] == '"') {
                item += '"';
                at += 2;
                continue;
            }
            ++at;
            break;
        }
        item += text[at++];
    }
    return item;
}

std::string plainItem(std::string_view text, std::size_t& at) {
    const std::size_t begin = at;
    while (at < text.size() && text[at] != ',' && !isBlank(text[at])) {
        ++at;
    }
    return std::string(text.substr(begin, at - begin));
}

bool hasWindow(const platform::IHostControl& control) {
    return control.nativeWindow() != platform::kNoWindow;
}

}  // namespace

std::vector<std::string> splitFindPath(std::string_view path) {
    std::vector<std::string> items;
    std::size_t at = 0;
    skipBlanks(path, at);
    while (at < path.size()) {
        const std::string item = path[at] == '"' ? quotedItem(path, at) : plainItem(path, at);
        const std::string_view trimmed = text::trimBlanks(item);
        if (!trimmed.empty()) {
            items.emplace_back(trimmed);
        }
        skipBlanks(path, at);
        if (at < path.size() && path[at] == ',') {
            ++at;
            skipBlanks(path, at);
        }
    }
    return items;
}

platform::IHostControl* findByName(const platform::IHostControl& parent, std::string_view name) {
    for (platform::IHostControl* child : parent.children()) {
        if (child->name() == name) {
            return child;
        }
        if (hasWindow(*child)) {
            if (platform::IHostControl* found = findByName(*child, name)) {
                return found;
            }
        }
    }
    return nullptr;
}

platform::IHostControl* findPathTarget(const platform::IHostScreen& screen,
                                       const std::vector<std::string>& items) {
    if (items.empty()) {
        return nullptr;
    }
    platform::IHostForm* form = nullptr;
    for (platform::IHostForm* candidate : screen.forms()) {
        if (candidate->name() == items.front()) {
            form = candidate;
            break;
        }
    }
    if (form == nullptr || items.size() == 1) {
        return form;
    }
    // The last name is the one meant; the outer ones stand in when it is gone.
    for (std::size_t i = items.size() - 1; i >= 1; --i) {
        if (platform::IHostControl* found = findByName(*form, items[i])) {
            return found;
        }
    }
    return nullptr;
}

platform::Point controlOffset(const platform::IHostControl& control,
                              platform::Point overlayClientOrigin, platform::Point frameOrigin) {
    const platform::Point screen = control.clientToScreen(platform::Point{0, 0});
    return platform::Point{screen.x - overlayClientOrigin.x - frameOrigin.x,
                           screen.y - overlayClientOrigin.y - frameOrigin.y};
}

}  // namespace guide::navigation
