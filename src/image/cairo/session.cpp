#include "image/gfx.h"

namespace guide::image::gfx {

// Cairo and Pango keep no session that a library must end before it is unloaded.
void endSessionWhenIdle() {}

}  // namespace guide::image::gfx
