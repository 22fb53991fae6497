// Exceptions must never unwind through the system's frames of a window procedure or a timer
// callback. A callback of ours runs inside guarded(): an exception is kept and thrown again by the
// message loop of the application object once the system has returned (rethrowPending).
#pragma once

#include <exception>
#include <utility>

namespace guide::platform::win32 {

void keepPendingException(std::exception_ptr error) noexcept;
// Throws the exception a callback left, if any, and forgets it.
void rethrowPending();

template <typename Result, typename Callback>
Result guarded(Result fallback, Callback&& callback) noexcept {
    try {
        return std::forward<Callback>(callback)();
    } catch (...) {
        keepPendingException(std::current_exception());
        return fallback;
    }
}

}  // namespace guide::platform::win32
