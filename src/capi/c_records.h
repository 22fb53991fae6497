// The C interface's records as the host interface's: held together with the font they point at,
// for the length of one call.
#pragma once

#include "capi/vorn_guide.h"
#include "navigation/f_FunctionNavInterface.h"

namespace guide::capi {

class TElementIn {
  public:
    // Raises TArgumentError for an alignment outside its values.
    explicit TElementIn(const VornGuideElementParams& params);
    TElementIn(const TElementIn&) = delete;
    TElementIn& operator=(const TElementIn&) = delete;
    const navigation::TElementParams& params() const { return Params; }

  private:
    platform::HostFont Font;
    navigation::TElementParams Params;
};

class TButtonIn {
  public:
    // sender is the object the button's OnClick names; raises TArgumentError for a container or
    // an alignment outside its values.
    TButtonIn(const VornGuideButtonParams& params, IVornGuide* sender);
    TButtonIn(const TButtonIn&) = delete;
    TButtonIn& operator=(const TButtonIn&) = delete;
    const navigation::TButtonParams& params() const { return Params; }

  private:
    platform::HostFont Font;
    navigation::TButtonParams Params;
};

navigation::TVerAlign verAlignIn(std::int32_t value);
navigation::THorAlign horAlignIn(std::int32_t value);

}  // namespace guide::capi
