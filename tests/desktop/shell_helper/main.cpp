// A desktop shell for tests and the demo: makes the shell's desktop windows in its own process and
// fills the list view with icons.
//
//   FakeShell.exe [--workerw] [--control] [--start-after=<ms>] [--tag=<text>] [caption ...]
//
// FakeShell32.exe is the same helper as a 32-bit program. Captions come in the ANSI code page;
// without any the helper shows the icons of the default guide, in a column at the work area's
// corner as a shell arranges them, at the display's scale. --start-after makes the desktop windows
// that much later, as a shell does at logon; --tag does nothing but lets a test find this very
// process among the system's own (its command line carries it). With --control, standard input is
// an order channel, one order a line, each answered by one line on standard output ("ok ..." or
// "error ..."); the end of the input ends the helper:
//   hwnd                      -> ok <list view handle, hex> <process id>
//   count                     -> ok <items>
//   caption <i>               -> ok <caption>
//   rect <i>                  -> ok <left> <top> <right> <bottom>
//   move <i> <x> <y>          -> ok <left> <top> <right> <bottom> (the new bounds)
//   rename <i> <caption>      -> ok
//   add <caption>             -> ok <index>
//   remove <i>                -> ok
//   quit                      -> ok, and the helper ends
// "ready <list view handle, hex>" is written once the icons are in place.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "desktop_look.h"
#include "desktop_windows.h"

namespace fake_shell {

namespace {

constexpr UINT kOrderMessage = WM_APP + 1;
constexpr UINT_PTR kPlaceIconsTimer = 1;
// Positions set right after the items are inserted do not stick in every list view.
constexpr UINT kPlaceIconsDelay = 400;
// The column's place and step at 96 DPI.
constexpr int kGridLeft = 40;
constexpr int kGridTop = 30;
constexpr int kGridStep = 100;

DesktopWindows* desktop = nullptr;
bool quitting = false;

void reply(const std::string& line) {
    const std::string text = line + "\n";
    DWORD written = 0;
    // Unbuffered; flushing a pipe would wait until the other side has read it.
    ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), text.data(), static_cast<DWORD>(text.size()),
                &written, nullptr);
}

std::string handleText(HWND window) {
    char text[32];
    std::snprintf(text, sizeof text, "%llx",
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(window)));
    return text;
}

std::string boundsText(int index) {
    RECT rect;
    if (!desktop->bounds(index, rect)) {
        return "error no such icon";
    }
    std::ostringstream text;
    text << "ok " << rect.left << ' ' << rect.top << ' ' << rect.right << ' ' << rect.bottom;
    return text.str();
}

// The rest of the line after one blank: a caption may hold blanks of its own.
std::string restOf(std::istringstream& line) {
    std::string rest;
    std::getline(line, rest);
    return rest.empty() ? rest : rest.substr(1);
}

std::string obey(const std::string& order) {
    std::istringstream line(order);
    std::string verb;
    line >> verb;
    int index = -1;
    if (verb == "hwnd") {
        return "ok " + handleText(desktop->listView()) + " " +
               std::to_string(::GetCurrentProcessId());
    }
    if (verb == "count") {
        return "ok " + std::to_string(desktop->count());
    }
    if (verb == "add") {
        const int added = desktop->add(Caption{restOf(line), {}});
        return added < 0 ? "error not added" : "ok " + std::to_string(added);
    }
    if (verb == "quit") {
        quitting = true;
        return "ok";
    }
    if (!(line >> index) || index < 0 || index >= desktop->count()) {
        return "error no such icon";
    }
    if (verb == "caption") {
        return "ok " + desktop->caption(index);
    }
    if (verb == "rect") {
        return boundsText(index);
    }
    if (verb == "move") {
        int x = 0;
        int y = 0;
        if (!(line >> x >> y) || !desktop->move(index, x, y)) {
            return "error not moved";
        }
        return boundsText(index);
    }
    if (verb == "rename") {
        return desktop->rename(index, restOf(line)) ? "ok" : "error not renamed";
    }
    if (verb == "remove") {
        return desktop->remove(index) ? "ok" : "error not removed";
    }
    return "error unknown order";
}

