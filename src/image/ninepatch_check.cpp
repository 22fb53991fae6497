#include "image/ninepatch_check.h"

#include <memory>

namespace guide::image {
namespace {

std::uint32_t alphaOf(std::uint32_t argb) {
    return argb >> 24;
}

// A line of the border: its pixels' alpha from the first inner position to the last.
struct TBorderLine {
    std::string name;       // "the top row (row 0)"
    std::string positions;  // "columns" or "rows"
    std::vector<std::uint32_t> alpha;
    int first = 1;  // the position of alpha[0]
};

TBorderLine borderLine(const gfx::PixelLock& pixels, bool row, int at, std::string name) {
    TBorderLine line{std::move(name), row ? "columns" : "rows", {}, 1};
    const int count = (row ? pixels.width() : pixels.height()) - 2;
    for (int i = 1; i <= count; ++i) {
        line.alpha.push_back(alphaOf(row ? pixels.at(i, at) : pixels.at(at, i)));
    }
    return line;
}

std::string span(int from, int to) {
    return from == to ? std::to_string(from) : std::to_string(from) + " to " + std::to_string(to);
}

// The runs of solid pixels of a line, as [first, last] positions.
std::vector<std::pair<int, int>> solidRuns(const TBorderLine& line) {
    std::vector<std::pair<int, int>> runs;
    for (std::size_t i = 0; i < line.alpha.size(); ++i) {
        if (line.alpha[i] != 255) {
            continue;
        }
        const int at = line.first + static_cast<int>(i);
        if (!runs.empty() && runs.back().second == at - 1) {
            runs.back().second = at;
        } else {
            runs.emplace_back(at, at);
        }
    }
    return runs;
}

// Pixels that are neither clear nor solid open and close nothing.
void notePartialPixels(const TBorderLine& line, std::vector<std::string>& faults) {
    int from = 0;
    int to = 0;
    int count = 0;
    for (std::size_t i = 0; i < line.alpha.size(); ++i) {
        if (line.alpha[i] != 0 && line.alpha[i] != 255) {
            const int at = line.first + static_cast<int>(i);
            from = count == 0 ? at : from;
            to = at;
            ++count;
        }
    }
    if (count > 0) {
        faults.push_back(line.name + " has " + std::to_string(count) +
                         " pixels that are neither clear nor solid (alpha between 1 and 254), "
                         "in " +
                         line.positions + " " + span(from, to) +
                         ": they mark nothing; draw markers with alpha 255 and leave the rest "
                         "at alpha 0");
    }
}

// The first row (or column) from the border on with a pixel that is not clear in the inner
// positions, as the analysis looks for its marker line; -1 when there is none.
int markerLineIndex(const gfx::PixelLock& pixels, bool row) {
    const int lines = row ? pixels.height() : pixels.width();
    const int inner = (row ? pixels.width() : pixels.height()) - 2;
    for (int l = 0; l < lines; ++l) {
        for (int i = 1; i <= inner; ++i) {
            if (alphaOf(row ? pixels.at(i, l) : pixels.at(l, i)) != 0) {
                return l;
            }
        }
    }
    return -1;
}

void checkStretchLine(const gfx::PixelLock& pixels, bool row, std::vector<std::string>& faults) {
    const TBorderLine line =
        borderLine(pixels, row, 0, row ? "the top row (row 0)" : "the left column (column 0)");
    notePartialPixels(line, faults);
    if (!solidRuns(line).empty()) {
        return;
    }
    const int found = markerLineIndex(pixels, row);
    std::string fault = line.name + " marks nothing to stretch: none of its " + line.positions +
                        " 1 to " + std::to_string(line.alpha.size()) + " is solid";
    if (found < 0) {
        fault += ", and no " + std::string(row ? "row" : "column") +
                 " of the picture has a pixel that is not clear: the picture is never drawn";
    } else if (found > 0) {
        fault += "; the picture class then reads its stretch markers from " +
                 std::string(row ? "row " : "column ") + std::to_string(found) +
                 ", which lies inside the picture, so the picture's own pixels decide what "
                 "stretches (a picture without its one-pixel border?)";
    }
    faults.push_back(fault);
}

void checkContentLine(const gfx::PixelLock& pixels, bool row, std::vector<std::string>& faults) {
    const int at = (row ? pixels.height() : pixels.width()) - 1;
    const TBorderLine line =
        borderLine(pixels, row, at,
                   row ? "the bottom row (row " + std::to_string(at) + ")"
                       : "the right column (column " + std::to_string(at) + ")");
    notePartialPixels(line, faults);
    const auto runs = solidRuns(line);
    if (runs.empty()) {
        faults.push_back(line.name +
                         " marks no content area: none of its pixels is solid, so the picture "
                         "has no place for its texts (a message box shows no title and no text, "
                         "and its scroll bar stands outside it)");
    } else if (runs.size() > 1) {
        faults.push_back(line.name + " marks " + std::to_string(runs.size()) +
                         " content spans; only the first, " + line.positions + " " +
                         span(runs[0].first, runs[0].second) + ", counts");
    }
}

void checkCorners(const gfx::PixelLock& pixels, std::vector<std::string>& faults) {
    const int right = pixels.width() - 1;
    const int bottom = pixels.height() - 1;
    const std::pair<int, int> corners[] = {{right, 0}, {0, bottom}, {right, bottom}};
    for (const auto& [x, y] : corners) {
        if (alphaOf(pixels.at(x, y)) != 0) {
            faults.push_back("the corner pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                             ") is not clear: the corners belong to no marker line and lie "
                             "outside the picture that is drawn; keep them at alpha 0");
        }
    }
}

}  // namespace

