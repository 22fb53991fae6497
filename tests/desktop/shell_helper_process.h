// The desktop shell helper (FakeShell.exe, or the 32-bit FakeShell32.exe, beside the test) running
// in a process of its own, with its order channel on pipes. Ending the object ends the helper,
// whatever state it is in, a stopped one included.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "platform/os/win32/handles.h"
#include "support/program_folder.h"

namespace guide::desktop::test {

using platform::win32::UniqueHandle;

// Which helper, and whether the constructor waits until its icons are in place.
struct ShellHelperOptions {
    bool thirtyTwoBit = false;
    bool waitUntilReady = true;
};

class ShellHelperProcess {
  public:
    // arguments: "--workerw", "--start-after=<ms>" and captions in the ANSI code page (quoted
    // here).
    explicit ShellHelperProcess(const std::vector<std::string>& arguments,
                                ShellHelperOptions options = {})
        : tag_("guide-shell-" + std::to_string(::GetCurrentProcessId()) + "-" +
               std::to_string(::GetTickCount())) {
        if (start(arguments, options.thirtyTwoBit) && options.waitUntilReady) {
            waitUntilReady();
        }
    }
    ~ShellHelperProcess() { quit(); }

    // Reads the helper's "ready" line (a late helper's within 20 s of asking); false when it
    // never came.
    bool waitUntilReady() {
        const std::string ready = readLine();
        if (ready.rfind("ready ", 0) == 0) {
            listView_ = static_cast<std::uintptr_t>(std::stoull(ready.substr(6), nullptr, 16));
        }
        return running();
    }

    // SIGSTOP and SIGCONT on the helper's own Wine process, found by its tag: a shell that
    // hangs as a whole, as a debugger or a stuck driver makes it. True once the signal was sent.
    bool stop() {
        stopped_ = signal("STOP");
        return stopped_;
    }
    bool resume() {
        const bool sent = signal("CONT");
        stopped_ = stopped_ && !sent;
        return sent;
    }
    ShellHelperProcess(const ShellHelperProcess&) = delete;
    ShellHelperProcess& operator=(const ShellHelperProcess&) = delete;

    bool running() const { return listView_ != 0; }
    std::uintptr_t listView() const { return listView_; }

    // One order and its answer without "ok "; an error answer fails the test.
    std::string order(const std::string& line) {
        const std::string text = line + "\n";
        DWORD written = 0;
        ::WriteFile(toHelper_.get(), text.data(), static_cast<DWORD>(text.size()), &written,
                    nullptr);
        const std::string answer = readLine();
        EXPECT_EQ(answer.rfind("ok", 0), 0u) << line << " -> " << answer;
        return answer.size() > 3 ? answer.substr(3) : std::string();
    }

    int count() { return std::stoi(order("count")); }
    std::string caption(int index) { return order("caption " + std::to_string(index)); }
    RECT bounds(int index) { return rectFrom(order("rect " + std::to_string(index))); }
    RECT move(int index, int x, int y) {
        return rectFrom(order("move " + std::to_string(index) + " " + std::to_string(x) + " " +
                              std::to_string(y)));
    }

    // Ends the helper at once, as a crash or the task manager ends a shell.
    void kill() {
        if (process_) {
            ::TerminateProcess(process_.get(), 1);
            ::WaitForSingleObject(process_.get(), 10000);
        }
        quit();
    }

    // Asks the helper to end and waits for it; a helper that does not is ended.
    void quit() {
        if (stopped_) {
            resume();
        }
        if (process_) {
            DWORD written = 0;
            ::WriteFile(toHelper_.get(), "quit\n", 5, &written, nullptr);
            if (::WaitForSingleObject(process_.get(), 10000) != WAIT_OBJECT_0) {
                ::TerminateProcess(process_.get(), 1);
                ::WaitForSingleObject(process_.get(), 10000);
            }
        }
        process_.reset();
        toHelper_.reset();
        fromHelper_.reset();
        listView_ = 0;
    }

