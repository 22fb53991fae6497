#include "preview_options.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "image/gfx.h"

namespace guide::preview {

namespace {

// A whole decimal number that fits 32 bits, with an optional minus sign and nothing around it.
std::optional<std::int32_t> parseInt(std::string_view text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    if (text.empty() || text.front() == '+') {
        return std::nullopt;
    }
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || at != end) {
        return std::nullopt;
    }
    return value;
}

// The text split at every separator; an empty piece stays a piece.
std::vector<std::string_view> splitAt(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t at = text.find(separator, begin);
        pieces.push_back(text.substr(begin, at == std::string_view::npos ? at : at - begin));
        if (at == std::string_view::npos) {
            return pieces;
        }
        begin = at + 1;
    }
}

// NAME=X,Y,W,H: the rectangle holds no "=", so a name may.
std::optional<std::pair<std::string, platform::Box>> parseNamedRect(const std::string& text) {
    const std::size_t at = text.rfind('=');
    if (at == std::string::npos || at == 0) {
        return std::nullopt;
    }
    const std::optional<platform::Box> rect = parseScreenRect(text.substr(at + 1));
    if (!rect) {
        return std::nullopt;
    }
    return std::pair(text.substr(0, at), *rect);
}

class TArguments {
  public:
    explicit TArguments(const std::vector<std::string>& args) : Args(args) {}
    bool done() const { return At >= Args.size(); }
    const std::string& take() { return Args[At++]; }
    // The value after an option, or none when the arguments end.
    const std::string* value() { return done() ? nullptr : &Args[At++]; }

  private:
    const std::vector<std::string>& Args;
    std::size_t At = 0;
};

bool fail(std::string& error, const std::string& text) {
    error = text;
    return false;
}

bool takeOnce(std::string& error, const std::string& option, const std::string* value,
              std::string& into) {
    if (!value) {
        return fail(error, option + " needs a value");
    }
    if (!into.empty()) {
        return fail(error, option + " is given twice");
    }
    if (value->empty()) {
        return fail(error, option + " needs a value that is not empty");
    }
    into = *value;
    return true;
}

bool parseOption(const std::string& option, TArguments& args, TPreviewOptions& options,
                 std::string& error) {
    if (option == "--out") {
        return takeOnce(error, option, args.value(), options.OutDir);
    }
    if (option == "--background") {
        return takeOnce(error, option, args.value(), options.Background);
    }
    if (option == "--controls") {
        return takeOnce(error, option, args.value(), options.ControlsFile);
    }
    if (option == "--sheet") {
        return takeOnce(error, option, args.value(), options.Sheet);
    }
    const std::string* value = args.value();
    if (!value) {
        return fail(error, option + " needs a value");
    }
    if (option == "--size") {
        if (options.Size) {
            return fail(error, "--size is given twice");
        }
        options.Size = parseScreenSize(*value);
        return options.Size ? true
                            : fail(error, "--size wants WxH, for instance 1920x1080, not \"" +
                                              *value + "\"");
    }
    if (option == "--dpi") {
        const std::optional<std::int32_t> dpi = parseInt(*value);
        if (!dpi || *dpi < 96 || *dpi > 480) {
            return fail(error, "--dpi wants a whole number from 96 to 480, not \"" + *value + "\"");
        }
        options.Dpi = *dpi;
        return true;
    }
    if (option == "--target") {
        if (options.Target) {
            return fail(error, "--target is given twice");
        }
        options.Target = parseScreenRect(*value);
        return options.Target ? true
                              : fail(error, "--target wants X,Y,W,H with W and H above 0, not \"" +
                                                *value + "\"");
    }
    if (option == "--control") {
        const auto control = parseNamedRect(*value);
        if (!control) {
            return fail(
                error, "--control wants PATH=X,Y,W,H with W and H above 0, not \"" + *value + "\"");
        }
        options.Controls.push_back(TControlPlacement{control->first, control->second});
        return true;
    }
    const auto icon = parseNamedRect(*value);
    if (!icon) {
        return fail(error,
                    "--icon wants CAPTION=X,Y,W,H with W and H above 0, not \"" + *value + "\"");
    }
    options.Icons.push_back(TIconPlacement{icon->first, icon->second});
    return true;
}

}  // namespace

std::optional<TScreenSize> parseScreenSize(const std::string& text) {
    const std::vector<std::string_view> sides = splitAt(text, 'x');
    if (sides.size() != 2) {
        return std::nullopt;
    }
    const std::optional<std::int32_t> width = parseInt(sides[0]);
    const std::optional<std::int32_t> height = parseInt(sides[1]);
    if (!width || !height || *width <= 0 || *height <= 0 ||
        !image::gfx::sizeAllowed(*width, *height)) {
        return std::nullopt;
    }
    return TScreenSize{*width, *height};
}

std::optional<platform::Box> parseScreenRect(const std::string& text) {
    const std::vector<std::string_view> parts = splitAt(text, ',');
    if (parts.size() != 4) {
        return std::nullopt;
    }
    std::int32_t values[4] = {};
    for (std::size_t i = 0; i < 4; ++i) {
        const std::optional<std::int32_t> value = parseInt(parts[i]);
        if (!value) {
            return std::nullopt;
        }
        values[i] = *value;
    }
    if (values[2] <= 0 || values[3] <= 0) {
        return std::nullopt;
    }
    return platform::Box{values[0], values[1], values[2], values[3]};
}

bool parsePreviewOptions(const std::vector<std::string>& args, TPreviewOptions& options,
                         std::string& error) {
    static const std::vector<std::string> kOptions = {"--out",     "--background", "--size",
                                                      "--dpi",     "--target",     "--icon",
                                                      "--control", "--controls",   "--sheet"};
    TArguments list(args);
    while (!list.done()) {
        const std::string& arg = list.take();
        if (arg == "--help" || arg == "-h") {
            options.Help = true;
            return true;
        }
        if (std::find(kOptions.begin(), kOptions.end(), arg) != kOptions.end()) {
            if (!parseOption(arg, list, options, error)) {
                return false;
            }
        } else if (arg.starts_with("-")) {
            return fail(error, "unknown option " + arg);
        } else if (!options.Guide.empty()) {
            return fail(error, "one guide at a time: " + arg + " is a second one");
        } else {
            options.Guide = arg;
        }
    }
    if (options.Guide.empty()) {
        return fail(error, "which guide? Give the guide file first");
    }
    if (options.OutDir.empty()) {
        return fail(error, "--out DIR is needed: the folder the pictures go to");
    }
    return true;
}

}  // namespace guide::preview
