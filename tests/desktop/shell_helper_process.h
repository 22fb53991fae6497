// The desktop shell helper (FakeShell.exe beside the test) running in a process of its own, with
// its order channel on pipes. Ending the object ends the helper, whatever state it is in.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "platform/os/win32/handles.h"

namespace guide::desktop::test {

using platform::win32::UniqueHandle;

class ShellHelperProcess {
  public:
    // arguments: "--workerw" and captions in the ANSI code page (quoted here).
    explicit ShellHelperProcess(const std::vector<std::string>& arguments) {
        if (!start(arguments)) {
            return;
        }
        const std::string ready = readLine();
        if (ready.rfind("ready ", 0) == 0) {
            listView_ = static_cast<std::uintptr_t>(std::stoull(ready.substr(6), nullptr, 16));
        }
    }
    ~ShellHelperProcess() { quit(); }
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

    // Asks the helper to end and waits for it; a helper that does not is ended.
    void quit() {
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
    bool start(const std::vector<std::string>& arguments) {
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
        std::string commandLine = "\"" + helperPath() + "\" --control";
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

    static std::string helperPath() {
        char path[MAX_PATH] = {};
        ::GetModuleFileNameA(nullptr, path, MAX_PATH);
        std::string folder(path);
        return folder.substr(0, folder.find_last_of("\\/") + 1) + "FakeShell.exe";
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
    std::uintptr_t listView_ = 0;
};

}  // namespace guide::desktop::test
