// Readable forms of the guide's records, for logs and test messages.
#include <ostream>

#include "navigation/guide/guide.h"

namespace guide::navigation {

std::ostream& operator<<(std::ostream& out, const TNavFont& v) {
    out << "{\"" << v.Name << "\", " << v.Size << ", 0x" << std::hex << v.Color << std::dec;
    if (v.Dpi != 96) {
        out << " at " << v.Dpi << " dpi";
    }
    return out << "}";
}

std::ostream& operator<<(std::ostream& out, const TParamsCfg& v) {
    return out << "{align " << int(v.VerAlign) << "/" << int(v.HorAlign) << ", at " << v.X << ","
               << v.Y << " size " << v.Width << "x" << v.Height << ", key 0x" << std::hex
               << v.KeyColor << std::dec << ", alpha " << int(v.AlphaBlend) << ", margins "
               << v.Margins << ", extend " << v.ExtendRect << ", font " << v.Font
               << (v.Visible ? ", visible}" : ", hidden}");
}

std::ostream& operator<<(std::ostream& out, const TContentCfg& v) {
    return out << "{mask \"" << v.MaskImage << "\" " << v.MaskParams << ", highlight \""
               << v.HighLightImage << "\" " << v.HighLightParams << ", pointer \"" << v.PointerImage
               << "\" " << v.PointerParams << ", message box \"" << v.MessageBoxImage
               << "\", title " << v.TitleParams << ", message " << v.MessageParams
               << ", scroll bar " << v.ScrollBarParams << ", progress \"" << v.ProgressFormat
               << "\" " << v.ProgressParams << "}";
}

std::ostream& operator<<(std::ostream& out, const TStepsCfg& v) {
    return out << "{step \"" << v.ID << "\" form \"" << v.FormID << "\" title \"" << v.Title
               << "\" show flag " << v.ShowFlag << ", face " << v.Face << "}";
}

std::ostream& operator<<(std::ostream& out, TStepFate fate) {
    static const char* const names[] = {"Kept",           "NoStep",      "WithoutId",
                                        "TargetNotFound", "ShownBefore", "NothingLeftToShow",
                                        "NotLoaded"};
    return out << names[static_cast<int>(fate)];
}

std::ostream& operator<<(std::ostream& out, const TStepOutcome& v) {
    return out << "{<" << v.ElementName << "> \"" << v.ID << "\" " << v.Fate << "}";
}

}  // namespace guide::navigation
