// Process-wide services: sleeping, the executable's location, debugger output, the named
// single-instance lock.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace guide::platform {

// A named mutex as CreateMutex makes it; the destructor closes the handle.
class INamedMutex {
  public:
    virtual ~INamedMutex() = default;
    // True when another holder had created the mutex before (ERROR_ALREADY_EXISTS).
    virtual bool alreadyExisted() const = 0;
    // Gives up ownership (ReleaseMutex); the handle stays open.
    virtual void release() = 0;
};

// Text for a debugger (OutputDebugString on Windows). A part that only reports to a debugger,
// such as the picture class, is handed this much of the system.
class IDebugOutput {
  public:
    virtual ~IDebugOutput() = default;
    virtual void debugOutput(const std::string& text) = 0;
};

class ISystem : public IDebugOutput {
  public:
    virtual void sleep(std::uint32_t milliseconds) = 0;
    // Full path of the running executable, in Windows form.
    virtual std::string executablePath() const = 0;
    // Never null; a mutex that could not be created at all reports alreadyExisted() false.
    virtual std::unique_ptr<INamedMutex> createMutex(const std::string& name,
                                                     bool initialOwner) = 0;
};

}  // namespace guide::platform
