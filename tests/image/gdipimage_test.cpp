// The picture class: states, sizes, loading, saving and assignment.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <cstdio>
#include <fstream>
#include <iterator>

#include "fixture.h"
#include "platform/codepage.h"
#include "platform/sim/backend.h"
#include "support/native_services.h"

namespace guide::image::test {
namespace {

// Catches what a picture tells its debugger.
struct DebugLines final : platform::IDebugOutput {
    void debugOutput(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(GdipImage, NewGraphic) {
    TGdipImage picture;
    EXPECT_TRUE(picture.Enabled());
    EXPECT_FALSE(picture.Loaded());
    EXPECT_EQ(picture.GetWidth(), 0);
    EXPECT_EQ(picture.GetHeight(), 0);
    EXPECT_FALSE(picture.GetEmpty());
    EXPECT_TRUE(picture.NinePatchDraw());
    EXPECT_EQ(picture.BlockCount(), 1);
    EXPECT_FALSE(picture.GetTransparent());
}

TEST(GdipImage, SizesOfAFreshNinePatchAndOfAPlainPicture) {
    TGdipImage picture;
    loadRows(picture, filled(10, 10, '.'));
    EXPECT_TRUE(picture.Loaded());
    EXPECT_EQ(picture.WholeRect(), (platform::Rect{0, 0, 9, 9}));
    EXPECT_EQ(picture.SourceRect(), (platform::Rect{1, 1, 8, 8}));
    EXPECT_EQ(picture.GetWidth(), 7);
    EXPECT_EQ(picture.GetHeight(), 7);
    picture.SetNinePatchDraw(false);  // a plain store: nothing is recomputed
    EXPECT_EQ(picture.GetWidth(), 7);
    loadRows(picture, filled(10, 10, 'r'));
    EXPECT_EQ(picture.GetWidth(), 9);
}

TEST(GdipImage, LoadsFilesOfEveryCommonFormat) {
    struct Case {
        gfx::RawFormat format;
        const char* name;
    };
    for (const Case& c :
         {Case{gfx::RawFormat::Png, "p.png"}, Case{gfx::RawFormat::Jpeg, "p.jpg"},
          Case{gfx::RawFormat::Bmp, "p.bmp"}, Case{gfx::RawFormat::Tiff, "p.tif"}}) {
        SCOPED_TRACE(c.name);
        std::string path = tempPath(c.name);
        {
            std::ofstream out(path, std::ios::binary);
            out << fileOf(filled(12, 8, 'w'), c.format);
        }
        guide::test::NativeServices native;
        TGdipImage picture(nullptr, &native.files());
        ASSERT_TRUE(picture.LoadFromFile(path));
        EXPECT_TRUE(picture.Enabled());
        EXPECT_TRUE(picture.Loaded());
        EXPECT_EQ(picture.RawFormat(), c.format);
        ASSERT_NE(picture.OriginImage(), nullptr);
        EXPECT_EQ(picture.OriginImage()->width(), 12);
        EXPECT_EQ(picture.OriginImage()->height(), 8);
        std::remove(path.c_str());
    }
}

TEST(GdipImage, BadInputLeavesThePictureEmpty) {
    std::string png = fileOf(filled(16, 16, 'r'));
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"text", "not a picture at all"},
        {"truncated png", png.substr(0, png.size() / 2)},
        {"png header only", png.substr(0, 40)},
        {"truncated bmp", fileOf(filled(16, 16, 'r'), gfx::RawFormat::Bmp).substr(0, 80)},
        {"truncated jpeg", fileOf(filled(16, 16, 'r'), gfx::RawFormat::Jpeg).substr(0, 100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DebugLines debug;
        TGdipImage picture(&debug);
        loadRows(picture, twelveByTwelve());
        std::istringstream stream(c.bytes);
        EXPECT_FALSE(picture.LoadFromStream(stream));
        EXPECT_FALSE(picture.Enabled());
        EXPECT_FALSE(picture.Loaded());
        EXPECT_EQ(picture.OriginImage(), nullptr);
        EXPECT_EQ(picture.GetWidth(), 0);
        EXPECT_EQ(picture.Image(), nullptr);
        ASSERT_EQ(debug.lines.size(), 1u);
        EXPECT_EQ(debug.lines[0].rfind("[TGdipImage.LoadFromStream]", 0), 0u) << debug.lines[0];
    }
    guide::test::NativeServices native;
    TGdipImage missing(nullptr, &native.files());
    EXPECT_FALSE(missing.LoadFromFile(tempPath("no-such-picture.png")));
    EXPECT_FALSE(missing.Enabled());
}

#ifndef _WIN32
// A pipe would wait for a writer and a device never ends: neither is taken for a picture.
TEST(GdipImage, OnlyRegularFilesAreDecoded) {
    const std::string fifo = tempPath("picture-fifo.png");
    std::remove(fifo.c_str());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& name : {fifo, std::string("/dev/zero"), tempPath("")}) {
        guide::test::NativeServices native;
        TGdipImage picture(nullptr, &native.files());
        EXPECT_FALSE(picture.LoadFromFile(name)) << name;
        EXPECT_FALSE(picture.Enabled());
    }
    std::remove(fifo.c_str());
}
#endif

TEST(GdipImage, HugePicturesAreRefused) {
    // A PNG header claiming 100000 × 100000 pixels, and a BMP claiming 30000 × 30000.
    std::string png = fileOf(filled(4, 4, 'r'));
    png[16] = 0, png[17] = 1, png[18] = char(0x86), png[19] = char(0xA0);
    png[20] = 0, png[21] = 1, png[22] = char(0x86), png[23] = char(0xA0);
    std::string bmp = fileOf(filled(4, 4, 'r'), gfx::RawFormat::Bmp);
    bmp[18] = 0x30, bmp[19] = 0x75, bmp[22] = 0x30, bmp[23] = 0x75;
    for (const std::string& bytes : {png, bmp}) {
        DebugLines debug;
        TGdipImage picture(&debug);
        std::istringstream stream(bytes);
        EXPECT_FALSE(picture.LoadFromStream(stream));
        EXPECT_FALSE(picture.Enabled());
    }
}

TEST(GdipImage, StreamsRoundTripTheOriginImage) {
    TGdipImage picture;
    loadRows(picture, twelveByTwelve());
    std::stringstream stream;
    picture.SaveToStream(stream);
    TGdipImage copy;
    ASSERT_TRUE(copy.LoadFromStream(stream));
    EXPECT_EQ(rowsOf(*copy.OriginImage()), twelveByTwelve());
    EXPECT_EQ(copy.RawFormat(), gfx::RawFormat::Png);
    EXPECT_TRUE(picture.Equals(copy));
}

TEST(GdipImage, SaveToFileChoosesTheFormatByExtension) {
    guide::test::NativeServices native;
    TGdipImage picture(nullptr, &native.files());
    loadRows(picture, twelveByTwelve());
    std::string png = tempPath("saved.PNG ");
    picture.SaveToFile(png);
    TGdipImage again(nullptr, &native.files());
    ASSERT_TRUE(again.LoadFromFile(png));
    EXPECT_EQ(again.RawFormat(), gfx::RawFormat::Png);
    EXPECT_EQ(rowsOf(*again.OriginImage()), twelveByTwelve());
    std::remove(png.c_str());

    std::string bmp = tempPath("saved.bmp");
    picture.SaveToFile(bmp);
    EXPECT_EQ(picture.RawFormat(), gfx::RawFormat::Bmp);
    EXPECT_EQ(readFile(bmp).substr(0, 2), "BM");
    std::remove(bmp.c_str());

    // No encoder for icons: the file is made and stays empty.
    std::string ico = tempPath("saved.ico");
    picture.SaveToFile(ico);
    EXPECT_EQ(readFile(ico), "");
    std::remove(ico.c_str());

    std::string tif = tempPath("saved.TIF");
    try {
        picture.SaveToFile(tif);
        ADD_FAILURE() << "no error";
    } catch (const EImageError& e) {
        EXPECT_EQ(std::string(e.what()), platform::codepage::toInternal("不支持的保存格式:.tif"));
    }
    EXPECT_FALSE(std::ifstream(tif).good());
}

// Files go through the file service the picture was given, with its rules for names (here the
// simulated desktop's, which compares them as Windows does); without one nothing is read or made.
TEST(GdipImage, FilesGoThroughTheFileServiceItWasGiven) {
    platform::sim::SimPlatform sim;
    sim.simFiles().addDirectory("C:\\App\\Guide\\Image\\");
    sim.simFiles().addFile("C:\\App\\Guide\\Image\\a.png", fileOf(filled(12, 8, 'w')));
    DebugLines debug;
    TGdipImage picture(&debug, &sim.files());
    ASSERT_TRUE(picture.LoadFromFile("c:\\app\\guide\\image\\A.PNG"));
    EXPECT_EQ(picture.OriginImage()->width(), 12);
    picture.SaveToFile("C:\\App\\Guide\\Image\\b.bmp");
    EXPECT_EQ(sim.files().readFile("C:\\App\\Guide\\Image\\b.bmp").value_or("").substr(0, 2), "BM");
    EXPECT_FALSE(picture.LoadFromFile("C:\\App\\Guide\\Image\\missing.png"));
    ASSERT_EQ(debug.lines.size(), 1u);
    EXPECT_EQ(debug.lines[0],
              "[TGdipImage.LoadFromFile]cannot read C:\\App\\Guide\\Image\\missing.png");
    // A failed write raises and leaves no file.
    EXPECT_THROW(picture.SaveToFile("C:\\App\\NoFolder\\c.png"), EImageError);
    EXPECT_FALSE(sim.files().fileExists("C:\\App\\NoFolder\\c.png"));

    DebugLines alone;
    TGdipImage noFiles(&alone);
    EXPECT_FALSE(noFiles.LoadFromFile("C:\\App\\Guide\\Image\\a.png"));
    EXPECT_FALSE(noFiles.Enabled());
    ASSERT_EQ(alone.lines.size(), 1u);
    EXPECT_EQ(alone.lines[0],
              "[TGdipImage.LoadFromFile]no file service to read C:\\App\\Guide\\Image\\a.png");
    loadRows(noFiles, twelveByTwelve());
    EXPECT_THROW(noFiles.SaveToFile("C:\\App\\Guide\\Image\\c.png"), EImageError);
}

TEST(GdipImage, SettingTheHeldOriginImageChangesNothing) {
    TGdipImage picture;
    loadRows(picture, twelveByTwelve());
    picture.SetWidth(20);
    picture.SetOriginImage(picture.OriginImage());
    EXPECT_TRUE(picture.Loaded());
    EXPECT_EQ(picture.GetWidth(), 20);
    // No bitmap: the held one stays, Loaded and the analysis go.
    picture.SetOriginImage(nullptr);
    EXPECT_FALSE(picture.Loaded());
    EXPECT_TRUE(picture.Enabled());
    EXPECT_EQ(picture.GetWidth(), 9);
}

TEST(GdipImage, OriginImageIsACopy) {
    auto bitmap = bitmapOf(twelveByTwelve());
    TGdipImage picture;
    picture.SetOriginImage(bitmap.get());
    bitmap->setPixel(1, 1, 0xFF123456);
    EXPECT_NE(picture.OriginImage()->pixel(1, 1), 0xFF123456u);
    EXPECT_EQ(picture.RawFormat(), gfx::RawFormat::MemoryBmp);
}

TEST(GdipImage, AssignAndAssignTo) {
    TGdipImage source;
    loadRows(source, twelveByTwelve());
    TGdipImage dest;
    int changes = 0;
    dest.OnChange = [&](TGdipImage&) { ++changes; };
    dest.Assign(&source);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(dest.Loaded());
    EXPECT_EQ(rowsOf(*dest.OriginImage()), twelveByTwelve());
    dest.Assign(nullptr);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(dest.Loaded());

    TGdipImage target;
    source.AssignTo(target);
    EXPECT_EQ(rowsOf(*target.OriginImage()), twelveByTwelve());

    TGdipImage empty;
    loadRows(empty, twelveByTwelve());
    empty.SetWidth(0);
    try {
        source.AssignTo(empty);
        ADD_FAILURE() << "no error";
    } catch (const EImageError& e) {
        EXPECT_STREQ(e.what(), "Cannot assign a TGdipImage to a TGdipImage");
    }
    try {
        source.AssignError(nullptr);
    } catch (const EImageError& e) {
        EXPECT_STREQ(e.what(), "Cannot assign a nil to a TGdipImage");
    }
}

TEST(GdipImage, BlockHeightAndSelection) {
    TGdipImage picture;
    loadRows(picture, filled(6, 32, '.'));
    picture.SetBlockCount(3);
    EXPECT_EQ(picture.BlockHeight(), 10u);
    picture.SetBlockCount(0);
    EXPECT_EQ(picture.BlockHeight(), 0u);
}

// A strip with fewer rows than blocks has no block to show, whatever its markers.
TEST(GdipImage, PicturesLowerThanTheirBlocksShowNothing) {
    for (const int height : {1, 2}) {
        for (const char pixel : {'.', 'r'}) {
            SCOPED_TRACE(testing::Message() << height << " rows of " << pixel);
            TGdipImage picture;
            loadRows(picture, filled(3, height, pixel));
            picture.SetBlockCount(3);
            EXPECT_EQ(picture.BlockHeight(), 0u);
            picture.SetHeight(10);
            EXPECT_EQ(picture.Image(), nullptr);
            EXPECT_EQ(picture.SelectBlock(3), nullptr);
        }
    }
}

TEST(GdipImage, DrawsOntoASurface) {
    TGdipImage picture;
    loadRows(picture, twelveByTwelve());
    auto canvas = gfx::Bitmap::create(30, 30);
    auto surface = gfx::Surface::onBitmap(*canvas);
    picture.SetDrawRect({5, 6, 14, 15});
    picture.DrawTo(*surface);
    // The rendered 9 × 9 image sits at (5, 6).
    EXPECT_EQ(canvas->pixel(4, 6), 0u);
    EXPECT_EQ(canvas->pixel(5, 6), picture.OriginImage()->pixel(1, 1));
    EXPECT_EQ(canvas->pixel(13, 14), picture.OriginImage()->pixel(9, 9));
    EXPECT_EQ(canvas->pixel(14, 15), 0u);
}

}  // namespace
}  // namespace guide::image::test
