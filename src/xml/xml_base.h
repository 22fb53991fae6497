// The foundations every XML interface uses: interface ids, the exception, name ids, and the
// intrusive smart pointer through which callers hold the reference-counted objects.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace guide::xml {

// An interface id as stored: {Data1-Data2-Data3-Data4}.
struct TGuid {
    std::uint32_t data1;
    std::uint16_t data2;
    std::uint16_t data3;
    std::uint8_t data4[8];
    friend bool operator==(const TGuid& a, const TGuid& b) {
        if (a.data1 != b.data1 || a.data2 != b.data2 || a.data3 != b.data3) {
            return false;
        }
        for (int i = 0; i < 8; ++i) {
            if (a.data4[i] != b.data4[i]) {
                return false;
            }
        }
        return true;
    }
};

// A place in XML text: the line and the column, both from 1, the column counting characters
// (a tab as one); 0 and 0 where no place is known.
struct TXmlPosition {
    std::int64_t line = 0;
    std::int64_t column = 0;
    bool Known() const { return line > 0; }
    friend bool operator==(const TXmlPosition&, const TXmlPosition&) = default;
};

// The one exception class of the library; its message is English text. An error of the text
// parser also knows where in the input it was found, beside the message, which stays as it is.
class EXmlError : public std::runtime_error {
  public:
    explicit EXmlError(const std::string& message) : std::runtime_error(message) {}
    bool HasPosition() const { return position_.Known(); }
    const TXmlPosition& Position() const { return position_; }
    std::int64_t Line() const { return position_.line; }
    std::int64_t Column() const { return position_.column; }
    void SetPosition(const TXmlPosition& position) { position_ = position; }

  private:
    TXmlPosition position_;
};

// The identity of one name interned in a name table. Two names of one table are equal exactly
// when their ids are equal; the empty name has the null id.
struct TXmlNameRec;
class NameId {
  public:
    constexpr NameId() = default;
    constexpr explicit NameId(const TXmlNameRec* record) : record_(record) {}
    constexpr const TXmlNameRec* Record() const { return record_; }
    constexpr bool IsNull() const { return record_ == nullptr; }
    constexpr explicit operator bool() const { return record_ != nullptr; }
    friend constexpr bool operator==(NameId, NameId) = default;

  private:
    const TXmlNameRec* record_ = nullptr;
};

class TXmlBase;

// The reference-counting base of every interface: a new object has the count 0; each held
// reference counts one; the object goes when the count drops back to 0.
class IXmlUnknown {
  public:
    virtual bool QueryInterface(const TGuid& iid, void** object) = 0;
    virtual void AddRef() noexcept = 0;
    virtual void Release() noexcept = 0;

  protected:
    ~IXmlUnknown() = default;
};

// A counted reference to an interface; null means "no such object".
template <class I>
class TXmlPtr {
  public:
    TXmlPtr() = default;
    TXmlPtr(std::nullptr_t) {}
    TXmlPtr(I* object) : object_(object) { retain(); }
    TXmlPtr(const TXmlPtr& other) : object_(other.object_) { retain(); }
    TXmlPtr(TXmlPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <class J>
    requires std::is_convertible_v<J*, I*> TXmlPtr(const TXmlPtr<J>& other) : object_(other.get()) {
        retain();
    }
    template <class J>
    requires std::is_convertible_v<J*, I*> TXmlPtr(TXmlPtr<J>&& other)
    noexcept : object_(other.detach()) {}
    ~TXmlPtr() { release(); }

    TXmlPtr& operator=(TXmlPtr other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }

    I* get() const { return object_; }
    I* operator->() const { return object_; }
    I& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    // Gives up the reference without releasing it.
    I* detach() { return std::exchange(object_, nullptr); }

    friend bool operator==(const TXmlPtr& a, const TXmlPtr& b) { return a.object_ == b.object_; }
    friend bool operator==(const TXmlPtr& a, std::nullptr_t) { return a.object_ == nullptr; }

  private:
    void retain() {
        if (object_ != nullptr) {
            object_->AddRef();
        }
    }
    void release() {
        if (object_ != nullptr) {
            std::exchange(object_, nullptr)->Release();
        }
    }

    I* object_ = nullptr;
};

}  // namespace guide::xml
