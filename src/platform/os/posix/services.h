// The Linux services of the platform layer that need no desktop.
//
// Implemented:
//  - files: names in Windows form are mapped when the file system is touched: every backslash
//    becomes a slash, and a name starting with "/" (or "\") is absolute; any other name is relative
//    to the working folder. Drive letters are not translated. The write is atomic: a file beside
//    the target, flushed, then renamed over it.
//  - system: sleep; the executable's path from /proc/self/exe, given in the Windows form the core
//    keeps (every slash a backslash, "\home\u\bin\tool"), so that the core's folder arithmetic
//    works and the file service maps it back; debugger output goes to stderr when the environment
//    variable GUIDE_DEBUG_OUTPUT is set to anything but "" or "0" when the service is made, and is
//    discarded otherwise; the named lock is a lock file (see PosixNamedLock in system.cpp).
//  - profile files: our INI store with Windows' semantics (platform/shared), written atomically.
//  - code pages (free functions of platform/codepage.h) through iconv; font families from
//    fontconfig.
//
// Not implemented here: the application object, timers, windows, forms and the host screen; a
// Linux desktop backend would bring them.
#pragma once

#include <memory>
#include <string>

#include "platform/files.h"
#include "platform/font_families.h"
#include "platform/profile.h"
#include "platform/system.h"

namespace guide::platform::posix {

std::unique_ptr<IFiles> createFiles();
std::unique_ptr<ISystem> createSystem();
std::unique_ptr<IProfileFiles> createProfileFiles();
std::unique_ptr<IFontFamilies> createFontFamilies();

// A path of this file system in the Windows form the core keeps (toNativePath goes back).
std::string toWindowsPath(const std::string& posixPath);

// The folder that holds single-instance lock files: $XDG_RUNTIME_DIR when it names a folder,
// else /tmp.
std::string lockFolder();

}  // namespace guide::platform::posix
