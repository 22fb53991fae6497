#include "examples/host/sample_host.h"

#include <shellapi.h>

#include <algorithm>

#include "platform/win32/backend.h"

namespace guide::examples {

namespace {

constexpr const char* kFormClass = "TSampleForm1";
constexpr const char* kPanelClass = "TSamplePanel";
constexpr const char* kGuideFile = "Guide\\SampleHost.xml";
constexpr const char* kHistoryFile = "Guide\\SampleHost.His";

// OnOpenWeb is a plain function: it finds its host by the navigation object that calls it.
std::vector<TSampleHost*>& liveHosts() {
    static std::vector<TSampleHost*> hosts;
    return hosts;
}

void registerClass(const char* name, WNDPROC proc) {
    WNDCLASSA wc{};
    if (::GetClassInfoA(::GetModuleHandleA(nullptr), name, &wc)) {
        return;
    }
    wc.lpfnWndProc = proc;
    wc.hInstance = ::GetModuleHandleA(nullptr);
    wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = name;
    ::RegisterClassA(&wc);
}

HMENU createMenuBar() {
    HMENU guide = ::CreatePopupMenu();
    ::AppendMenuA(guide, MF_STRING, command::kShowTour, "&Show the tour");
    ::AppendMenuA(guide, MF_STRING, command::kResetTour, "&Reset the tour");
    ::AppendMenuA(guide, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuA(guide, MF_STRING, command::kExit, "E&xit");
    HMENU bar = ::CreateMenu();
    ::AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(guide), "&Guide");
    return bar;
}

HWND createChild(const char* className, const char* text, DWORD style, int x, int y, int width,
                 int height, HWND parent) {
    HWND window = ::CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, x, y, width,
                                    height, parent, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    ::SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)),
                   TRUE);
    return window;
}

std::string programFolder() {
    char path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path, length);
    return folder.substr(0, folder.rfind('\\') + 1);
}

