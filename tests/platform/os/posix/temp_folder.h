// A scratch folder that also names its files in the Windows form the core keeps.
#pragma once

#include <string>

#include "platform/os/posix/services.h"
#include "support/scratch_folder.h"

namespace guide::test {

class TempFolder : public ScratchFolder {
  public:
    std::string windowsName(const std::string& relative) const {
        return platform::posix::toWindowsPath(path().string()) + "\\" + relative;
    }
};

}  // namespace guide::test
