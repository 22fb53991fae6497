// The shell primitives on the Windows API: FindWindowA/FindWindowExA, GetWindow, GetClassNameA,
// IsWindow/IsWindowEnabled, GetWindowThreadProcessId, OpenProcess(PROCESS_VM_OPERATION |
// PROCESS_VM_READ | PROCESS_VM_WRITE), VirtualAllocEx/VirtualFreeEx, Write/ReadProcessMemory,
// SendMessageA, and IsWow64Process / GetNativeSystemInfo looked up in KERNEL32.DLL at run time.
// Remote blocks and process handles are released by their owners.
#pragma once

#include <memory>

#include "platform/shell.h"

namespace guide::platform::win32 {

std::unique_ptr<IShell> createWin32Shell();

}  // namespace guide::platform::win32
