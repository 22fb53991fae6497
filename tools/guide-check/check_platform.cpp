#include "check_platform.h"

#include "native_backend.h"

namespace guide::check {

TCheckServices::TCheckServices(const std::string& historyOverride)
    : native_(std::make_unique<tools::TNativeServices>()) {
    files_ = &native_->files();
    system_ = &native_->system();
    readOnly_ = std::make_unique<TReadOnlyProfiles>(native_->profiles(), historyOverride);
    fonts_ = &native_->fontFamilies();
}

TCheckServices::~TCheckServices() = default;

std::string TCheckServices::engineName(const std::string& systemName) {
    return tools::TNativeServices::engineName(systemName);
}

std::string TCheckServices::systemName(const std::string& engineName) {
    return tools::TNativeServices::systemName(engineName);
}

}  // namespace guide::check
