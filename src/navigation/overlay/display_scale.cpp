/*
 * Builds scaled copies of a guide's values: a face is scaled block by block, and each block
 * through its lengths, edges and font. The input is never changed, so every view has to start from
 * the 96 DPI values; scaling a view again would enlarge it twice.
 */
#include "navigation/overlay/display_scale.h"

namespace guide::navigation {

platform::Rect TDisplayScale::edges(const platform::Rect& at96) const {
    // At 144 DPI the edges 1 and 4 become 2 and 6, a width of 4, though a length of 3 alone
    // becomes 5.
    return platform::Rect{length(at96.left), length(at96.top), length(at96.right),
                          length(at96.bottom)};
}

TNavFont TDisplayScale::font(const TNavFont& at96) const {
    TNavFont scaled = at96;
    scaled.Dpi = Dpi;
    return scaled;
}

TParamsCfg TDisplayScale::params(const TParamsCfg& at96) const {
    TParamsCfg scaled = at96;
    scaled.X = length(at96.X);
    scaled.Y = length(at96.Y);
    scaled.Width = length(at96.Width);
    scaled.Height = length(at96.Height);
    scaled.Margins = edges(at96.Margins);
    scaled.ExtendRect = edges(at96.ExtendRect);
    scaled.Font = font(at96.Font);
    return scaled;
}

TContentCfg TDisplayScale::face(const TContentCfg& at96) const {
    TContentCfg scaled = at96;
    // A parameter block missing from this list would keep its 96 DPI values in every view.
    for (TParamsCfg TContentCfg::*block :
         {&TContentCfg::MaskParams, &TContentCfg::HighLightParams, &TContentCfg::PointerParams,
          &TContentCfg::TitleParams, &TContentCfg::MessageParams, &TContentCfg::ScrollBarParams,
          &TContentCfg::ProgressParams}) {
        scaled.*block = params(at96.*block);
    }
    return scaled;
}

}  // namespace guide::navigation
