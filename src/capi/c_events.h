// The host's C events as the navigation object's events: each call goes to the host's function
// with its context, texts as the caller's buffers, the C interface's object as the sender.
#pragma once

#include "capi/vorn_guide.h"
#include "navigation/nav_events.h"

namespace guide::capi {

// Empty when handler is NULL.
navigation::TButtonClickEvent clickEvent(IVornGuide* sender, VornGuideButtonClick handler,
                                         void* context);
navigation::TButtonShowEvent showEvent(VornGuideButtonShow handler, void* context);

// The room a show filter gets for the caption it may change: the caption and its terminator, and
// never less than this.
inline constexpr std::size_t kCaptionRoom = 1024;

}  // namespace guide::capi
