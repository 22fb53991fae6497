// Filling the one "%s" of a message.
#pragma once

#include <string>
#include <string_view>

namespace guide::xml {

// The message with its first "%s" replaced by `argument` (and a second one by `second`).
std::string XmlFormat(std::string_view message, std::string_view argument,
                      std::string_view second = {});

}  // namespace guide::xml