std::vector<std::string> ninePatchFaults(const gfx::Bitmap& picture, const TNinePatchNeeds& needs) {
    std::vector<std::string> faults;
    const int width = picture.width();
    const int height = picture.height();
    if (picture.rawFormat() != gfx::RawFormat::Png) {
        faults.push_back(
            "it is no PNG: it is drawn as a plain picture, scaled as a whole "
            "(blurred when it grows), and has no content area");
        return faults;
    }
    if (width < 3 || height < 3) {
        faults.push_back("it is " + std::to_string(width) + " x " + std::to_string(height) +
                         " pixels: a nine-patch needs its one-pixel border on every side and at "
                         "least one pixel inside, 3 x 3 at the least");
        return faults;
    }
    const std::unique_ptr<gfx::PixelLock> pixels = picture.lockPixels();
    if (!pixels) {
        faults.push_back("its pixels cannot be read");
        return faults;
    }
    if (alphaOf(pixels->at(0, 0)) != 0) {
        faults.push_back("its top-left pixel is not clear (alpha " +
                         std::to_string(alphaOf(pixels->at(0, 0))) +
                         "): it is drawn as a plain picture, scaled as a whole (blurred when it "
                         "grows), without border markers and with no content area, so texts "
                         "stand against its edge");
        return faults;
    }
    checkStretchLine(*pixels, true, faults);
    checkStretchLine(*pixels, false, faults);
    if (needs.content) {
        checkContentLine(*pixels, true, faults);
        checkContentLine(*pixels, false, faults);
    }
    checkCorners(*pixels, faults);
    // Rows 1 to H - 3 are drawn: the analysis never draws the last inner row.
    const int drawn = height - 3;
    if (needs.blocks > 1 && drawn % needs.blocks != 0) {
        faults.push_back(
            "it holds " + std::to_string(needs.blocks) +
            " states stacked, but the height that is drawn (" + std::to_string(drawn) +
            " rows: the file's height without its two border rows and without the "
            "last inner row, which is never drawn) does not divide by " +
            std::to_string(needs.blocks) + ": make the file " +
            std::to_string(needs.blocks * ((drawn + needs.blocks - 1) / needs.blocks) + 3) +
            " rows high, states of equal height one under the other");
    }
    return faults;
}

}  // namespace guide::image
