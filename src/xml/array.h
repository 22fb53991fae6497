// The arrays of nodes and attributes that every node holds: a pointer and two 32-bit counts,
// in the library's pool. A parsed document has hundreds of thousands of them, so each byte of
// the header counts.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>

#include "xml/pool.h"

namespace guide::xml {

// Growth of the arrays: by 4 below 9 entries, by 16 up to 64, then by a quarter, as most stay
// short.
inline std::size_t XmlGrowthStep(std::size_t capacity) {
    if (capacity < 9) {
        return 4;
    }
    if (capacity <= 64) {
        return 16;
    }
    return capacity / 4;
}

template <class T>
class TXmlArray {
  public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;
    using reverse_iterator = std::reverse_iterator<T*>;
    using const_reverse_iterator = std::reverse_iterator<const T*>;

    TXmlArray() noexcept = default;
    TXmlArray(const TXmlArray& other) {
        reserve(other.size_);
        std::uninitialized_copy(other.begin(), other.end(), data_);
        size_ = other.size_;
    }
    TXmlArray(TXmlArray&& other) noexcept { swap(other); }
    TXmlArray& operator=(const TXmlArray& other) {
        if (this != &other) {
            TXmlArray copy(other);
            swap(copy);
        }
        return *this;
    }
    TXmlArray& operator=(TXmlArray&& other) noexcept {
        if (this != &other) {
            TXmlArray gone(std::move(other));
            swap(gone);
        }
        return *this;
    }
    ~TXmlArray() {
        clear();
        freeStorage();
    }

    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }
    bool empty() const { return size_ == 0; }

    T* begin() { return data_; }
    T* end() { return data_ + size_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }
    reverse_iterator rbegin() { return reverse_iterator(end()); }
    reverse_iterator rend() { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
    T& operator[](std::size_t index) { return data_[index]; }
    const T& operator[](std::size_t index) const { return data_[index]; }
    T& front() { return data_[0]; }
    const T& front() const { return data_[0]; }
    T& back() { return data_[size_ - 1]; }
    const T& back() const { return data_[size_ - 1]; }

    void reserve(std::size_t count) {
        if (count <= capacity_) {
            return;
        }
        if (count > UINT32_MAX) {
            throw std::length_error("more than 2^32 entries");
        }
        T* moved = static_cast<T*>(XmlPoolAllocate(count * sizeof(T)));
        std::uninitialized_move(begin(), end(), moved);
        std::destroy(begin(), end());
        freeStorage();
        data_ = moved;
        capacity_ = static_cast<std::uint32_t>(count);
    }
    void push_back(const T& value) {
        T copy(value);
        push_back(std::move(copy));
    }
    void push_back(T&& value) {
        if (size_ == capacity_) {
            grow();
        }
        new (data_ + size_) T(std::move(value));
        ++size_;
    }
    // Inserts before `at`, which must lie in the array or at its end.
    T* insert(const T* at, T value) {
        const auto index = static_cast<std::size_t>(at - data_);
        push_back(std::move(value));
        std::rotate(data_ + index, data_ + size_ - 1, data_ + size_);
        return data_ + index;
    }
    T* erase(const T* at) {
        const auto index = static_cast<std::size_t>(at - data_);
        std::move(data_ + index + 1, end(), data_ + index);
        --size_;
        std::destroy_at(data_ + size_);
        return data_ + index;
    }
    void clear() noexcept {
        std::destroy(begin(), end());
        size_ = 0;
    }
    void swap(TXmlArray& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
    }

  private:
    void grow() { reserve(std::size_t{capacity_} + XmlGrowthStep(capacity_)); }
    void freeStorage() noexcept {
        if (data_ != nullptr) {
            XmlPoolFree(data_, std::size_t{capacity_} * sizeof(T));
        }
    }

    T* data_ = nullptr;
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = 0;
};

}  // namespace guide::xml
