#include "desktop/sim_shell_fixture.h"

namespace guide::desktop::test {
namespace {

using platform::sim::makeProgmanDesktop;

class IconLookup : public SimShellTest {
  protected:
    void SetUp() override {
        shell.items(view) = icons({"Recycle Bin", "Computer", "Network", "Readme.txt"});
    }

    // The lookup as the tracking tick makes it, with the messages it sent.
    bool lookUp(const std::string& caption, Rect& rect) {
        const std::size_t before = messagesSent();
        const bool found = locator.getDesktopIconRect(view, caption, rect);
        sent = messagesSent() - before;
        return found;
    }

    std::vector<std::uint32_t> messageCodes() const {
        std::vector<std::uint32_t> codes;
        for (const auto& call : desktop.calls.named("shell.sendMessage")) {
            codes.push_back(static_cast<std::uint32_t>(call.args[1]));
        }
        return codes;
    }

    WindowHandle view = makeProgmanDesktop(shell).listView;
    std::size_t sent = 0;
};

TEST_F(IconLookup, AScanFindsTheIconAndTheCachedIndexMakesItThreeMessages) {
    Rect rect;
    ASSERT_TRUE(lookUp("Network", rect));
    EXPECT_EQ(rect, iconBounds(2));
    EXPECT_EQ(sent, 1u + 3u + 1u);  // count, three texts, the rectangle
    EXPECT_EQ(state.IconCache.IconCacheCount, 4);
    EXPECT_EQ(state.IconCache.IconCacheIndex, 2);

    desktop.calls.clear();
    shell.items(view)[2].bounds = Rect{400, 300, 475, 370};  // the user moved it
    ASSERT_TRUE(lookUp("Network", rect));
    EXPECT_EQ(rect, (Rect{400, 300, 475, 370}));
    EXPECT_EQ(messageCodes(), (std::vector<std::uint32_t>{0x1004, 0x102D, 0x100E}));
    EXPECT_EQ(desktop.calls.count("shell.allocate"), 3u);
}

TEST_F(IconLookup, ARenameIsCaughtByCheckingTheCachedText) {
    Rect rect;
    ASSERT_TRUE(lookUp("Network", rect));
    // Same count, other order: the cached item now has another caption, the scan finds it again.
    std::swap(shell.items(view)[0].caption, shell.items(view)[2].caption);
    ASSERT_TRUE(lookUp("Network", rect));
    EXPECT_EQ(rect, iconBounds(0));
    EXPECT_EQ(sent, 1u + 1u + 1u + 1u);  // count, the stale cached text, the scan's first, rect
    EXPECT_EQ(state.IconCache.IconCacheIndex, 0);

    // Renamed away: nothing found, rect zero, the cache as it was.
    shell.items(view)[0].caption = "Network Places";
    rect = Rect{1, 2, 3, 4};
    EXPECT_FALSE(lookUp("Network", rect));
    EXPECT_EQ(rect, Rect{});
    EXPECT_EQ(sent, 1u + 1u + 4u);
    EXPECT_EQ(state.IconCache.IconCacheCount, 4);
    EXPECT_EQ(state.IconCache.IconCacheIndex, 0);
}

TEST_F(IconLookup, AnotherCountForcesAScan) {
    Rect rect;
    ASSERT_TRUE(lookUp("Readme.txt", rect));
    shell.items(view).insert(shell.items(view).begin(), {"New Folder", Rect{}});
    ASSERT_TRUE(lookUp("Readme.txt", rect));
    EXPECT_EQ(rect, iconBounds(3));
    EXPECT_EQ(sent, 1u + 5u + 1u);
    EXPECT_EQ(state.IconCache.IconCacheCount, 5);
    EXPECT_EQ(state.IconCache.IconCacheIndex, 4);
}

TEST_F(IconLookup, TwoIconsWithOneCaptionKeepTheCachedOne) {
    Rect rect;
    // A scan takes the lower index.
    shell.items(view)[3].caption = "Computer";
    ASSERT_TRUE(lookUp("Computer", rect));
    EXPECT_EQ(rect, iconBounds(1));

    // Once the cache points at the higher one it stays there while the count stays.
    shell.items(view)[1].caption = "My Computer";
    ASSERT_TRUE(lookUp("Computer", rect));
    EXPECT_EQ(rect, iconBounds(3));
    shell.items(view)[1].caption = "Computer";
    ASSERT_TRUE(lookUp("Computer", rect));
    EXPECT_EQ(rect, iconBounds(3));
    EXPECT_EQ(sent, 3u);
}

TEST_F(IconLookup, CaptionsCompareExactly) {
    shell.items(view).push_back({"回收站", iconBounds(4)});
    for (const char* other : {"network", "Network ", " Network", "Netw", ""}) {
        Rect rect;
        EXPECT_FALSE(lookUp(other, rect)) << '"' << other << '"';
    }
    Rect rect;
    EXPECT_TRUE(lookUp("回收站", rect));
    EXPECT_EQ(rect, iconBounds(4));
}

TEST_F(IconLookup, LongCaptionsAreCutToTheBuffer) {
    const std::string longCaption(600, 'x');
    shell.items(view)[0].caption = longCaption;
    Rect rect;
    EXPECT_FALSE(lookUp(longCaption, rect));
    EXPECT_TRUE(lookUp(longCaption.substr(0, 511), rect));
}

TEST_F(IconLookup, ANullViewIsRefusedWithoutTouchingTheRectangle) {
    Rect rect{1, 2, 3, 4};
    EXPECT_FALSE(locator.getDesktopIconRect(platform::kNoWindow, "Computer", rect));
    EXPECT_EQ(rect, (Rect{1, 2, 3, 4}));
    EXPECT_EQ(desktop.calls.count("shell.openProcess"), 0u);
}

TEST_F(IconLookup, AnEmptyDesktopFindsNothing) {
    shell.items(view).clear();
    Rect rect{1, 2, 3, 4};
    EXPECT_FALSE(lookUp("Computer", rect));
    EXPECT_EQ(rect, Rect{});
    EXPECT_EQ(sent, 1u);
}

// Each refusal of the shell process leaves nothing allocated and no handle open (the fixture
// checks), and the rectangle all zero.
TEST_F(IconLookup, ARefusingShellGivesNothingAndKeepsNothing) {
    auto& process = *shell.process(shell.windowProcessId(view));
    for (int allowed : {0, 1, 2}) {
        process.allocationsLeft = allowed;
        Rect rect{1, 2, 3, 4};
        EXPECT_FALSE(lookUp("Computer", rect)) << allowed;
        EXPECT_EQ(rect, Rect{});
        EXPECT_EQ(sent, 1u);  // the count, asked before any memory is placed
    }
    process.allocationsLeft = -1;
    process.refusesOpen = true;
    Rect rect{1, 2, 3, 4};
    EXPECT_FALSE(lookUp("Computer", rect));
    EXPECT_EQ(rect, Rect{});
    EXPECT_EQ(desktop.calls.count("shell.allocate"), 1u + 2u + 3u);
}

TEST_F(IconLookup, TheCachesAreSharedByBothReadersAndEveryLocator) {
    Rect rect;
    ASSERT_TRUE(locator.readIconRect64(view, "Network", rect));
    TDesktopIconLocator another(shell, state);
    const std::size_t before = messagesSent();
    ASSERT_TRUE(another.readIconRect64(view, "Network", rect));
    EXPECT_EQ(messagesSent() - before, 3u);
}

TEST_F(IconLookup, LocateIconFindsTheViewThenTheIcon) {
    Rect rect;
    ASSERT_TRUE(locator.locateIcon("Computer", rect));
    EXPECT_EQ(rect, iconBounds(1));
    EXPECT_EQ(locator.desktopListView(), view);
}

// The list view spans every monitor: its client area starts at the virtual screen's corner, left
// of or above the primary monitor when another one lies there.
TEST_F(IconLookup, LocateIconGivesTheIconWhereItIsOnScreen) {
    const platform::Point origins[] = {{0, 0}, {-1280, 0}, {0, -1024}, {-1600, -200}};
    for (const platform::Point origin : origins) {
        desktop.window(view)->rect = Rect{origin.x, origin.y, 1920, 1080};
        Rect rect;
        ASSERT_TRUE(locator.locateIcon("Computer", rect));
        const Rect client = iconBounds(1);
        EXPECT_EQ(rect, (Rect{client.left + origin.x, client.top + origin.y,
                              client.right + origin.x, client.bottom + origin.y}))
            << origin.x << "," << origin.y;
    }
}

// A hung shell answers nothing: the lookup gives up after the first unanswered message, so that
// the caller waits one timeout, and finds the icon again once the shell answers.
TEST_F(IconLookup, AHungShellIsNotFoundAfterOneTimeout) {
    auto& process = *shell.process(shell.windowProcessId(view));
    for (const char* caption : {"Network", "Readme.txt", "Missing"}) {
        process.hung = true;
        const std::uint64_t before = desktop.now();
        Rect rect{1, 2, 3, 4};
        EXPECT_FALSE(lookUp(caption, rect)) << caption;
        EXPECT_EQ(rect, Rect{});
        EXPECT_EQ(sent, 1u);
        EXPECT_EQ(desktop.now() - before, platform::kShellAnswerTimeoutMs);
        process.hung = false;
        EXPECT_EQ(lookUp(caption, rect), std::string(caption) != "Missing") << caption;
    }
}

TEST(DesktopWithIcons, IsFoundByTheLocatorWithEachIconWhereItWasPlaced) {
    platform::sim::SimDesktop desktop;
    platform::sim::SimShell shell(desktop);
    TLocatorState state;
    const std::vector<platform::sim::SimListItem> placed = {{"Recycle Bin", Rect{4, 4, 80, 90}},
                                                            {"Computer", Rect{4, 104, 80, 190}}};
    const auto made = platform::sim::makeDesktopWithIcons(shell, placed);
    TDesktopIconLocator locator(shell, state);
    EXPECT_EQ(locator.findDesktopListView(), made.listView);
    for (const auto& icon : placed) {
        Rect rect;
        ASSERT_TRUE(locator.locateIcon(icon.caption, rect)) << icon.caption;
        EXPECT_EQ(rect, icon.bounds) << icon.caption;
    }
    Rect rect;
    EXPECT_FALSE(locator.locateIcon("Network", rect));
}

}  // namespace
}  // namespace guide::desktop::test
