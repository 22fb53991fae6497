#include "report.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "image/ninepatch_check.h"
#include "native_backend.h"

namespace guide::tools {
namespace {

std::string parts(const char* label, const image::TNinePatchSizeArray& list) {
    std::string line = label;
    for (const auto& p : list) {
        line += " " + std::to_string(p.Start) + "-" + std::to_string(p.Stop) +
                (p.Stretch ? ":s" : ":f");
    }
    return line + "\n";
}

bool parseNumber(const std::string& text, int& value) {
    if (text.empty() || text.size() > 9 ||
        text.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    value = std::atoi(text.c_str());
    return true;
}

bool parseSize(const std::string& text, std::pair<int, int>& size) {
    auto x = text.find('x');
    return x != std::string::npos && parseNumber(text.substr(0, x), size.first) &&
           parseNumber(text.substr(x + 1), size.second);
}

// Keeps why the picture class refused a picture: its debugger line without the "[where]" prefix.
struct ReasonOfFailure final : platform::IDebugOutput {
    void debugOutput(const std::string& line) override {
        const std::size_t end = line.find(']');
        text = line.substr(end == std::string::npos ? 0 : end + 1);
    }
    std::string text;
};

}  // namespace

const char* const kNinePatchUsage =
    "usage: ninepatch FILE [--blocks N] [--size WxH] [--scale P] [--block K] [--out PNG]\n"
    "  how the overlay's picture class sees FILE: whether it is drawn as a nine-patch, its\n"
    "  size, its parts, its content area, and a \"fault:\" line for each thing that keeps it\n"
    "  from being a sound nine-patch (exit code 2 then)\n"
    "  --blocks N   FILE holds N states stacked from top to bottom (buttons: 3)\n"
    "  --size WxH   lay the parts out for this size instead of the picture's own\n"
    "  --scale P    draw the fixed parts at P % (150 at 150 % display scaling, 75 for a\n"
    "               high-density picture there), without --size at its own size at P %;\n"
    "               the parts are laid out on the size over the scale (10 to 800)\n"
    "  --block K    draw state K (from 1)\n"
    "  --out PNG    write what is drawn to PNG\n"
    "  --help       this text\n";

std::optional<NinePatchRequest> parseNinePatchArguments(int argc, const char* const* argv,
                                                        std::string& error) {
    NinePatchRequest request;
    for (int i = 0; i < argc; ++i) {
        std::string arg = argv[i];
        bool hasValue = i + 1 < argc;
        std::string value = hasValue ? argv[i + 1] : "";
        if (arg == "--blocks" || arg == "--size" || arg == "--block" || arg == "--out" ||
            arg == "--scale") {
            if (!hasValue) {
                error = arg + " needs a value";
                return std::nullopt;
            }
            ++i;
            int number = 0;
            std::pair<int, int> size;
            if (arg == "--out") {
                request.out = value;
            } else if (arg == "--size") {
                if (!parseSize(value, size)) {
                    error = "--size wants WxH, not " + value;
                    return std::nullopt;
                }
                request.size = size;
            } else if (!parseNumber(value, number) || (arg == "--blocks" && number > 255) ||
                       (arg == "--scale" && (number < 10 || number > 800))) {
                error = arg + " wants a number, not " + value;
                return std::nullopt;
            } else if (arg == "--scale") {
                request.scale = number;
            } else if (arg == "--blocks") {
                request.blocks = number;
            } else {
                request.block = number;
            }
        } else if (request.file.empty() && !arg.empty() && arg[0] != '-') {
            request.file = arg;
        } else {
            error = "unknown argument " + arg;
            return std::nullopt;
        }
    }
    if (request.file.empty()) {
        error = "no picture file given";
        return std::nullopt;
    }
    return request;
}

int runNinePatch(const NinePatchRequest& request, std::string& report) {
    ReasonOfFailure reason;
    TNativeServices native;
    image::TGdipImage picture(&reason, &native.files());
    if (!picture.LoadFromFile(request.file)) {
        report = "error " + reason.text + "\n";
        return 1;
    }
    picture.SetBlockCount(std::uint8_t(request.blocks));
    if (request.scale) {
        picture.SetPartScale(*request.scale / 100.0);
    }
    if (request.size) {
        picture.SetWidth(request.size->first);
        picture.SetHeight(request.size->second);
    } else if (request.scale) {
        // Its own size at the scale, rounded as the overlay rounds; one state of a strip.
        auto scaled = [&](std::int32_t length) { return (length * *request.scale + 50) / 100; };
        const std::int32_t blocks = std::max(request.blocks, 1);
        const std::int32_t height = picture.GetHeight() / blocks;
        picture.SetWidth(scaled(picture.GetWidth()));
        picture.SetHeight(scaled(height));
    }
    if (request.block) {
        picture.SelectBlock(*request.block);
    }
    image::gfx::Bitmap* image = picture.Image();
    platform::Rect content = picture.GetContentRect();
    std::ostringstream out;
    out << "ninepatch " << (picture.NinePatchDraw() ? 1 : 0) << "\n";
    out << "size " << picture.GetWidth() << "x" << picture.GetHeight() << "\n";
    if (request.scale) {
        out << "scale " << *request.scale << "%\n";
    }
    out << parts("src-x", picture.SrcXParts()) << parts("src-y", picture.SrcYParts())
        << parts("dst-x", picture.DstXParts()) << parts("dst-y", picture.DstYParts());
    out << "fixed " << picture.FixedWidth() << " " << picture.FixedHeight() << "\n";
    out << "content " << content.left << "," << content.top << "," << content.right << ","
        << content.bottom << "\n";
    if (image) {
        out << "image " << image->width() << "x" << image->height() << "\n";
    } else {
        out << "image none\n";
    }
    const std::vector<std::string> faults =
        picture.OriginImage() != nullptr
            ? image::ninePatchFaults(*picture.OriginImage(), {request.blocks, true})
            : std::vector<std::string>{};
    for (const std::string& fault : faults) {
        out << "fault: " << fault << "\n";
    }
    report = out.str();
    if (!request.out.empty()) {
        auto bytes = image ? image->encode(image::gfx::RawFormat::Png) : std::nullopt;
        std::ofstream file(request.out, std::ios::binary | std::ios::trunc);
        if (!bytes || !file.write(bytes->data(), std::streamsize(bytes->size()))) {
            report += "error cannot save " + request.out + "\n";
            return 1;
        }
    }
    return faults.empty() ? 0 : 2;
}

}  // namespace guide::tools
