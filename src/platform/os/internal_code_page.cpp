// The internal code page: the system's until a test or a tool replaces it, read once.
#include <atomic>

#include "platform/codepage.h"
#include "platform/os/system_code_page.h"

namespace guide::platform::codepage {
namespace {

std::atomic<CodePage>& internalSlot() {
    static std::atomic<CodePage> slot{systemCodePage()};
    return slot;
}

}  // namespace

CodePage internalCodePage() {
    return internalSlot().load();
}

void setInternalCodePage(CodePage codePage) {
    internalSlot().store(codePage);
}

}  // namespace guide::platform::codepage