// The column starts at the work area's corner, wherever the taskbar leaves it, in the list
// view's client coordinates, with its place and step at the desktop's scale.
void placeIcons() {
    RECT work{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    POINT origin{0, 0};
    ::ClientToScreen(desktop->listView(), &origin);
    const Scale scale = desktop->scale();
    const int left = work.left - origin.x + scale.length(kGridLeft);
    const int top = work.top - origin.y + scale.length(kGridTop);
    for (int index = 0; index < desktop->count(); ++index) {
        desktop->move(index, left, top + index * scale.length(kGridStep));
    }
    reply("ready " + handleText(desktop->listView()));
}

LRESULT CALLBACK receive(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kOrderMessage) {
        reply(obey(*reinterpret_cast<const std::string*>(lParam)));
        if (quitting) {
            ::PostQuitMessage(0);
        }
        return 0;
    }
    if (msg == WM_TIMER && wParam == kPlaceIconsTimer) {
        ::KillTimer(window, kPlaceIconsTimer);
        placeIcons();
        return 0;
    }
    return ::DefWindowProcA(window, msg, wParam, lParam);
}

// Reads orders on a thread of its own and hands each to the window's thread, waiting for it to be
// obeyed; the end of the input is the order to quit.
void readOrders(HWND receiver) {
    const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
    std::string pending;
    char buffer[256];
    DWORD got = 0;
    while (::ReadFile(input, buffer, sizeof buffer, &got, nullptr) && got > 0) {
        pending.append(buffer, got);
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
            std::string order = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (!order.empty() && order.back() == '\r') {
                order.pop_back();
            }
            ::SendMessageA(receiver, kOrderMessage, 0, reinterpret_cast<LPARAM>(&order));
        }
    }
    const std::string quit = "quit";
    ::SendMessageA(receiver, kOrderMessage, 0, reinterpret_cast<LPARAM>(&quit));
}

struct Options {
    Layout layout = Layout::Progman;
    bool control = false;
    DWORD startAfter = 0;
    std::vector<Caption> captions;
};

Options readOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--workerw") {
            options.layout = Layout::WorkerW;
        } else if (argument == "--control") {
            options.control = true;
        } else if (argument.rfind("--start-after=", 0) == 0) {
            options.startAfter = static_cast<DWORD>(std::stoul(argument.substr(14)));
        } else if (argument.rfind("--tag=", 0) == 0) {
            // Only for finding the process.
        } else {
            options.captions.push_back(Caption{argument, {}});
        }
    }
    if (options.captions.empty()) {
        // The icons the default guide points at, whatever the code page, in the order a new
        // desktop shows them.
        for (const wchar_t* caption : {L"此电脑", L"回收站", L"网络", L"控制面板"}) {
            options.captions.push_back(Caption{{}, caption});
        }
    }
    return options;
}

}  // namespace

int run(int argc, char** argv) {
    const Options options = readOptions(argc, argv);
    ::Sleep(options.startAfter);
    const GdiplusSession pictures;
    if (!registerDesktopClasses(receive)) {
        return 2;
    }
    DesktopWindows windows(options.layout);
    if (!windows.created()) {
        return 3;
    }
    desktop = &windows;
    for (const Caption& caption : options.captions) {
        windows.add(caption);
    }
    const HWND receiver = ::CreateWindowExA(0, kReceiverClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                            nullptr, ::GetModuleHandleA(nullptr), nullptr);
    ::SetTimer(receiver, kPlaceIconsTimer, kPlaceIconsDelay, nullptr);
    std::thread orders;
    if (options.control) {
        orders = std::thread(readOrders, receiver);
    }
    MSG message;
    while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
    desktop = nullptr;
    if (orders.joinable()) {
        // The reader may still wait for input that never comes: the process ends it.
        orders.detach();
        ::ExitProcess(0);
    }
    return 0;
}

}  // namespace fake_shell

int main(int argc, char** argv) {
    return fake_shell::run(argc, argv);
}
