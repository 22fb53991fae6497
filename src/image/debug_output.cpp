/*
 * Lines go to one process-wide sink, built on first use inside sink(), while it holds a callable;
 * otherwise debugOutput falls through to the platform's own output.
 */
#include "image/debug_output.h"

#include <cstdio>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#endif

namespace guide::image {
namespace {
DebugSink& sink() {
    static DebugSink current;
    return current;
}
}  // namespace

void setDebugSink(DebugSink next) {
    sink() = std::move(next);
}

void debugOutput(const std::string& text) {
    if (sink()) {
        sink()(text);
        return;
    }
#ifdef _WIN32
    OutputDebugStringA(text.c_str());
#else
    std::fprintf(stderr, "%s\n", text.c_str());
#endif
}

}  // namespace guide::image
