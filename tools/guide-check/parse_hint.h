// What an author should do about a file that is not well-formed: the parser's message names the
// character or text it expected, which is often not the fault (a misspelt end tag reads as
// `Text "ep" expected`). The hint names the element left open, the end tag that does not close
// it, an attribute value without quotes, a bare "&".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace guide::check {

// The hint for the parser's `message` at byte `offset` of `text`; empty when there is none.
std::string parseHint(std::string_view text, std::size_t offset, std::string_view message);

}  // namespace guide::check
