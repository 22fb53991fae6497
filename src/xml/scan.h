// Finding the next of a few given bytes in a run of text, 16 bytes at a time where the
// processor allows: texts and attribute values are most of what a parser reads.
#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace guide::xml {

namespace scan_detail {

inline bool isStop(char byte, char a, char b, char c) {
    return byte == a || byte == b || byte == c;
}

}  // namespace scan_detail

// The first byte in [p, end) equal to `a`, `b` or `c`, or `end`. Kept out of line: inside the
// parser's large loop the compiler spilled the search's registers to the stack on every step.
[[gnu::noinline]] inline const char* XmlFindAny(const char* p, const char* end, char a, char b,
                                                char c) {
#if defined(__SSE2__)
    const __m128i va = _mm_set1_epi8(a);
    const __m128i vb = _mm_set1_epi8(b);
    const __m128i vc = _mm_set1_epi8(c);
    while (end - p >= 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i hits =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, va), _mm_cmpeq_epi8(chunk, vb)),
                         _mm_cmpeq_epi8(chunk, vc));
        const int mask = _mm_movemask_epi8(hits);
        if (mask != 0) {
            return p + __builtin_ctz(static_cast<unsigned>(mask));
        }
        p += 16;
    }
#endif
    while (p < end && !scan_detail::isStop(*p, a, b, c)) {
        ++p;
    }
    return p;
}

}  // namespace guide::xml
