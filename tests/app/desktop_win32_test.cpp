// The desktop program on the real Windows API under Wine: the start-up sequence in-process on the
// Windows platform, and DesktopNav.exe itself started as a user would start it.
#include <windows.h>

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/desktop_startup.h"
#include "app/program_process.h"
#include "platform/win32/backend.h"
#include "platform/win32/temp_folder.h"
#include "support/program_folder.h"

namespace guide::app {
namespace {

using platform::win32::test::TempFolder;

// ---- In-process, on the Windows platform ----------------------------------------------------

// What the probing navigation object saw; it outlives the object, which the sequence destroys.
struct Seen {
    LONG exStyleAtStart = -1;
    bool loopRan = false;
    int hiddenZeroSizedOwnedForms = 0;
    int visibleWindows = 0;
};

// A navigation object that shows nothing but keeps the loop running for a moment, and looks at
// the application's windows meanwhile.
class ProbingNavigation final : public IStartupNavigation {
  public:
    ProbingNavigation(platform::IPlatform& platform, Seen& seen)
        : platform_(platform), seen_(seen) {}
    bool parseConfig(const std::string&, const std::string&) override { return true; }
    bool waitsForDesktop() override { return false; }
    void start() override {
        seen_.exStyleAtStart = ::GetWindowLongA(appWindow(), GWL_EXSTYLE);
        timer_ = platform_.timers().createTimer();
        timer_->setInterval(100);
        timer_->setOnTimer([this] {
            seen_.loopRan = true;
            ::EnumThreadWindows(::GetCurrentThreadId(), inspect, reinterpret_cast<LPARAM>(this));
            platform_.application().terminate();
        });
        timer_->setEnabled(true);
    }
    std::string getLastError() override { return {}; }

  private:
    HWND appWindow() const { return reinterpret_cast<HWND>(platform_.application().handle()); }

    static BOOL CALLBACK inspect(HWND window, LPARAM context) {
        auto& self = *reinterpret_cast<ProbingNavigation*>(context);
        RECT r{};
        ::GetWindowRect(window, &r);
        if (::IsWindowVisible(window)) {
            ++self.seen_.visibleWindows;
        } else if (::GetWindow(window, GW_OWNER) == self.appWindow() && r.right == r.left &&
                   r.bottom == r.top) {
            ++self.seen_.hiddenZeroSizedOwnedForms;
        }
        return TRUE;
    }

    platform::IPlatform& platform_;
    Seen& seen_;
    std::unique_ptr<platform::ITimer> timer_;
};

class CountingFactory {
  public:
    explicit CountingFactory(Seen& seen) : seen_(seen) {}
    NavigationFactory factory() {
        return [this](platform::IPlatform& platform) -> std::unique_ptr<IStartupNavigation> {
            ++calls;
            return std::make_unique<ProbingNavigation>(platform, seen_);
        };
    }
    int calls = 0;

