#include "guide_preview.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <set>

#include "contact_sheet.h"
#include "image/gfx.h"
#include "navigation/guide/control_tree.h"
#include "navigation/guide/guide.h"
#include "navigation/guide/guide_file_names.h"
#include "navigation/guide/named_pictures.h"
#include "neutral_desktop.h"
#include "preview_options.h"
#include "preview_services.h"
#include "step_stage.h"
#include "xml/xml.h"

namespace guide::preview {

namespace fs = std::filesystem;
namespace gfx = image::gfx;

namespace {

constexpr TScreenSize kDefaultScreen{1920, 1080};

class TFailure {
  public:
    explicit TFailure(std::ostream& err) : Err(err) {}
    int operator()(const std::string& text) const {
        Err << "guide-preview: " << text << "\n";
        return 1;
    }

  private:
    std::ostream& Err;
};

std::string nativeAbsolute(const std::string& name) {
    return fs::absolute(fs::path(name)).lexically_normal().make_preferred().string();
}

std::string folderWithSeparator(const std::string& folder) {
    std::string engine = TPreviewServices::engineName(folder);
    if (engine.empty() || engine.back() != '\\') {
        engine += '\\';
    }
    return engine;
}

// The program's folder, where the default pictures are: beside this tool, as the program has them
// beside itself and as guide-check takes them.
std::string programFolder(TPreviewServices& services) {
    return navigation::folderOf(services.system().executablePath());
}

// A note for every picture the guide names that is not found, and for every default picture of
// its faces that is missing: the program draws what it had before, or nothing, without a word.
void notePictures(TPreviewServices& services, const navigation::TGuide& guide,
                  const std::string& directory, std::ostream& out) {
    const std::optional<std::string> text = services.files().readFile(guide.configFile());
    xml::XmlDocumentPtr document;
    try {
        document = xml::XmlDocumentFromText(text.value_or(""));
    } catch (const std::exception&) {
        return;
    }
    std::set<std::string> noted;
    for (const navigation::TNamedPicture& picture : navigation::namedPictures(
             document->DocumentElement(), guide, services.files(), directory)) {
        if (picture.Found.empty()) {
            out << "note: "
                << picture.notFound(&TPreviewServices::systemName, directory, guide.appDir())
                << "\n";
            noted.insert(picture.UsedInstead);
        }
    }
    for (const auto& face : guide.faces()) {
        const navigation::TContentCfg& c = face->Content;
        for (const std::string* file :
             {&c.MaskImage, &c.HighLightImage, &c.PointerImage, &c.MessageBoxImage}) {
            if (!file->empty() && !services.files().fileExists(*file) &&
                noted.insert(*file).second) {
                out << "note: the picture " << TPreviewServices::systemName(*file)
                    << " is not found; the program draws nothing in its place\n";
            }
        }
    }
}

std::unique_ptr<gfx::Bitmap> readBackground(TPreviewServices& services, const std::string& name,
                                            std::string& error) {
    const std::optional<std::string> bytes =
        services.files().readFile(TPreviewServices::engineName(nativeAbsolute(name)));
    if (!bytes) {
        error = "the background picture " + name + " cannot be read";
        return nullptr;
    }
    gfx::DecodeResult decoded = gfx::Bitmap::decodeMemory(bytes->data(), bytes->size());
    if (!decoded.bitmap) {
        error = "the background " + name + " is no picture: " + decoded.error;
    }
    return std::move(decoded.bitmap);
}

// The background scaled over the whole screen, on black where it is see-through.
std::unique_ptr<gfx::Bitmap> scaledBackground(const gfx::Bitmap& picture, TScreenSize screen) {
    auto desktop = gfx::Bitmap::create(screen.Width, screen.Height);
    if (!desktop) {
        return nullptr;
    }
    if (auto pixels = desktop->editPixels()) {
        for (std::int32_t y = 0; y < pixels->height(); ++y) {
            std::fill_n(pixels->row(y), pixels->width(), 0xFF000000u);
        }
    }
    if (auto surface = gfx::Surface::onBitmap(*desktop)) {
        surface->drawImage(picture, gfx::Box{0, 0, screen.Width, screen.Height},
                           gfx::Box{0, 0, picture.width(), picture.height()});
    }
    return desktop;
}

// The captions of the desktop icons the steps point at, in step order.
std::vector<std::string> iconCaptions(const navigation::TGuide& guide) {
    std::vector<std::string> captions;
    for (const auto& step : guide.steps()) {
        if (!step->DesktopIcoNav.empty()) {
            captions.push_back(step->DesktopIcoNav);
        }
    }
    return captions;
}

void placeIcons(TPreviewServices& services, const std::vector<TIconPlacement>& icons) {
    std::vector<platform::sim::SimListItem> items;
    for (const TIconPlacement& icon : icons) {
        items.push_back({icon.Caption, platform::rectOf(icon.Rect)});
    }
    platform::sim::makeDesktopWithIcons(services.desktop().simShell(), std::move(items));
}

const char* whyLeftOut(navigation::TStepFate fate) {
    switch (fate) {
        case navigation::TStepFate::TargetNotFound:
            return "ShowFlag 2 and its control is not placed (give --target X,Y,W,H)";
        case navigation::TStepFate::ShownBefore:
            return "shown before";
        case navigation::TStepFate::NothingLeftToShow:
            return "shown every time, but nothing else is left to show";
        default:
            return "not loaded, the load failed";
    }
}

void listLeftOut(const navigation::TGuide& guide, std::ostream& out) {
    for (const navigation::TStepOutcome& outcome : guide.stepOutcomes()) {
        if (outcome.Fate == navigation::TStepFate::Kept ||
            outcome.Fate == navigation::TStepFate::NoStep ||
            outcome.Fate == navigation::TStepFate::WithoutId) {
            continue;
        }
        out << "left out: step " << outcome.ID << ": " << whyLeftOut(outcome.Fate) << "\n";
    }
}

// Where "start" begins on the desktop: the first step with a desktop icon; none for a guide
// without one, which starts over a host's form at its first step.
std::optional<std::size_t> desktopStart(const navigation::TGuide& guide) {
    for (std::size_t i = 0; i < guide.steps().size(); ++i) {
        if (!guide.steps()[i]->DesktopIcoNav.empty()) {
            return i;
        }
    }
    return std::nullopt;
}

std::string describeTarget(const platform::Box& target, const platform::Box& frame) {
    if (target.width <= 0 || target.height <= 0) {
        return "none (the message box is centred)";
    }
    return std::to_string(frame.x + target.x) + "," + std::to_string(frame.y + target.y) + "," +
           std::to_string(target.width) + "," + std::to_string(target.height);
}

// The overlay over the desktop, as the window manager blends them.
std::unique_ptr<gfx::Bitmap> composedPicture(const gfx::Bitmap& desktop,
                                             const gfx::Bitmap* overlay) {
    std::unique_ptr<gfx::Bitmap> picture = desktop.clone();
    if (picture && overlay) {
        auto surface = gfx::Surface::onBitmap(*picture);
        if (!surface || !surface->drawImageAt(*overlay, 0, 0)) {
            return nullptr;
        }
    }
    return picture;
}

struct TRun {
    TPreviewOptions Options;
    TScreenSize Screen;
    fs::path GuideFile;
    fs::path OutDir;
};

int walkSteps(TRun& run, TPreviewServices& services, std::ostream& out, const TFailure& fail);

}  // namespace

std::string pictureName(std::size_t position, std::size_t count, const std::string& stepId) {
    std::string number = std::to_string(position + 1);
    const std::size_t width = std::max<std::size_t>(2, std::to_string(count).size());
    number.insert(0, width > number.size() ? width - number.size() : 0, '0');
    std::string id = stepId;
    for (char& c : id) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 32 || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) {
            c = '_';
        }
    }
    // A name may not end in a dot or a blank on Windows.
    for (auto last = id.rbegin(); last != id.rend() && (*last == '.' || *last == ' '); ++last) {
        *last = '_';
    }
    return number + "-" + id + ".png";
}

