// Where the message text stands: its first shown line, how many lines it has and how many fit.
#pragma once

#include <cstdint>

namespace guide::navigation {

class TTextPaging {
  public:
    // The text must be laid out again before it is drawn.
    void invalidate() { TopLine = -1; }
    bool valid() const { return TopLine >= 0; }
    bool scrollable() const { return VisibleLineCount < LineCount; }

    std::int32_t TopLine = -1;  // -1: the text layout is invalid
    std::int32_t LineCount = 0;
    std::int32_t VisibleLineCount = 0;
};

}  // namespace guide::navigation
