#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/os/posix/native_path.h"
#include "platform/os/posix/services.h"
#include "platform/os/posix/temp_folder.h"

namespace guide::platform::posix {
namespace {

namespace fs = std::filesystem;

// Lock names no other test run uses at the same time.
std::string uniqueName(const char* what) {
    static int counter = 0;
    return std::string("GuideTest.") + what + "." + std::to_string(::getpid()) + "." +
           std::to_string(++counter);
}

// Runs what in a child process and answers its exit code.
template <typename Body>
int inChild(Body body) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(PosixSystem, ExecutablePathIsInWindowsFormAndNamesThisProgram) {
    const std::string path = createSystem()->executablePath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), '\\');
    EXPECT_EQ(path.find('/'), std::string::npos);
    EXPECT_TRUE(fs::equivalent(toNativePath(path), "/proc/self/exe"));
}

TEST(PosixSystem, DebugOutputGoesToStderrOnlyWhenAsked) {
    struct Case {
        const char* value;  // nullptr: unset
        bool printed;
    };
    const Case cases[] = {{nullptr, false}, {"", false}, {"0", false}, {"1", true}, {"yes", true}};
    for (const Case& c : cases) {
        if (c.value == nullptr) {
            ::unsetenv("GUIDE_DEBUG_OUTPUT");
        } else {
            ::setenv("GUIDE_DEBUG_OUTPUT", c.value, 1);
        }
        auto system = createSystem();
        ::testing::internal::CaptureStderr();
        system->debugOutput("[TGdipImage.LoadFromStream]broken");
        const std::string seen = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(seen, c.printed ? "[TGdipImage.LoadFromStream]broken\n" : "")
            << (c.value ? c.value : "(unset)");
    }
    ::unsetenv("GUIDE_DEBUG_OUTPUT");
}

// Every lock test keeps its lock files in a runtime folder of its own, removed afterwards, so a
// run leaves nothing in the system's folders.
class PosixNamedLock : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* saved = std::getenv("XDG_RUNTIME_DIR");
        if (saved != nullptr) {
            saved_ = saved;
        }
        ::setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1);
    }
    void TearDown() override {
        if (saved_) {
            ::setenv("XDG_RUNTIME_DIR", saved_->c_str(), 1);
        } else {
            ::unsetenv("XDG_RUNTIME_DIR");
        }
    }
    const fs::path& runtimeFolder() const { return runtime_.path(); }

  private:
    test::TempFolder runtime_;
    std::optional<std::string> saved_;
};

TEST_F(PosixNamedLock, AnotherProcessSeesItExistedWhileHeld) {
    auto system = createSystem();
    const std::string name = uniqueName("cross");
    auto held = system->createMutex(name, true);
    ASSERT_FALSE(held->alreadyExisted());
    const auto childSees = [&] {
        return inChild(
            [&] { return createSystem()->createMutex(name, true)->alreadyExisted() ? 1 : 0; });
    };
    EXPECT_EQ(childSees(), 1);
    held.reset();
    EXPECT_EQ(childSees(), 0);
}

TEST_F(PosixNamedLock, ADeadHolderLeavesNoLockBehind) {
    const std::string name = uniqueName("crash");
    // The child takes the lock and ends without releasing or closing anything.
    EXPECT_EQ(inChild([&] {
                  auto lock = createSystem()->createMutex(name, true).release();
                  return lock->alreadyExisted() ? 1 : 0;
              }),
              0);
    EXPECT_FALSE(createSystem()->createMutex(name, true)->alreadyExisted());
}

TEST_F(PosixNamedLock, LockFileLivesInTheRuntimeFolderWithASafeName) {
    EXPECT_EQ(lockFolder(), runtimeFolder().string());
    {
        auto lock = createSystem()->createMutex("Global\\The/Vorn", true);
        EXPECT_FALSE(lock->alreadyExisted());
        const std::string file =
            "vorn-guide-" + std::to_string(::getuid()) + "-Global_The_Vorn.lock";
        EXPECT_TRUE(fs::exists(runtimeFolder() / file));
    }
    ::setenv("XDG_RUNTIME_DIR", "relative/not/allowed", 1);
    EXPECT_EQ(lockFolder(), "/tmp");
}

}  // namespace
}  // namespace guide::platform::posix
