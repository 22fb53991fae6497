// The platform guide-check runs on: the real files, fonts and profile files of this system, and
// history files that are only read. The overlay window it creates is never shown (on Linux it
// lives on the simulated desktop).
#pragma once

#include <memory>
#include <string>

#include "platform/platform.h"

namespace guide::check {

// Profile files that are read (from one chosen history file, when given) and never written: a
// check must not change the user's history. Skipped writes are counted.
class TReadOnlyProfiles final : public platform::IProfileFiles {
  public:
    TReadOnlyProfiles(platform::IProfileFiles& real, std::string historyOverride)
        : real_(real), override_(std::move(historyOverride)) {}
    std::string readString(const std::string& file, const std::string& section,
                           const std::string& key, const std::string& defaultValue) const override {
        return real_.readString(pick(file), section, key, defaultValue);
    }
    bool writeString(const std::string&, const std::string&, const std::string&,
                     const std::string&) override {
        ++skippedWrites_;
        return true;
    }
    std::vector<std::string> keyNames(const std::string& file,
                                      const std::string& section) const override {
        return real_.keyNames(pick(file), section);
    }
    std::vector<std::string> sectionNames(const std::string& file) const override {
        return real_.sectionNames(pick(file));
    }
    bool writeSection(const std::string&, const std::string&, const Entries&) override {
        ++skippedWrites_;
        return true;
    }
    bool eraseSection(const std::string&, const std::string&) override {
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

class TCheckPlatform final : public platform::IPlatform {
  public:
    explicit TCheckPlatform(const std::string& historyOverride);
    ~TCheckPlatform() override;
    platform::IApplication& application() override { return desktop_->application(); }
    platform::ITimers& timers() override { return desktop_->timers(); }
    platform::ISystem& system() override { return *system_; }
    platform::IFiles& files() override { return *files_; }
    platform::IProfileFiles& profiles() override { return *readOnly_; }
    platform::IFontFamilies& fontFamilies() override { return *fonts_; }
    platform::IWindows& windows() override { return desktop_->windows(); }
    platform::IForms& forms() override { return desktop_->forms(); }
    platform::IHostScreen& screen() override { return desktop_->screen(); }
    platform::IShell& shell() override { return desktop_->shell(); }

    const TReadOnlyProfiles& readOnlyProfiles() const { return *readOnly_; }
    // A file name of this system in the Windows form the engine keeps.
    static std::string engineName(const std::string& systemName);

  private:
    std::unique_ptr<platform::IPlatform> desktop_;
    std::unique_ptr<platform::IFiles> ownFiles_;
    std::unique_ptr<platform::ISystem> ownSystem_;
    platform::IFiles* files_ = nullptr;
    platform::ISystem* system_ = nullptr;
    std::unique_ptr<platform::IProfileFiles> profiles_;
    std::unique_ptr<TReadOnlyProfiles> readOnly_;
    std::unique_ptr<platform::IFontFamilies> fonts_;
};

}  // namespace guide::check
