// SipHash-1-3: one compression round per 8 bytes and three to finish, under a random key.
#include "xml/keyed_hash.h"

#include <bit>
#include <cstring>
#include <random>

namespace guide::xml {
namespace {

struct TKey {
    std::uint64_t k0;
    std::uint64_t k1;
};

// Each 64-bit half of the key joins two draws from the random device, one shifted into the upper
// 32 bits.
TKey drawKey() {
    std::random_device device;
    auto word = [&] {
        return (static_cast<std::uint64_t>(device()) << 32) ^ static_cast<std::uint64_t>(device());
    };
    return {word(), word()};
}

// The key is drawn on the first call, once even with several threads, and then stays fixed, so
// equal names keep equal hashes. It differs between runs, so these hashes must not be stored.
const TKey& processKey() {
    static const TKey key = drawKey();
    return key;
}

// The bit count must lie between 1 and 63, since a shift by 64 is undefined.
constexpr std::uint64_t rotate(std::uint64_t x, int bits) {
    return (x << bits) | (x >> (64 - bits));
}

struct TState {
    std::uint64_t v0, v1, v2, v3;

    void round() {
        v0 += v1;
        v1 = rotate(v1, 13) ^ v0;
        v0 = rotate(v0, 32);
        v2 += v3;
        v3 = rotate(v3, 16) ^ v2;
        v0 += v3;
        v3 = rotate(v3, 21) ^ v0;
        v2 += v1;
        v1 = rotate(v1, 17) ^ v2;
        v2 = rotate(v2, 32);
    }
    void absorb(std::uint64_t word) {
        v3 ^= word;
        round();
        v0 ^= word;
    }
};

// Whole words are loaded as they lie, which is the little-endian order of the algorithm.
static_assert(std::endian::native == std::endian::little);

std::uint64_t littleEndianWord(const unsigned char* bytes, std::size_t count) {
    std::uint64_t word = 0;
    for (std::size_t i = 0; i < count; ++i) {
        word |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    }
    return word;
}

}  // namespace

std::uint64_t XmlKeyedHash(std::string_view bytes) {
    const TKey& key = processKey();
    TState s{key.k0 ^ 0x736f6d6570736575ull, key.k1 ^ 0x646f72616e646f6dull,
             key.k0 ^ 0x6c7967656e657261ull, key.k1 ^ 0x7465646279746573ull};
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // Rounds down to full words: 13 bytes give 8 here and leave 5 for the last word.
    const std::size_t whole = bytes.size() / 8 * 8;
    for (std::size_t i = 0; i < whole; i += 8) {
        std::uint64_t word;
        // memcpy allows any alignment of the text.
        std::memcpy(&word, data + i, 8);
        s.absorb(word);
    }
    // At most 7 bytes remain, so they never reach the top byte, which takes the length modulo 256.
    // When the length is a multiple of 8, this word is still absorbed and carries the length
    // alone.
    const std::uint64_t last = (static_cast<std::uint64_t>(bytes.size()) << 56) |
                               littleEndianWord(data + whole, bytes.size() - whole);
    s.absorb(last);
    s.v2 ^= 0xff;
    s.round();
    s.round();
    s.round();
    return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}

}  // namespace guide::xml
