#include <algorithm>
#include <sstream>

#include "platform/sim/calls.h"

namespace guide::platform::sim {

std::string SimCall::str() const {
    std::ostringstream out;
    out << name << "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        out << (i ? ", " : "") << "0x" << std::hex << args[i] << std::dec;
    }
    if (!text.empty()) {
        out << (args.empty() ? "" : ", ") << '"' << text << '"';
    }
    out << ")";
    return out.str();
}

std::ostream& operator<<(std::ostream& out, const SimCall& call) {
    return out << call.str();
}

void SimCallLog::record(std::string name, std::initializer_list<std::int64_t> args,
                        std::string text) {
    calls_.push_back(SimCall{std::move(name), std::vector<std::int64_t>(args), std::move(text)});
}

std::vector<SimCall> SimCallLog::named(std::string_view name) const {
    std::vector<SimCall> found;
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(found),
                 [&](const SimCall& call) { return call.name == name; });
    return found;
}

std::size_t SimCallLog::count(std::string_view name) const {
    return static_cast<std::size_t>(std::count_if(
        calls_.begin(), calls_.end(), [&](const SimCall& call) { return call.name == name; }));
}

std::ptrdiff_t SimCallLog::indexOf(std::string_view name, std::size_t from) const {
    for (std::size_t i = from; i < calls_.size(); ++i) {
        if (calls_[i].name == name) {
            return static_cast<std::ptrdiff_t>(i);
        }
    }
    return -1;
}

}  // namespace guide::platform::sim
