// The bytes of a typed value: up to 16 in place, longer ones in a block of the library's pool,
// so that the texts of a parsed document come from the same chunks as its nodes.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>
#include <utility>

#include "xml/pool.h"

namespace guide::xml {

class TXmlBytes {
  public:
    TXmlBytes() noexcept = default;
    explicit TXmlBytes(std::string_view bytes) { copyIn(bytes); }
    TXmlBytes(const TXmlBytes& other) { copyIn(other.View()); }
    TXmlBytes(TXmlBytes&& other) noexcept { takeFrom(other); }
    TXmlBytes& operator=(const TXmlBytes& other) {
        if (this != &other) {
            TXmlBytes copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    TXmlBytes& operator=(TXmlBytes&& other) noexcept {
        if (this != &other) {
            release();
            takeFrom(other);
        }
        return *this;
    }
    ~TXmlBytes() { release(); }

    std::string_view View() const { return {data(), size_}; }
    std::size_t Size() const { return size_; }

    friend bool operator==(const TXmlBytes& a, const TXmlBytes& b) { return a.View() == b.View(); }

  private:
    static constexpr std::size_t kInPlace = 16;

    bool inPlace() const { return size_ <= kInPlace; }
    const char* data() const { return inPlace() ? small_ : large_; }

    void copyIn(std::string_view bytes) {
        char* into = small_;
        if (bytes.size() > kInPlace) {
            into = static_cast<char*>(XmlPoolAllocate(bytes.size()));
            large_ = into;
        }
        if (!bytes.empty()) {
            std::memcpy(into, bytes.data(), bytes.size());
        }
        size_ = bytes.size();
    }
    void takeFrom(TXmlBytes& other) noexcept {
        size_ = other.size_;
        std::memcpy(small_, other.small_, kInPlace);
        other.size_ = 0;
    }
    void release() noexcept {
        if (!inPlace()) {
            XmlPoolFree(large_, size_);
        }
        size_ = 0;
    }

    std::size_t size_ = 0;
    union {
        char small_[kInPlace] = {};
        char* large_;
    };
};

}  // namespace guide::xml
