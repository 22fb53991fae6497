#include "capi/c_events.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "capi/c_text.h"

namespace guide::capi {

navigation::TButtonClickEvent clickEvent(IVornGuide* sender, VornGuideButtonClick handler,
                                         void* context) {
    if (handler == nullptr) {
        return {};
    }
    // The engine's Text in/out has no place in the C event.
    return [sender, handler, context](navigation::TFunNavigation&, const std::string& action,
                                      const std::string& caption, std::string&) {
        handler(context, sender, action.c_str(), caption.c_str());
    };
}

navigation::TButtonShowEvent showEvent(VornGuideButtonShow handler, void* context) {
    if (handler == nullptr) {
        return {};
    }
    return [handler, context](const std::string& action, std::string& caption) {
        std::vector<char> room(std::max(caption.size() + 1, kCaptionRoom), '\0');
        copyOut(caption, room.data(), static_cast<std::int32_t>(room.size()));
        const BOOL shown =
            handler(context, action.c_str(), room.data(), static_cast<std::int32_t>(room.size()));
        // A handler that fills the whole buffer leaves no terminator: the buffer ends it.
        caption.assign(room.data(), ::strnlen(room.data(), room.size()));
        return shown != FALSE;
    };
}

}  // namespace guide::capi