  private:
    Seen& seen_;
};

// What a run of the whole sequence on a fresh Windows platform left.
struct SequenceRun {
    int exitCode = -1;
    std::chrono::milliseconds took{0};
    LONG appExStyle = 0;
    bool appVisible = true;
};

SequenceRun runSequence(CountingFactory& navigation) {
    auto platform = platform::win32::createPlatform();
    SequenceRun run;
    const auto started = std::chrono::steady_clock::now();
    run.exitCode = runDesktopStartup(*platform, navigation.factory());
    run.took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - started);
    const HWND app = reinterpret_cast<HWND>(platform->application().handle());
    run.appExStyle = ::GetWindowLongA(app, GWL_EXSTYLE);
    run.appVisible = ::IsWindowVisible(app) != 0;
    return run;
}

TEST(DesktopStartupWin32, ApplicationWindowIsExactlyAToolWindowAndTheMainFormStaysHidden) {
    Seen seen;
    CountingFactory navigation(seen);
    const SequenceRun run = runSequence(navigation);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_GE(run.took, std::chrono::milliseconds(3000));
    EXPECT_EQ(navigation.calls, 1);
    EXPECT_EQ(seen.exStyleAtStart, WS_EX_TOOLWINDOW);
    ASSERT_TRUE(seen.loopRan);
    EXPECT_EQ(seen.hiddenZeroSizedOwnedForms, 1);
    EXPECT_EQ(seen.visibleWindows, 0);
    EXPECT_EQ(run.appExStyle, WS_EX_TOOLWINDOW);
    EXPECT_FALSE(run.appVisible);
    // Released on the way out: the mutex can be taken at once.
    HANDLE mutex = ::OpenMutexA(SYNCHRONIZE, FALSE, kSingleInstanceMutex);
    if (mutex != nullptr) {
        EXPECT_EQ(::WaitForSingleObject(mutex, 0), static_cast<DWORD>(WAIT_OBJECT_0));
        ::ReleaseMutex(mutex);
        ::CloseHandle(mutex);
    }
}

TEST(DesktopStartupWin32, WhileAnotherHolderHasTheMutexNoNavigationObjectIsMade) {
    HANDLE held = ::CreateMutexA(nullptr, TRUE, kSingleInstanceMutex);
    ASSERT_NE(held, nullptr);
    ASSERT_NE(::GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    Seen seen;
    CountingFactory navigation(seen);
    const SequenceRun run = runSequence(navigation);
    ::ReleaseMutex(held);
    ::CloseHandle(held);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_GE(run.took, std::chrono::milliseconds(3000));
    EXPECT_EQ(navigation.calls, 0);
    // The application window keeps its style: the style step never ran.
    EXPECT_NE(run.appExStyle, WS_EX_TOOLWINDOW);
}

// ---- The executable --------------------------------------------------------------------------

// DesktopNav.exe copied into a folder of its own, as a user installs it.
class InstalledCopy {
  public:
    InstalledCopy() : exe_(folder_.path() + "DesktopNav.exe") {
        copied_ = ::CopyFileA((guide::test::programFolder() + "DesktopNav.exe").c_str(),
                              exe_.c_str(), FALSE) != 0;
    }
    bool copied() const { return copied_; }
    const std::string& folder() const { return folder_.path(); }

    // Adds Guide\DesktopIco.xml with the content given.
    std::string addGuide(const std::string& content) {
        const std::string guide = folder() + "Guide";
        ::CreateDirectoryA(guide.c_str(), nullptr);
        const std::string file = guide + "\\DesktopIco.xml";
        HANDLE out =
            ::CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        ::WriteFile(out, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
        ::CloseHandle(out);
        return guide;
    }

    struct Run {
        DWORD exitCode = STILL_ACTIVE;
        DWORD milliseconds = 0;
        int visibleWindowsSeen = 0;
    };

    // Starts the program, watches its windows until it ends (at most timeoutMs), and answers.
    Run run(DWORD timeoutMs = 20000) const {
        Run result;
        STARTUPINFOA startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION process{};
        std::string commandLine = "\"" + exe_ + "\"";
        const DWORD started = ::GetTickCount();
        if (!::CreateProcessA(exe_.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                              folder().c_str(), &startup, &process)) {
            ADD_FAILURE() << "CreateProcess failed: " << ::GetLastError();
            return result;
        }
        const platform::win32::UniqueHandle running(process.hProcess);
        const platform::win32::UniqueHandle thread(process.hThread);
        while (::WaitForSingleObject(running.get(), 50) == WAIT_TIMEOUT) {
            result.visibleWindowsSeen +=
                static_cast<int>(test::visibleWindowsOf(process.dwProcessId).size());
            if (::GetTickCount() - started > timeoutMs) {
                ::TerminateProcess(running.get(), 99);
                ::WaitForSingleObject(running.get(), 5000);
                break;
            }
        }
        result.milliseconds = ::GetTickCount() - started;
        ::GetExitCodeProcess(running.get(), &result.exitCode);
        return result;
    }

  private:
    TempFolder folder_;
    std::string exe_;
    bool copied_ = false;
};

// Tells whether a file was read since arm(): its last-access time is set far into the past, which
// the file system moves to the present on the next read (relatime updates an access time older
// than the last change).
class ReadProbe {
  public:
    explicit ReadProbe(std::string file) : file_(std::move(file)) {}
    bool arm() {
        HANDLE file = open(FILE_WRITE_ATTRIBUTES);
        if (file == INVALID_HANDLE_VALUE)
            return false;
        SYSTEMTIME old{2001, 1, 1, 1, 0, 0, 0, 0};
        FILETIME past{};
        ::SystemTimeToFileTime(&old, &past);
        const bool set = ::SetFileTime(file, nullptr, &past, nullptr) != 0;
        ::CloseHandle(file);
        armedAt_ = accessTime();
        return set && armedAt_ == fileTimeValue(past);
    }
    bool readSinceArmed() const { return accessTime() != armedAt_; }

  private:
    static ULONGLONG fileTimeValue(const FILETIME& t) {
        return (static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    }
    HANDLE open(DWORD access) const {
        return ::CreateFileA(file_.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                             OPEN_EXISTING, 0, nullptr);
    }
    // Read through the attributes, which do not count as a read of the content.
    ULONGLONG accessTime() const {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        if (!::GetFileAttributesExA(file_.c_str(), GetFileExInfoStandard, &data))
            return 0;
        return fileTimeValue(data.ftLastAccessTime);
    }

    std::string file_;
    ULONGLONG armedAt_ = 0;
};

void readWhole(const std::string& file) {
    HANDLE in = ::CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              0, nullptr);
    char buffer[4096];
    DWORD got = 0;
    while (::ReadFile(in, buffer, sizeof(buffer), &got, nullptr) && got > 0) {
    }
    ::CloseHandle(in);
}

constexpr const char* kGuideWithoutSteps =
    "<?xml version=\"1.0\"?><Guide ID=\"T\"><Forms/><GuideSteps/></Guide>";

// Exit code 0 after about three seconds, and no window of the program was ever visible.
void expectSilentEndAfterTheSettleDelay(const InstalledCopy::Run& run) {
    EXPECT_EQ(run.exitCode, 0u);
    EXPECT_GE(run.milliseconds, 2900u);
    EXPECT_LT(run.milliseconds, 15000u);
    EXPECT_EQ(run.visibleWindowsSeen, 0);
}

TEST(DesktopNavExe, WithoutAGuideItEndsWithExitCodeZeroAfterThreeSecondsShowingNothing) {
    InstalledCopy copy;
    ASSERT_TRUE(copy.copied());
    const InstalledCopy::Run run = copy.run();
    expectSilentEndAfterTheSettleDelay(run);
}

TEST(DesktopNavExe, AFirstCopyReadsItsGuideAndEndsWhenNothingCanBeShown) {
    InstalledCopy copy;
    ASSERT_TRUE(copy.copied());
    // A guide with no step: loading may succeed, but nothing can be shown.
    const std::string guide = copy.addGuide(kGuideWithoutSteps);
    ReadProbe probe(guide + "\\DesktopIco.xml");
    ASSERT_TRUE(probe.arm());
    const InstalledCopy::Run run = copy.run();
    expectSilentEndAfterTheSettleDelay(run);
    EXPECT_TRUE(probe.readSinceArmed()) << "the program did not read its guide";
}

TEST(DesktopNavExe, ASecondCopyEndsWithoutReadingTheGuide) {
    InstalledCopy copy;
    ASSERT_TRUE(copy.copied());
    const std::string guide = copy.addGuide(kGuideWithoutSteps);
    ReadProbe probe(guide + "\\DesktopIco.xml");
    // The probe sees reads: proven on a read of our own.
    ASSERT_TRUE(probe.arm());
    EXPECT_FALSE(probe.readSinceArmed());
    readWhole(guide + "\\DesktopIco.xml");
    ASSERT_TRUE(probe.readSinceArmed()) << "reads of the guide cannot be observed here";
    ASSERT_TRUE(probe.arm());

    // The first copy: this test holds the mutex as the running program would.
    HANDLE held = ::CreateMutexA(nullptr, TRUE, kSingleInstanceMutex);
    ASSERT_NE(held, nullptr);
    ASSERT_NE(::GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    const InstalledCopy::Run run = copy.run();
    const bool read = probe.readSinceArmed();
    ::ReleaseMutex(held);
    ::CloseHandle(held);

    expectSilentEndAfterTheSettleDelay(run);
    EXPECT_FALSE(read) << "the second copy read the guide folder";
}

}  // namespace
}  // namespace guide::app
