#include <windows.h>

#include <chrono>

#include <gtest/gtest.h>

#include "platform/win32/backend.h"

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

TEST(Win32System, SecondHolderOfANamedMutexSeesItExisted) {
    auto platform = createPlatform();
    ISystem& system = platform->system();
    const std::string name = uniqueName("mutex");
    auto first = system.createMutex(name, true);
    EXPECT_FALSE(first->alreadyExisted());
    auto second = system.createMutex(name, true);
    EXPECT_TRUE(second->alreadyExisted());
    second->release();  // not owned: nothing to give up
    // Released, but the first handle is still open: the mutex still exists.
    first->release();
    EXPECT_TRUE(system.createMutex(name, true)->alreadyExisted());
    first.reset();
    second.reset();
    EXPECT_FALSE(system.createMutex(name, true)->alreadyExisted());
}

TEST(Win32System, ReleasedMutexCanBeTakenByAnotherThread) {
    auto platform = createPlatform();
    const std::string name = uniqueName("owner");
    auto held = platform->system().createMutex(name, true);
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
    auto platform = createPlatform();
    const std::string path = platform->system().executablePath();
    ASSERT_GT(path.size(), 4u);
    EXPECT_EQ(path.substr(path.size() - 4), ".exe");
    EXPECT_NE(path.find("platform_win32_test"), std::string::npos);
    EXPECT_NE(::GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(Win32System, SleepWaitsAtLeastTheTimeAsked) {
    auto platform = createPlatform();
    // The performance counter: the tick count is too coarse under Wine for this.
    const auto before = std::chrono::steady_clock::now();
    platform->system().sleep(50);
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(48));
    platform->system().debugOutput("a line for a debugger");
}

}  // namespace
}  // namespace guide::platform::win32
