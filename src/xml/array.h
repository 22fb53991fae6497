// The arrays of nodes and attributes that every node holds: a pointer and two 32-bit counts,
// in the library's pool. A parsed document has hundreds of thousands of them, so each byte of
// the header counts. An array of pointers keeps a single entry in place of the pointer to its
// storage: most elements have one child, their text.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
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
    static_assert(alignof(T) <= kXmlPoolAlignment);

  public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;
    using reverse_iterator = std::reverse_iterator<T*>;
    using const_reverse_iterator = std::reverse_iterator<const T*>;

    TXmlArray() noexcept = default;
    TXmlArray(const TXmlArray& other) {
        reserve(other.size_);
        std::uninitialized_copy(other.begin(), other.end(), begin());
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

    T* begin() {
        if constexpr (kOneInPlace) {
            return capacity_ <= 1 ? &storage_.one : storage_.data;
        }
        return storage_.data;
    }
    T* end() { return begin() + size_; }
    const T* begin() const { return const_cast<TXmlArray*>(this)->begin(); }
    const T* end() const { return begin() + size_; }
    reverse_iterator rbegin() { return reverse_iterator(end()); }
    reverse_iterator rend() { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
    T& operator[](std::size_t index) { return begin()[index]; }
    const T& operator[](std::size_t index) const { return begin()[index]; }
    T& front() { return *begin(); }
    const T& front() const { return *begin(); }
    T& back() { return begin()[size_ - 1]; }
    const T& back() const { return begin()[size_ - 1]; }

    void reserve(std::size_t count) {
        if (count <= capacity_) {
            return;
        }
        if (count > UINT32_MAX) {
            throw std::length_error("more than 2^32 entries");
        }
        if (kOneInPlace && count == 1) {
            // Only an empty array without storage gets here.
            capacity_ = 1;
            return;
        }
        T* moved = static_cast<T*>(XmlPoolAllocate(count * sizeof(T)));
        std::uninitialized_move(begin(), end(), moved);
        std::destroy(begin(), end());
        freeStorage();
        storage_.data = moved;
        capacity_ = static_cast<std::uint32_t>(count);
    }
    // Makes the new last entry in place from `parts` (an aggregate's members).
    template <class... Parts>
    void emplace_back(Parts&&... parts) {
        new (claimSlot()) T{std::forward<Parts>(parts)...};
        ++size_;
    }
    void push_back(const T& value) {
        T copy(value);
        push_back(std::move(copy));
    }
    void push_back(T&& value) {
        new (claimSlot()) T(std::move(value));
        ++size_;
    }
    // Inserts before `at`, which must lie in the array or at its end.
    T* insert(const T* at, T value) {
        const auto index = static_cast<std::size_t>(at - begin());
        push_back(std::move(value));
        std::rotate(begin() + index, end() - 1, end());
        return begin() + index;
    }
    T* erase(const T* at) {
        const auto index = static_cast<std::size_t>(at - begin());
        std::move(begin() + index + 1, end(), begin() + index);
        --size_;
        std::destroy_at(end());
        return begin() + index;
    }
    void clear() noexcept {
        std::destroy(begin(), end());
        size_ = 0;
    }
    // Lets go of the entries and storage without destroying or freeing them, for memory that
    // goes back in one step.
    void Forget() noexcept {
        storage_.data = nullptr;
        size_ = 0;
        capacity_ = 0;
    }
    void swap(TXmlArray& other) noexcept {
        std::swap(storage_, other.storage_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
    }

  private:
    // A first entry of a pointer's size goes in place; growing from there gives 5 entries.
    static constexpr bool kOneInPlace =
        std::is_trivially_copyable_v<T> && sizeof(T) <= sizeof(T*) && alignof(T) <= alignof(T*);

    bool inPlace() const { return kOneInPlace && capacity_ <= 1; }
    // Where one more entry goes, with room made for it.
    T* claimSlot() {
        if (kOneInPlace && capacity_ == 0) {
            // The first entry of a pointer array needs no storage.
            capacity_ = 1;
        } else if (size_ == capacity_) {
            grow();
        }
        return begin() + size_;
    }
    [[gnu::noinline]] void grow() { reserve(std::size_t{capacity_} + XmlGrowthStep(capacity_)); }
    void freeStorage() noexcept {
        if (!inPlace() && storage_.data != nullptr) {
            XmlPoolFree(storage_.data, std::size_t{capacity_} * sizeof(T));
        }
    }

    union TStorage {
        T* data;
        std::conditional_t<kOneInPlace, T, T*> one;
    };
    TStorage storage_{nullptr};
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = 0;
};

}  // namespace guide::xml
