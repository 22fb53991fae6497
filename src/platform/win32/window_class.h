// A registered window class, shared by every window of this backend that uses it and unregistered
// when the last user lets go.
#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

namespace guide::platform::win32 {

class WindowClass {
  public:
    // The class named name with these class styles and this procedure; registered on first use.
    static std::shared_ptr<const WindowClass> acquire(const std::string& name,
                                                      std::uint32_t classStyle, WNDPROC proc);
    WindowClass(const WindowClass&) = delete;
    WindowClass& operator=(const WindowClass&) = delete;
    ~WindowClass();

    const char* name() const { return name_.c_str(); }

  private:
    explicit WindowClass(std::string name) : name_(std::move(name)) {}
    std::string name_;
};

HINSTANCE moduleInstance();

}  // namespace guide::platform::win32