int runGuidePreview(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const TFailure fail(err);
    TRun run;
    std::string error;
    if (!parsePreviewOptions(args, run.Options, error)) {
        err << "guide-preview: " << error << "\n" << kPreviewUsage;
        return 1;
    }
    if (run.Options.Help) {
        out << kPreviewUsage << kPreviewHelp;
        return 0;
    }
    TPreviewServices services;
    run.Screen = run.Options.Size.value_or(kDefaultScreen);
    run.GuideFile = fs::path(nativeAbsolute(run.Options.Guide));
    run.OutDir = fs::path(run.Options.OutDir);
    return walkSteps(run, services, out, fail);
}

namespace {

// The desktop the steps are shown on, with the icons the guide names where they stand.
std::unique_ptr<gfx::Bitmap> makeDesktop(const TRun& run, TPreviewServices& services,
                                         const navigation::TGuide& guide,
                                         const gfx::Bitmap* background) {
    const TDesktopMetrics desktop = TDesktopMetrics::atDpi(run.Options.Dpi);
    const std::vector<TIconPlacement> icons =
        layOutIcons(iconCaptions(guide), run.Options.Icons, run.Screen, desktop);
    placeIcons(services, icons);
    return background ? scaledBackground(*background, run.Screen)
                      : drawNeutralDesktop(run.Screen, icons, services.textMetrics(), desktop);
}

bool makeOutFolder(const fs::path& folder) {
    std::error_code failed;
    fs::create_directories(folder, failed);
    return fs::is_directory(folder, failed);
}

int walkSteps(TRun& run, TPreviewServices& services, std::ostream& out, const TFailure& fail) {
    // The background decides the screen's size when no size is given, so it is read first.
    std::unique_ptr<gfx::Bitmap> background;
    if (!run.Options.Background.empty()) {
        std::string error;
        background = readBackground(services, run.Options.Background, error);
        if (!background) {
            return fail(error);
        }
        if (!run.Options.Size) {
            run.Screen = TScreenSize{background->width(), background->height()};
        }
    }
    TStepStage::TControls controls{{}, run.Options.Controls, run.Options.Target};
    if (!run.Options.ControlsFile.empty()) {
        const std::string error = navigation::readControlTreeFile(
            services.files(),
            TPreviewServices::engineName(nativeAbsolute(run.Options.ControlsFile)),
            run.Options.ControlsFile, controls.Saved);
        if (!error.empty()) {
            return fail(error);
        }
    }
    navigation::TReporter reporter;
    // A parse error is logged with its file, line and column.
    const std::string engineFile = TPreviewServices::engineName(run.GuideFile.string());
    std::string placedError;
    reporter.setLogSink([&](const std::string& text) {
        if (text.starts_with(engineFile + ":")) {
            placedError = TPreviewServices::systemName(engineFile) + text.substr(engineFile.size());
        }
    });
    navigation::TGuide guide(services.files(), services.desktop().profiles(),
                             services.fontFamilies(), programFolder(services), reporter);
    // The overlay takes the scale from the simulated screen, as the program takes the real one's.
    services.desktop().desktop().dpi = run.Options.Dpi;
    TStepStage stage(services.stage(), guide, reporter, run.Screen, std::move(controls));
    const std::string directory = folderWithSeparator(run.GuideFile.parent_path().string());
    const bool loaded = guide.parseConfig(directory, run.GuideFile.filename().string());
    if (!loaded) {
        return fail(placedError.empty() ? "the guide " + run.Options.Guide +
                                              " does not load: " + reporter.lastError()
                                        : placedError + " (the guide does not load)");
    }
    if (guide.steps().empty()) {
        return fail("the guide " + run.Options.Guide +
                    " has no step to show: " + reporter.lastError());
    }
    const std::unique_ptr<gfx::Bitmap> desktop =
        makeDesktop(run, services, guide, background.get());
    if (!desktop) {
        return fail("a desktop of " + std::to_string(run.Screen.Width) + " x " +
                    std::to_string(run.Screen.Height) + " pixels cannot be made");
    }
    if (!makeOutFolder(run.OutDir)) {
        return fail("the folder " + run.Options.OutDir + " cannot be made");
    }
    out << "guide " << guide.guideId() << ": " << guide.steps().size() << " steps to show on "
        << run.Screen.Width << " x " << run.Screen.Height << " at " << run.Options.Dpi << " DPI\n"
        << "program folder (default pictures): " << TPreviewServices::systemName(guide.appDir())
        << "\n";
    notePictures(services, guide, directory, out);
    listLeftOut(guide, out);
    const std::optional<std::size_t> start = desktopStart(guide);
    if (start && *start > 0) {
        out << "note: on the desktop the guide starts at step " << guide.steps()[*start]->ID
            << ", the first with a desktop icon; the steps before it come only with previous\n";
    }
    const std::size_t count = guide.steps().size();
    TContactSheet sheet;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& id = guide.steps()[i]->ID;
        reporter.reportError("");
        if (!stage.show(static_cast<std::int32_t>(i), start && i == *start)) {
            return fail("step " + id + ": " + reporter.lastError() + "; the guide ends here");
        }
        std::unique_ptr<gfx::Bitmap> picture = composedPicture(*desktop, stage.canvas());
        const std::optional<std::string> png =
            picture ? picture->encode(gfx::RawFormat::Png) : std::nullopt;
        const std::string name = pictureName(i, count, id);
        const std::string file = TPreviewServices::engineName((run.OutDir / name).string());
        if (!png || !services.files().writeFile(file, *png)) {
            return fail("the picture " + (run.OutDir / name).string() + " cannot be written");
        }
        out << name << "  target " << describeTarget(stage.targetRect(), stage.frameRect())
            << "  title \"" << guide.steps()[i]->Title << "\"\n";
        if (!reporter.lastError().empty()) {
            out << "  note: " << reporter.lastError() << "\n";
        }
        if (!run.Options.Sheet.empty()) {
            sheet.add(name, std::move(picture));
        }
    }
    out << count << " pictures in " << run.Options.OutDir << "\n";
    if (!run.Options.Sheet.empty()) {
        const std::optional<std::string> png = sheet.encode();
        const std::string file = TPreviewServices::engineName(nativeAbsolute(run.Options.Sheet));
        if (!png || !services.files().writeFile(file, *png)) {
            return fail("the contact sheet " + run.Options.Sheet + " cannot be written");
        }
        out << "contact sheet: " << run.Options.Sheet << "\n";
    }
    return 0;
}

}  // namespace

}  // namespace guide::preview
