// What Windows' own system functions add to the contract: another thread takes a released
// mutex, and the executable is this very program.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/os/win32/services.h"

namespace guide::platform::win32 {
namespace {

struct TakeArgs {
    std::string name;
    DWORD result = 0;
};

DWORD WINAPI tryTakeMutex(LPVOID context) {
    auto& args = *static_cast<TakeArgs*>(context);
    HANDLE mutex = ::OpenMutexA(SYNCHRONIZE, FALSE, args.name.c_str());
    args.result = ::WaitForSingleObject(mutex, 0);
    if (args.result == WAIT_OBJECT_0) {
        ::ReleaseMutex(mutex);
    }
    ::CloseHandle(mutex);
    return 0;
}

std::string uniqueName(const char* what) {
    return std::string("GuideTest.") + what + "." + std::to_string(::GetCurrentProcessId());
}

TEST(Win32System, ReleasedMutexCanBeTakenByAnotherThread) {
    auto system = createSystem();
    const std::string name = uniqueName("owner");
    auto held = system->createMutex(name, true);
    ASSERT_FALSE(held->alreadyExisted());
    // Wait from another thread, as another copy of the program would.
    const auto tryTake = [&name] {
        TakeArgs args{name};
        HANDLE thread = ::CreateThread(nullptr, 0, tryTakeMutex, &args, 0, nullptr);
        ::WaitForSingleObject(thread, INFINITE);
        ::CloseHandle(thread);
        return args.result;
    };
    EXPECT_EQ(tryTake(), static_cast<DWORD>(WAIT_TIMEOUT));
    held->release();
    EXPECT_EQ(tryTake(), static_cast<DWORD>(WAIT_OBJECT_0));
}

TEST(Win32System, ExecutablePathNamesThisProgram) {
    const std::string path = createSystem()->executablePath();
    ASSERT_GT(path.size(), 4u);
    EXPECT_EQ(path.substr(path.size() - 4), ".exe");
    EXPECT_NE(path.find("platform_os_win32_test"), std::string::npos);
    EXPECT_NE(::GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

}  // namespace
}  // namespace guide::platform::win32
