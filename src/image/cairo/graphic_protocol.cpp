// The form library's bitmaps and the clipboard exist on Windows only.
#include "image/gdipimage.h"

namespace guide::image {
namespace {
// Throws on each call, and [[noreturn]] lets AssignToBitmap, which declares a result, end without
// a return statement.
[[noreturn]] void notHere(const char* what) {
    throw EImageError(std::string(what) + " is not available on this platform");
}
}  // namespace

void TGdipImage::LoadFromClipboardFormat(std::uint16_t, std::uintptr_t, std::uintptr_t) {
    notHere("loading from the clipboard");
}

// The three reference parameters keep the caller's values, because the throw comes before anything
// is written to them.
void TGdipImage::SaveToClipboardFormat(std::uint16_t&, std::uintptr_t&, std::uintptr_t&) {
    notHere("saving to the clipboard");
}

void TGdipImage::AssignBitmap(std::uintptr_t, std::uintptr_t) {
    notHere("assigning from a form-library bitmap");
}

std::uintptr_t TGdipImage::AssignToBitmap() {
    notHere("assigning to a form-library bitmap");
}

}  // namespace guide::image
