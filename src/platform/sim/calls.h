// The call log of the simulated desktop: every operation the program asks of the platform,
// with its arguments, in the order it was asked.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace guide::platform::sim {

// A handle, an address or a size as the log keeps it.
constexpr std::int64_t n(std::uint64_t value) {
    return static_cast<std::int64_t>(value);
}

struct SimCall {
    std::string name;                // "windows.setExStyle", "timers.createTimer", ...
    std::vector<std::int64_t> args;  // numbers in argument order (handles, styles, sizes)
    std::string text;                // the string argument, when there is one
    std::string str() const;
    friend bool operator==(const SimCall&, const SimCall&) = default;
};

std::ostream& operator<<(std::ostream& out, const SimCall& call);

class SimCallLog {
  public:
    void record(std::string name, std::initializer_list<std::int64_t> args = {},
                std::string text = {});
    const std::vector<SimCall>& all() const { return calls_; }
    // The calls whose name is exactly name, in order.
    std::vector<SimCall> named(std::string_view name) const;
    std::size_t count(std::string_view name) const;
    // The position of the first call named name at or after from, or -1.
    std::ptrdiff_t indexOf(std::string_view name, std::size_t from = 0) const;
    void clear() { calls_.clear(); }

  private:
    std::vector<SimCall> calls_;
};

}  // namespace guide::platform::sim
