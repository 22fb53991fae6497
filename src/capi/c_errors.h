// What the C interface refuses before the navigation object sees it: a window that is none of
// this process, a missing record, an alignment outside its values. It answers E_INVALIDARG (or
// FALSE) with the message in getLastError.
#pragma once

#include <stdexcept>

namespace guide::capi {

class TArgumentError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

}  // namespace guide::capi

namespace guide::capi {

// VornGuideCreate on a thread other than the one the living objects belong to.
class TWrongThreadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace guide::capi
