#include <functional>

#include "desktop/list_view_search.h"
#include "desktop/sim_shell_fixture.h"

namespace guide::desktop::test {
namespace {

using platform::sim::makeProgmanDesktop;
using platform::sim::makeWorkerWDesktop;
using platform::sim::SimShell;

constexpr auto kNone = platform::kNoWindow;

// A shell layout and the window the search must return.
struct LayoutCase {
    const char* name;
    std::function<WindowHandle(SimShell&)> build;
    // The call that ends the search that finds it: which of the searches it was.
    const char* lastCall;
};

WindowHandle plainDesktop(SimShell& shell) {
    return makeProgmanDesktop(shell).listView;
}

// A first child of "Progman" with no children of its own hides the plain path; the view lies
// below the next child, of the given class.
WindowHandle viewAfterAStatic(SimShell& shell, const char* viewParentClass) {
    const auto process = shell.startProcess(true);
    const auto progman = shell.createWindow(process, "Progman", "Program Manager");
    shell.createWindow(process, "Static", "", progman);
    const auto defView = shell.createWindow(process, viewParentClass, "", progman);
    return shell.createListView(process, defView);
}

WindowHandle viewAfterAnotherChild(SimShell& shell) {
    return viewAfterAStatic(shell, "SHELLDLL_DefView");
}

// An untitled, childless "Progman" in front of the real one.
WindowHandle decoyProgmanInFront(SimShell& shell) {
    const auto desktop = makeProgmanDesktop(shell);
    shell.createWindow(desktop.process, "Progman", "");
    return desktop.listView;
}

// Classes padded with blanks match only once they are trimmed (and a first child with no
// children hides the plain path).
WindowHandle paddedClassNames(SimShell& shell) {
    return viewAfterAStatic(shell, " SHELLDLL_DefView\t");
}

// The view's "WorkerW" lies below a childless "Progman": the walk goes down to it.
WindowHandle workerBelowProgman(SimShell& shell) {
    const auto process = shell.startProcess(true);
    const auto worker = shell.createWindow(process, "WorkerW", "");
    const auto defView = shell.createWindow(process, "SHELLDLL_DefView", "", worker);
    const auto listView = shell.createListView(process, defView);
    shell.createWindow(process, "Progman", "Program Manager");
    return listView;
}

WindowHandle workerInFront(SimShell& shell) {
    return makeWorkerWDesktop(shell).listView;
}

// The first worker window holds something else; the enumeration goes on to the next.
WindowHandle secondWorker(SimShell& shell) {
    const auto desktop = makeWorkerWDesktop(shell);
    const auto empty = shell.createWindow(desktop.process, "WorkerW", "");
    shell.createWindow(desktop.process, "Static", "", empty);
    return desktop.listView;
}

// A "WorkerW" of that title, with no "Progman", holding a list view of that name.
WindowHandle loneWorker(SimShell& shell, const char* title, const char* viewName) {
    const auto process = shell.startProcess(true);
    const auto worker = shell.createWindow(process, "WorkerW", title);
    const auto defView = shell.createWindow(process, "SHELLDLL_DefView", "", worker);
    return shell.createListView(process, defView, viewName);
}

WindowHandle workerWithoutProgman(SimShell& shell) {
    return loneWorker(shell, "", "FolderView");
}

// Only untitled worker windows count, and only a view named "FolderView".
WindowHandle titledWorker(SimShell& shell) {
    loneWorker(shell, "Wallpaper", "FolderView");
    return kNone;
}

WindowHandle viewWithOtherName(SimShell& shell) {
    loneWorker(shell, "", "Items");
    return kNone;
}

WindowHandle noShell(SimShell&) {
    return kNone;
}

class DesktopListViewSearch : public SimShellTest,
                              public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(DesktopListViewSearch, FindsTheViewWithTheFirstSearchThatCan) {
    const WindowHandle expected = GetParam().build(shell);
    desktop.calls.clear();
    EXPECT_EQ(locator.findDesktopListView(), expected);
    EXPECT_EQ(locator.desktopListView(), expected);
    ASSERT_FALSE(desktop.calls.all().empty());
    const platform::sim::SimCall& last = desktop.calls.all().back();
    EXPECT_EQ(last.name + " " + last.text, GetParam().lastCall) << last;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, DesktopListViewSearch,
    ::testing::Values(
        LayoutCase{"PlainLayout", plainDesktop, "shell.relatedWindow "},
        LayoutCase{"ByClass", viewAfterAnotherChild, "shell.findWindowEx SysListView32|(any)"},
        LayoutCase{"WalkFromProgramManager", decoyProgmanInFront, "shell.className "},
        LayoutCase{"WalkTrimsClassNames", paddedClassNames, "shell.className "},
        LayoutCase{"WalkDownToWorker", workerBelowProgman, "shell.className "},
        LayoutCase{"WorkerInFront", workerInFront, "shell.findWindowEx SysListView32|FolderView"},
        LayoutCase{"SecondWorker", secondWorker, "shell.findWindowEx SysListView32|FolderView"},
        LayoutCase{"WorkerWithoutProgman", workerWithoutProgman,
                   "shell.findWindowEx SysListView32|FolderView"},
        LayoutCase{"TitledWorkerIsNotTheDesktop", titledWorker,
                   "shell.findWindowEx SysListView32|FolderView"},
        LayoutCase{"ViewOfAnotherName", viewWithOtherName,
                   "shell.findWindowEx SysListView32|FolderView"},
        LayoutCase{"NoShell", noShell, "shell.findWindowEx SysListView32|FolderView"}),
    [](const auto& info) { return std::string(info.param.name); });

class DesktopListViewSearchOrder : public SimShellTest {};

TEST_F(DesktopListViewSearchOrder, EachSearchRunsOnlyWhenTheOnesBeforeFoundNothing) {
    workerInFront(shell);
    searchDesktopListView(shell);
    std::vector<std::string> searches;
    for (const platform::sim::SimCall& call : desktop.calls.all()) {
        if (call.name == "shell.findWindow") {
            searches.push_back(call.text);
        }
    }
    EXPECT_EQ(searches, (std::vector<std::string>{"progman|(any)", "Progman|(any)",
                                                  "Progman|Program Manager"}));
    EXPECT_EQ(desktop.calls.named("shell.findWindowEx").front().text, "SHELLDLL_DefView|(any)");
}

class WalkDesktopWindows : public SimShellTest {
  protected:
    const platform::ProcessId process = shell.startProcess(true);
};

// The walk's start: a "WorkerW" must match exactly, and only one with a child stops it.
TEST_F(WalkDesktopWindows, StopsOnlyAtAWorkerWithAChild) {
    const auto worker = shell.createWindow(process, "WorkerW", "");
    const auto defView = shell.createWindow(process, "SHELLDLL_DefView", "", worker);
    const auto listView = shell.createListView(process, defView);
    const auto padded = shell.createWindow(process, "WorkerW ", "");
    shell.createWindow(process, "Static", "", padded);
    shell.createWindow(process, "WorkerW", "");
    shell.createWindow(process, "Progman", "Program Manager");
    EXPECT_EQ(walkDesktopWindows(shell), listView);
}

TEST_F(WalkDesktopWindows, EndsWithNothingWhenTheTreeRunsOut) {
    const auto progman = shell.createWindow(process, "Progman", "Program Manager");
    const auto defView = shell.createWindow(process, "SHELLDLL_DefView", "", progman);
    shell.createWindow(process, "Static", "", defView);
    EXPECT_EQ(walkDesktopWindows(shell), kNone);
    shell.endProcess(process);
    EXPECT_EQ(walkDesktopWindows(shell), kNone);
}

class CachedListView : public SimShellTest {};

TEST_F(CachedListView, IsKeptWhileItsWindowLivesAndDroppedWhenItDies) {
    const auto first = makeProgmanDesktop(shell);
    ASSERT_EQ(locator.findDesktopListView(), first.listView);

    // A live handle, even of a disabled window, is reused without a search.
    shell.setEnabled(first.listView, false);
    const auto other = makeWorkerWDesktop(shell);
    desktop.calls.clear();
    EXPECT_EQ(locator.findDesktopListView(), first.listView);
    EXPECT_EQ(desktop.calls.count("shell.findWindow"), 0u);

    // The shell restarts: the old view is gone and the new one is found.
    shell.endProcess(first.process);
    shell.endProcess(other.process);
    const auto restarted = makeProgmanDesktop(shell);
    EXPECT_EQ(locator.findDesktopListView(), restarted.listView);

    // Nothing found is cached as 0 too, and the next call searches again.
    shell.endProcess(restarted.process);
    EXPECT_EQ(locator.findDesktopListView(), kNone);
    EXPECT_EQ(locator.desktopListView(), kNone);
    const auto again = makeProgmanDesktop(shell);
    EXPECT_EQ(locator.findDesktopListView(), again.listView);

    locator.forgetDesktopListView();
    EXPECT_EQ(locator.desktopListView(), kNone);
}

}  // namespace
}  // namespace guide::desktop::test
