// Comparing names without regard to letter case, as profile sections and keys, history keys and
// enumeration names are compared. Only ASCII letters fold, and only where a character begins: in
// a double-byte code page the second byte of a character may look like a letter ("\x81\x41" is
// a GBK character, not a lead byte and an "A"), and it compares exactly, as Windows compares
// such names. Bytes from 0x80 up never fold.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace guide::text {

constexpr char foldAsciiCase(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The bytes that begin a character of two bytes in the code page of the names. None in
// single-byte code pages and in UTF-8, where no byte of a longer character is an ASCII letter.
class LeadBytes {
  public:
    constexpr LeadBytes() = default;

    // The bytes for which isLead(byte) holds, for instance the platform's lead-byte test of a
    // code page.
    template <typename IsLead>
    static constexpr LeadBytes where(IsLead isLead) {
        LeadBytes lead;
        for (unsigned byte = 0; byte < 256; ++byte) {
            if (isLead(static_cast<unsigned char>(byte))) {
                lead.bits_[byte / 64] |= std::uint64_t{1} << (byte % 64);
            }
        }
        return lead;
    }

    constexpr bool contains(char c) const {
        const auto byte = static_cast<unsigned char>(c);
        return (bits_[byte / 64] >> (byte % 64) & 1) != 0;
    }

  private:
    std::array<std::uint64_t, 4> bits_{};
};

// Negative, zero or positive like strcmp, on the folded unsigned bytes.
constexpr int compareIgnoreCase(std::string_view a, std::string_view b,
                                const LeadBytes& lead = {}) {
    const std::size_t n = std::min(a.size(), b.size());
    bool trail = false;
    for (std::size_t i = 0; i < n; ++i) {
        const char x = trail ? a[i] : foldAsciiCase(a[i]);
        const char y = trail ? b[i] : foldAsciiCase(b[i]);
        if (x != y) {
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y) ? -1 : 1;
        }
        // Equal so far, so both names have a character of the same length here.
        trail = !trail && lead.contains(x);
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

constexpr bool equalsIgnoreCase(std::string_view a, std::string_view b,
                                const LeadBytes& lead = {}) {
    return a.size() == b.size() && compareIgnoreCase(a, b, lead) == 0;
}

// Transparent, so that an ordered set of strings finds a string_view without a copy of it.
struct LessIgnoreCase {
    using is_transparent = void;
    LeadBytes lead;
    bool operator()(std::string_view a, std::string_view b) const {
        return compareIgnoreCase(a, b, lead) < 0;
    }
};

struct EqualIgnoreCase {
    LeadBytes lead;
    bool operator()(std::string_view a, std::string_view b) const {
        return equalsIgnoreCase(a, b, lead);
    }
};

// Names that are equal ignoring letter case hash alike (64-bit FNV-1a of the folded bytes).
struct HashIgnoreCase {
    LeadBytes lead;
    std::size_t operator()(std::string_view name) const {
        std::uint64_t hash = 14695981039346656037ull;
        bool trail = false;
        for (const char c : name) {
            const char folded = trail ? c : foldAsciiCase(c);
            hash = (hash ^ static_cast<unsigned char>(folded)) * 1099511628211ull;
            trail = !trail && lead.contains(c);
        }
        return static_cast<std::size_t>(hash);
    }
};

}  // namespace guide::text
