// The services guide-check loads a guide with: the real files, fonts and profile files of this
// system, and history files that are only read. It needs no window, no timer and no desktop.
#pragma once

#include <memory>
#include <string>

#include "platform/files.h"
#include "platform/font_families.h"
#include "platform/profile.h"
#include "platform/system.h"

namespace guide::tools {
class TNativeServices;
}

namespace guide::check {

// Profile files that are read (from one chosen history file, when given) and never written: a
// check must not change the user's history. Skipped writes are counted.
class TReadOnlyProfiles final : public platform::IProfileFiles {
  public:
    TReadOnlyProfiles(platform::IProfileFiles& real, std::string historyOverride)
        : real_(real), override_(std::move(historyOverride)) {}
    bool writeString(const std::string&, const std::string&, const std::string&,
                     const std::string&) override {
        ++skippedWrites_;
        return true;
    }
    void forEachKeyName(const std::string& file, const std::string& section,
                        const NameVisitor& visit) const override {
        real_.forEachKeyName(pick(file), section, visit);
    }
    bool writeSection(const std::string&, const std::string&, const Entries&) override {
        ++skippedWrites_;
        return true;
    }
    int skippedWrites() const { return skippedWrites_; }
    const std::string& historyOverride() const { return override_; }

  private:
    const std::string& pick(const std::string& file) const {
        return override_.empty() ? file : override_;
    }
    platform::IProfileFiles& real_;
    std::string override_;
    int skippedWrites_ = 0;
};

class TCheckServices final {
  public:
    explicit TCheckServices(const std::string& historyOverride);
    ~TCheckServices();
    platform::ISystem& system() { return *system_; }
    platform::IFiles& files() { return *files_; }
    platform::IProfileFiles& profiles() { return *readOnly_; }
    platform::IFontFamilies& fontFamilies() { return *fonts_; }

    const TReadOnlyProfiles& readOnlyProfiles() const { return *readOnly_; }
    // A file name of this system in the Windows form the engine keeps.
    static std::string engineName(const std::string& systemName);
    // A file name the engine keeps, as this system writes it.
    static std::string systemName(const std::string& engineName);

  private:
    std::unique_ptr<tools::TNativeServices> native_;
    platform::IFiles* files_ = nullptr;
    platform::ISystem* system_ = nullptr;
    std::unique_ptr<TReadOnlyProfiles> readOnly_;
    platform::IFontFamilies* fonts_ = nullptr;
};

}  // namespace guide::check
