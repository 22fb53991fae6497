// A fresh folder of its own under the system's temporary folder (on Linux and under Wine alike),
// removed with its content afterwards. Tests run in parallel processes, so the name is random.
#pragma once

#include <filesystem>
#include <random>
#include <string>

namespace guide::test {

class ScratchFolder {
  public:
    ScratchFolder() {
        std::random_device random;
        for (;;) {
            path_ = std::filesystem::temp_directory_path() /
                    ("guide-test-" + std::to_string(random()) + std::to_string(random()));
            if (std::filesystem::create_directory(path_)) {
                break;
            }
        }
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace guide::test
