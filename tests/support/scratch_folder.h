// A fresh folder of its own under the system's temporary folder (on Linux and under Wine alike),
// removed with its content afterwards. Tests run in parallel processes, so the name is random.
#pragma once

#include <filesystem>
#include <fstream>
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
    // The name of a file of the folder, in this system's form.
    std::string pathOf(const std::string& leaf) const { return (path_ / leaf).string(); }
    // Writes the bytes to a file of the folder and gives its name.
    std::string write(const std::string& leaf, const std::string& bytes) const {
        std::ofstream(path_ / leaf, std::ios::binary) << bytes;
        return pathOf(leaf);
    }

  private:
    std::filesystem::path path_;
};

}  // namespace guide::test
