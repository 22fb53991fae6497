#include "platform/win32/window_class.h"

#include <map>
#include <stdexcept>

namespace guide::platform::win32 {

// The module this backend is linked into, the program or a DLL a host loaded: its classes belong
// to the module whose procedures they name, and go with it.
HINSTANCE moduleInstance() {
    static const HINSTANCE module = [] {
        HMODULE found = nullptr;
        ::GetModuleHandleExA(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            reinterpret_cast<LPCSTR>(&moduleInstance), &found);
        return found;
    }();
    return module;
}

std::shared_ptr<const WindowClass> WindowClass::acquire(const std::string& name,
                                                        std::uint32_t classStyle, WNDPROC proc) {
    // One user-interface thread: the cache needs no lock.
    static std::map<std::string, std::weak_ptr<const WindowClass>> registered;
    if (auto existing = registered[name].lock()) {
        return existing;
    }
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof(wc);
    wc.style = classStyle;
    wc.lpfnWndProc = proc;
    wc.hInstance = moduleInstance();
    wc.hCursor = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.lpszClassName = name.c_str();
    if (::RegisterClassExA(&wc) == 0) {
        throw std::runtime_error("RegisterClassEx failed for " + name);
    }
    std::shared_ptr<const WindowClass> made(new WindowClass(name));
    registered[name] = made;
    return made;
}

WindowClass::~WindowClass() {
    ::UnregisterClassA(name_.c_str(), moduleInstance());
}

}  // namespace guide::platform::win32
