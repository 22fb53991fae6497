#include "navigation/guide/find_path_items.h"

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

}  // namespace guide::navigation
