// The services of Windows that need no desktop, for the Windows backend and for every program
// that needs only them.
//
// Implemented:
//  - files: attributes, reading, the atomic write (a file beside, then MoveFileEx), removing,
//    creating one folder.
//  - system: Sleep, GetModuleFileName, OutputDebugString, named mutexes (CreateMutex,
//    ERROR_ALREADY_EXISTS, ReleaseMutex).
//  - profile files (the system's profile functions) and font families (GDI enumeration).
//  - code pages (free functions of platform/codepage.h): MultiByteToWideChar and
//    WideCharToMultiByte, with GB18030 converted by our own tables (gb18030.cpp).
#pragma once

#include <memory>

#include "platform/files.h"
#include "platform/font_families.h"
#include "platform/profile.h"
#include "platform/system.h"

namespace guide::platform::win32 {

std::unique_ptr<IFiles> createFiles();
std::unique_ptr<ISystem> createSystem();
std::unique_ptr<IProfileFiles> createProfileFiles();
std::unique_ptr<IFontFamilies> createFontFamilies();

}  // namespace guide::platform::win32
