// Where the Windows tests find what the build put beside them: the folder of the running test
// program.
#pragma once

#include <windows.h>

#include <string>

namespace guide::test {

// The folder of the running program, ending with its separator.
inline std::string programFolder() {
    char path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    const std::string program(path, length);
    return program.substr(0, program.find_last_of("\\/") + 1);
}

}  // namespace guide::test
