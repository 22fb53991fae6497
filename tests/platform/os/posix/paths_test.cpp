#include <gtest/gtest.h>

#include "platform/os/posix/native_path.h"
#include "platform/os/posix/services.h"

namespace guide::platform::posix {
namespace {

struct PathCase {
    const char* windows;
    const char* posix;
};

TEST(PosixPaths, BackslashesBecomeSlashesAndLeadingSlashStaysAbsolute) {
    const PathCase cases[] = {
        {"Guide\\DesktopIco.xml", "Guide/DesktopIco.xml"},
        {"\\home\\user\\Guide\\Image\\button.png", "/home/user/Guide/Image/button.png"},
        {"/already/posix", "/already/posix"},
        {"/mixed\\form/name.txt", "/mixed/form/name.txt"},
        {"", ""},
        {"C:\\Program\\x.xml", "C:/Program/x.xml"},  // drive letters are not translated
    };
    for (const PathCase& c : cases) {
        EXPECT_EQ(toNativePath(c.windows), c.posix) << c.windows;
    }
}

TEST(PosixPaths, WindowsFormRoundTrips) {
    EXPECT_EQ(toWindowsPath("/usr/bin/tool"), "\\usr\\bin\\tool");
    EXPECT_EQ(toNativePath(toWindowsPath("/a/b c/d.xml")), "/a/b c/d.xml");
}

}  // namespace
}  // namespace guide::platform::posix
