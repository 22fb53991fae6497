// Finding the next of a few given bytes in a run of text, 16 bytes at a time where the
// processor allows: texts and attribute values are most of what a parser reads.
#pragma once

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace guide::xml {

namespace scan_detail {

// The first byte in [p, end) equal to `a` or `b`, or to `c` when `kThree`, or `end`. Kept out
// of line: inside the parser's large loop the compiler spilled the search's registers to the
// stack on every step.
template <bool kThree>
[[gnu::noinline]] const char* findStop(const char* p, const char* end, char a, char b, char c) {
#if defined(__SSE2__)
    const __m128i va = _mm_set1_epi8(a);
    const __m128i vb = _mm_set1_epi8(b);
    [[maybe_unused]] const __m128i vc = _mm_set1_epi8(c);
    while (end - p >= 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i hits = _mm_or_si128(_mm_cmpeq_epi8(chunk, va), _mm_cmpeq_epi8(chunk, vb));
        if constexpr (kThree) {
            hits = _mm_or_si128(hits, _mm_cmpeq_epi8(chunk, vc));
        }
        const int mask = _mm_movemask_epi8(hits);
        if (mask != 0) {
            return p + __builtin_ctz(static_cast<unsigned>(mask));
        }
        p += 16;
    }
#endif
    while (p < end && *p != a && *p != b && (!kThree || *p != c)) {
        ++p;
    }
    return p;
}

}  // namespace scan_detail

// The first byte in [p, end) equal to `a`, `b` or `c`, or `end`.
inline const char* XmlFindAny(const char* p, const char* end, char a, char b, char c) {
    return scan_detail::findStop<true>(p, end, a, b, c);
}

// The first byte in [p, end) equal to `a` or `b`, or `end`.
inline const char* XmlFindEither(const char* p, const char* end, char a, char b) {
    return scan_detail::findStop<false>(p, end, a, b, b);
}

// The first byte in [p, end) above 32 (not a blank), or `end`. Indentation between tags is most
// of what a parser skips: a run of blanks is passed 16 bytes at a time.
inline const char* XmlSkipBlanks(const char* p, const char* end) {
#if defined(__SSE2__)
    const __m128i blank = _mm_set1_epi8(32);
    while (end - p >= 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // max(byte, 32) is 32 exactly for the bytes up to 32, compared without sign.
        const int blanks = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(chunk, blank), blank));
        if (blanks != 0xFFFF) {
            return p + __builtin_ctz(static_cast<unsigned>(~blanks));
        }
        p += 16;
    }
#endif
    while (p < end && static_cast<unsigned char>(*p) <= 32) {
        ++p;
    }
    return p;
}

// Copies the run of bytes below 0x80 that starts at `p` to `out`, which it moves past the copy,
// and returns where the run ends. Scanning and copying go together, a block at a time: `out`
// needs room for the run and 15 bytes more, which may be written over.
inline const unsigned char* XmlCopyAscii(const unsigned char* p, const unsigned char* end,
                                         char*& out) {
#if defined(__SSE2__)
    while (end - p >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
        const int high = _mm_movemask_epi8(bytes);
        if (high != 0) {
            const int run = __builtin_ctz(static_cast<unsigned>(high));
            out += run;
            return p + run;
        }
        p += 16;
        out += 16;
    }
#else
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    while (end - p >= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, sizeof word);
        std::memcpy(out, &word, sizeof word);
        if (const std::uint64_t high = word & kHighBits; high != 0) {
            // The first byte in memory is the lowest of the little-endian word.
            const int run = __builtin_ctzll(high) / 8;
            out += run;
            return p + run;
        }
        p += 8;
        out += 8;
    }
#endif
    while (p < end && *p < 0x80) {
        *out++ = static_cast<char>(*p++);
    }
    return p;
}

}  // namespace guide::xml
