// Text for a debugger: OutputDebugStringA on Windows, standard error elsewhere. Tests may catch
// the lines with a sink of their own.
#pragma once

#include <functional>
#include <string>

namespace guide::image {

void debugOutput(const std::string& text);

// Replaces where the lines go; an empty function restores the platform's own output.
using DebugSink = std::function<void(const std::string&)>;
void setDebugSink(DebugSink sink);

}  // namespace guide::image
