#include "platform/win32/callback_guard.h"

namespace guide::platform::win32 {

namespace {
// One user-interface thread per loop; the first exception wins, later ones are dropped.
thread_local std::exception_ptr pendingException;
}  // namespace

void keepPendingException(std::exception_ptr error) noexcept {
    if (!pendingException) {
        pendingException = std::move(error);
    }
}

void rethrowPending() {
    if (pendingException) {
        std::exception_ptr error = std::exchange(pendingException, nullptr);
        std::rethrow_exception(error);
    }
}

}  // namespace guide::platform::win32