  private:
    // The child's ends of the pipes are closed here once it has them, so that its output ends
    // when it does.
    bool start(const std::vector<std::string>& arguments, bool thirtyTwoBit) {
        SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
        HANDLE input = nullptr;
        HANDLE toHelper = nullptr;
        HANDLE fromHelper = nullptr;
        HANDLE output = nullptr;
        const bool piped = ::CreatePipe(&input, &toHelper, &inherited, 0) &&
                           ::CreatePipe(&fromHelper, &output, &inherited, 0);
        const UniqueHandle childInput(input);
        const UniqueHandle childOutput(output);
        toHelper_.reset(toHelper);
        fromHelper_.reset(fromHelper);
        if (!piped) {
            return false;
        }
        // Only the child's ends are inherited, so that its end of input reaches it when we close.
        ::SetHandleInformation(toHelper, HANDLE_FLAG_INHERIT, 0);
        ::SetHandleInformation(fromHelper, HANDLE_FLAG_INHERIT, 0);
        std::string commandLine =
            "\"" + helperPath(thirtyTwoBit) + "\" --control \"--tag=" + tag_ + "\"";
        for (const std::string& argument : arguments) {
            commandLine += " \"" + argument + "\"";
        }
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = input;
        startup.hStdOutput = output;
        startup.hStdError = output;
        PROCESS_INFORMATION started{};
        if (!::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                              nullptr, &startup, &started)) {
            return false;
        }
        process_.reset(started.hProcess);
        const UniqueHandle thread(started.hThread);
        return true;
    }

    static std::string helperPath(bool thirtyTwoBit) {
        return guide::test::programFolder() + (thirtyTwoBit ? "FakeShell32.exe" : "FakeShell.exe");
    }

    // Wine runs a program of the host system when asked to; its process handle cannot be waited
    // for, so the script leaves a file when it is done. The pattern "tag[=]..." matches the
    // helper's command line but not the script's own.
    bool signal(const char* name) {
        const std::string done = "/tmp/" + tag_ + "." + name;
        const std::string script = "for f in $(grep -l -a -e 'tag[=]" + tag_ +
                                   "' /proc/[0-9]*/cmdline 2>/dev/null); do p=${f#/proc/}; kill -" +
                                   name + " ${p%/cmdline}; done; touch " + done;
        std::string commandLine = "/bin/sh -c \"" + script + "\"";
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION started{};
        if (!::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                              nullptr, &startup, &started)) {
            return false;
        }
        const UniqueHandle process(started.hProcess);
        const UniqueHandle thread(started.hThread);
        const std::string marker = "Z:" + done;
        for (int waited = 0; waited < 10000; waited += 20) {
            if (::GetFileAttributesA(marker.c_str()) != INVALID_FILE_ATTRIBUTES) {
                ::DeleteFileA(marker.c_str());
                return true;
            }
            ::Sleep(20);
        }
        return false;
    }

    static RECT rectFrom(const std::string& text) {
        RECT rect{};
        std::istringstream(text) >> rect.left >> rect.top >> rect.right >> rect.bottom;
        return rect;
    }

    // One line of the helper's answers; empty when it ended or kept silent for 20 s.
    std::string readLine() {
        std::string line;
        const DWORD deadline = ::GetTickCount() + 20000;
        while (fromHelper_ && static_cast<LONG>(deadline - ::GetTickCount()) > 0) {
            DWORD available = 0;
            if (!::PeekNamedPipe(fromHelper_.get(), nullptr, 0, nullptr, &available, nullptr)) {
                break;
            }
            if (available == 0) {
                ::Sleep(2);
                continue;
            }
            char c = 0;
            DWORD got = 0;
            if (!::ReadFile(fromHelper_.get(), &c, 1, &got, nullptr) || got == 0) {
                break;
            }
            if (c == '\n') {
                return line;
            }
            if (c != '\r') {
                line += c;
            }
        }
        return line;
    }

    UniqueHandle toHelper_;
    UniqueHandle fromHelper_;
    UniqueHandle process_;
    std::string tag_;
    std::uintptr_t listView_ = 0;
    bool stopped_ = false;
};

}  // namespace guide::desktop::test