// A guide names web pages; anything else (a program, a file) is not opened from it.
bool isWebAddress(const std::string& url) {
    return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

void openInBrowser(const std::string& url) {
    if (isWebAddress(url)) {
        ::ShellExecuteA(nullptr, "open", url.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    }
}

}  // namespace

TSampleHost::TSampleHost(platform::IPlatform& platform)
    : platform_(platform), webOpener_(openInBrowser) {
    registerClass(kFormClass, formProc);
    registerClass(kPanelClass, panelProc);
    form_.reset(::CreateWindowExA(0, kFormClass, "Vorn Guide sample host", WS_OVERLAPPEDWINDOW, 120,
                                  120, 480, 380, nullptr, createMenuBar(),
                                  ::GetModuleHandleA(nullptr), this));
    createControls();
    nameControls();
    navigation_ = std::make_unique<navigation::TFunNavigation>(platform_);
    navigation_->setOnButtonClick([this](navigation::TFunNavigation&, const std::string& action,
                                         const std::string& caption,
                                         std::string&) { onGuideButton(action, caption); });
    navigation_->setOnOpenWeb(openWeb);
    listenToTheTour();
    liveHosts().push_back(this);
}

// The lifecycle comes through the navigation object's second interface; the host only logs it.
void TSampleHost::listenToTheTour() {
    void* events = nullptr;
    if (navigation_->queryInterface(navigation::IID_IFunNavigationEvents, &events) !=
        navigation::S_OK_RESULT) {
        return;
    }
    auto& lifecycle = *static_cast<navigation::IFunNavigationEvents*>(events);
    lifecycle.setOnStepShown([this](navigation::TFunNavigation&, std::string id, std::int32_t step,
                                    std::int32_t steps) {
        logTour("step " + id + " shown, " + std::to_string(step) + " of " + std::to_string(steps));
    });
    lifecycle.setOnGuideEnded(
        [this](navigation::TFunNavigation&, navigation::TGuideEndReason reason, std::string text) {
            logTour(std::string("tour ended: ") + navigation::guideEndReasonName(reason) +
                    (text.empty() ? "" : " (" + text + ")"));
        });
}

void TSampleHost::logTour(const std::string& line) {
    tourLog_.push_back(line);
    platform_.system().debugOutput("SampleHost: " + line);
}

TSampleHost::~TSampleHost() {
    std::erase(liveHosts(), this);
    // The overlay goes before Form1, which owns its window, and Form1 goes while the rest of the
    // host its procedure reaches is still there.
    navigation_.reset();
    form_.reset();
}

void TSampleHost::createControls() {
    panel_ = createChild(kPanelClass, "", WS_CLIPCHILDREN, 12, 12, 440, 290, form_.get());
    button_ = createChild("BUTTON", "Add a line", BS_PUSHBUTTON, 16, 16, 110, 28, panel_);
    edit_ = createChild("EDIT", "Type here", WS_BORDER | ES_AUTOHSCROLL, 140, 18, 200, 24, panel_);
    list_ = createChild("LISTBOX", "", WS_BORDER | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 16, 60, 408,
                        210, panel_);
}

// Native windows carry no component names; the guide's FindPath items are these.
void TSampleHost::nameControls() {
    const std::pair<HWND, const char*> names[] = {
        {form_.get(), "Form1"}, {panel_, "Panel1"},  {button_, "Button1"},
        {edit_, "Edit1"},       {list_, "ListBox1"},
    };
    for (const auto& [window, name] : names) {
        platform::win32::setControlName(platform_, reinterpret_cast<platform::WindowHandle>(window),
                                        name);
    }
}

void TSampleHost::show(int showCommand) {
    ::ShowWindow(form_.get(), showCommand);
    ::UpdateWindow(form_.get());
}

platform::IHostForm* TSampleHost::hostForm() const {
    const auto handle = reinterpret_cast<platform::WindowHandle>(form_.get());
    for (platform::IHostForm* form : platform_.screen().forms()) {
        if (form->nativeWindow() == handle) {
            return form;
        }
    }
    return nullptr;
}

bool TSampleHost::showTour() {
    if (navigation_->isRunning()) {
        return true;
    }
    if (!navigation_->parseConfig("", kGuideFile)) {
        lastError_ = navigation_->getLastError();
        return false;
    }
    try {
        navigation_->startOnForm(hostForm());
    } catch (const std::exception& error) {
        lastError_ = error.what();
        return false;
    }
    lastError_ = navigation_->getLastError();
    return navigation_->isRunning();
}

void TSampleHost::resetTour() {
    ::DeleteFileA(historyFile().c_str());
}

std::string TSampleHost::historyFile() const {
    return programFolder() + kHistoryFile;
}

void TSampleHost::onGuideButton(const std::string& action, const std::string& /*caption*/) {
    if (action == kSayHelloAction) {
        addLine("Hello from the guide");
    }
}

void TSampleHost::openWeb(navigation::TFunNavigation* sender, const std::string& url,
                          std::string& /*text*/) {
    for (TSampleHost* host : liveHosts()) {
        if (host->navigation_.get() == sender && host->webOpener_) {
            host->webOpener_(url);
        }
    }
}

void TSampleHost::addLine(const std::string& line) {
    ::SendMessageA(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
}

std::vector<std::string> TSampleHost::listLines() const {
    std::vector<std::string> lines;
    const LRESULT count = ::SendMessageA(list_, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        std::string line(static_cast<std::size_t>(::SendMessageA(list_, LB_GETTEXTLEN, i, 0)),
                         '\0');
        ::SendMessageA(list_, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line.data()));
        lines.push_back(line);
    }
    return lines;
}

LRESULT TSampleHost::onFormMessage(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_COMMAND:
            if (reinterpret_cast<HWND>(lParam) == button_ && HIWORD(wParam) == BN_CLICKED) {
                addLine("Button1 pressed");
            } else if (lParam == 0 && LOWORD(wParam) == command::kShowTour) {
                if (!showTour()) {
                    addLine("The tour has nothing to show: " + lastError_);
                }
            } else if (lParam == 0 && LOWORD(wParam) == command::kResetTour) {
                resetTour();
            } else if (lParam == 0 && LOWORD(wParam) == command::kExit) {
                ::PostMessageA(window, WM_CLOSE, 0, 0);
            }
            return 0;
        case WM_CLOSE:
            // The host's destructor destroys Form1; closing only hides it and ends the program.
            ::ShowWindow(window, SW_HIDE);
            if (onClosed_) {
                onClosed_();
            }
            return 0;
        default:
            return ::DefWindowProcA(window, msg, wParam, lParam);
    }
}

LRESULT CALLBACK TSampleHost::formProc(HWND window, UINT msg, WPARAM wParam,
                                       LPARAM lParam) noexcept {
    if (msg == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
        ::SetWindowLongPtrA(window, GWLP_USERDATA,
                            reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* host = reinterpret_cast<TSampleHost*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    if (host == nullptr) {
        return ::DefWindowProcA(window, msg, wParam, lParam);
    }
    try {
        return host->onFormMessage(window, msg, wParam, lParam);
    } catch (...) {
        // Nothing may unwind through the system's frames.
        return 0;
    }
}

// Panel1 hands what its controls report to Form1, as a panel of a form library does.
LRESULT CALLBACK TSampleHost::panelProc(HWND window, UINT msg, WPARAM wParam,
                                        LPARAM lParam) noexcept {
    if (msg == WM_COMMAND) {
        return ::SendMessageA(::GetParent(window), msg, wParam, lParam);
    }
    return ::DefWindowProcA(window, msg, wParam, lParam);
}

}  // namespace guide::examples
