// Bytes of a guide file that are no character of the encoding it declares: the program shows
// them as "?", and a name made of them (a font, a caption) matches nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace guide::check {

struct TUndecodable {
    std::size_t offset = 0;   // of the first such byte in the file, from 0
    std::int64_t line = 0;    // its line, from 1
    std::int64_t column = 0;  // its byte in the line, from 1
};

// The first bytes after the declaration that are no character of the declared encoding (UTF-8
// when the declaration names none); nothing when all decode, when the file has no declaration
// (its bytes are then taken as they are) or when the encoding is one the parser does not know.
std::optional<TUndecodable> firstUndecodable(std::string_view text);

struct TSavedIn {
    const char* encoding = "";   // "UTF-8" or "GBK"
    TUndecodable firstNonAscii;  // the first byte that is not ASCII
};

// The encoding the file was saved in, when it declares another and all its bytes after the
// declaration decode in UTF-8 (tried first) or GBK: read as the declared code page, its Chinese
// texts become other characters, which may all decode (a caption then matches no icon).
std::optional<TSavedIn> savedInAnotherEncoding(std::string_view text);

// The byte offset of a place the parser gave (a line from 1 and a column of characters from 1),
// counting characters in the encoding the file declares.
std::size_t offsetOf(std::string_view text, std::int64_t line, std::int64_t column);

}  // namespace guide::check
