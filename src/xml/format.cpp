/*
 * Builds a message in a single pass over its template, filling up to two markers from left to
 * right and copying all other characters.
 */
#include "xml/format.h"

namespace guide::xml {

std::string XmlFormat(std::string_view message, std::string_view argument,
                      std::string_view second) {
    std::string out;
    out.reserve(message.size() + argument.size() + second.size());
    int used = 0;
    for (std::size_t i = 0; i < message.size(); ++i) {
        // Inserted text is not scanned again, so a "%s" inside an argument stays as it is; so does
        // a third marker.
        if (message[i] == '%' && i + 1 < message.size() && message[i + 1] == 's' && used < 2) {
            out += used++ == 0 ? argument : second;
            ++i;
        } else {
            out += message[i];
        }
    }
    return out;
}

}  // namespace guide::xml
