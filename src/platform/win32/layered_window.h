// The layered update of this backend, and whether the program runs under Wine, which decides
// whether a layered window needs a region to let clicks through its transparent pixels.
#pragma once

#include <memory>

#include "platform/layered_window.h"

namespace guide::platform::win32 {

std::unique_ptr<ILayeredWindows> makeLayeredWindows();
// Looked up once: ntdll exports wine_get_version only under Wine.
bool runningUnderWine();

}  // namespace guide::platform::win32
