#include "platform/sim/font_families.h"

namespace guide::platform::sim {

// The families a plain Chinese Windows desktop has.
SimFontFamilies::SimFontFamilies()
    : families_{"宋体",
                "新宋体",
                "黑体",
                "微软雅黑",
                "Arial",
                "Tahoma",
                "Times New Roman",
                "Courier New",
                "Microsoft Sans Serif"} {}

}  // namespace guide::platform::sim
