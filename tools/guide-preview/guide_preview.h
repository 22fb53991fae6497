// guide-preview GUIDE.xml --out DIR [--background PNG] [--size WxH] [--target X,Y,W,H]
// [--icon CAPTION=X,Y,W,H ...]: loads the guide as the program would, for a user who has seen
// none of it, walks its steps as "next" does and writes one picture per step into DIR: the
// composed overlay over the desktop, as the user would see it. The desktop is the background
// picture, or a neutral one with the icons the guide names in a column.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace guide::preview {

// 0 when a picture was written for every step; 1 with a message on err for wrong arguments, a
// background that cannot be read, a guide that does not load or has no step to show, or a
// picture that cannot be written.
int runGuidePreview(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The picture's file name of the step at the 0-based position: "01-<StepID>.png", with the
// characters no file name may hold replaced by "_".
std::string pictureName(std::size_t position, std::size_t count, const std::string& stepId);

}  // namespace guide::preview
