// A hash of names with a key drawn at random when the library starts: names chosen so that their
// hashes agree, to make a table slow, cannot be found without the key.
#pragma once

#include <cstdint>
#include <string_view>

namespace guide::xml {

// SipHash-1-3 of the bytes under the process's key.
std::uint64_t XmlKeyedHash(std::string_view bytes);

}  // namespace guide::xml
