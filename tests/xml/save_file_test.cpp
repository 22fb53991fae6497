// Saving to files: text and binary forms replace the target only when complete.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "xml/xml.h"

#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <future>
#endif

namespace guide::xml {
namespace {

namespace fs = std::filesystem;

class XmlSaveFile : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / (std::string("xml_save_") + info->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const char* name) const { return (dir_ / name).string(); }
    static std::string read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream content;
        content << in.rdbuf();
        return content.str();
    }
    std::size_t entries() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), {}));
    }

    fs::path dir_;
};

TEST_F(XmlSaveFile, TextAndBinaryFilesLoadBack) {
    XmlDocumentPtr document = NewXmlDocument();
    XmlElementPtr root = document->NewDocument("1.0", "UTF-8", "r");
    root->SetAttrInt("n", 7);
    root->AppendElement("c")->SetText("t");
    document->SaveToFile(path("a.xml"));
    document->SaveBinaryToFile(path("a.bin"), 0);

    std::string text;
    document->SaveToText(text);
    EXPECT_EQ(read(path("a.xml")), text);
    EXPECT_EQ(read(path("a.bin")), document->BinaryXml());
    EXPECT_EQ(XmlDocumentFromFile(path("a.xml"))->Xml(), document->Xml());
    XmlDocumentPtr binary = XmlDocumentFromFile(path("a.bin"));
    EXPECT_EQ(binary->DocumentElement()->AttrType("n"), vt::kInt32);
    EXPECT_EQ(entries(), 2u) << "no temporary file stays behind";
}

TEST_F(XmlSaveFile, SavingReplacesAnExistingFile) {
    std::ofstream(path("a.xml")) << "old content that is longer than the new one";
    XmlDocumentPtr document = XmlDocumentFromText("<a/>");
    document->SaveToFile(path("a.xml"));
    EXPECT_EQ(read(path("a.xml")), "\r\n<a/>");
}

TEST_F(XmlSaveFile, EncodingErrorLeavesTheOldFile) {
    std::ofstream(path("a.xml")) << "old";
    XmlDocumentPtr document = NewXmlDocument();
    document->NewDocument("1.0", "UTF-16", "a");
    EXPECT_THROW(document->SaveToFile(path("a.xml")), EXmlError);
    EXPECT_EQ(read(path("a.xml")), "old");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(XmlSaveFile, NamesWithOneHashLeaveTheOldBinaryFile) {
    std::ofstream(path("a.bin")) << "old";
    XmlDocumentPtr document = XmlDocumentFromText("<b-><cl/></b->");
    EXPECT_THROW(document->SaveBinaryToFile(path("a.bin"), 0), EXmlError);
    EXPECT_EQ(read(path("a.bin")), "old");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(XmlSaveFile, MissingFolderRaises) {
    XmlDocumentPtr document = XmlDocumentFromText("<a/>");
    try {
        document->SaveToFile(path("no\\such\\folder.xml"));
        FAIL() << "no error";
    } catch (const EXmlError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Cannot create file \"", 0), 0u) << e.what();
    }
}

#ifndef _WIN32
TEST_F(XmlSaveFile, ALinkStaysALinkToTheSavedFile) {
    std::ofstream(path("real.xml")) << "old";
    fs::create_symlink(path("real.xml"), path("link.xml"));
    XmlDocumentFromText("<a/>")->SaveToFile(path("link.xml"));
    EXPECT_TRUE(fs::is_symlink(path("link.xml")));
    EXPECT_EQ(read(path("real.xml")), "\r\n<a/>");
    EXPECT_EQ(entries(), 2u);
}

TEST_F(XmlSaveFile, TextAndBinarySavesKeepThePermissionsOfTheFile) {
    XmlDocumentPtr document = XmlDocumentFromText("<a/>");
    for (const bool binary : {false, true}) {
        std::ofstream(path("a.xml")) << "old";
        ASSERT_EQ(chmod(path("a.xml").c_str(), 0640), 0);
        binary ? document->SaveBinaryToFile(path("a.xml"), 0) : document->SaveToFile(path("a.xml"));
        struct stat info {};
        ASSERT_EQ(stat(path("a.xml").c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0640u) << "binary " << binary;
    }
}

TEST_F(XmlSaveFile, APipeIsWrittenToAndStaysAPipe) {
    XmlDocumentPtr document = XmlDocumentFromText("<a/>");
    for (const bool binary : {false, true}) {
        fs::remove(path("pipe"));
        ASSERT_EQ(mkfifo(path("pipe").c_str(), 0600), 0);
        auto received = std::async(std::launch::async, [&] { return read(path("pipe")); });
        binary ? document->SaveBinaryToFile(path("pipe"), 0) : document->SaveToFile(path("pipe"));
        EXPECT_EQ(received.get(), binary ? document->BinaryXml() : "\r\n<a/>");
        EXPECT_TRUE(fs::is_fifo(path("pipe"))) << "binary " << binary;
        EXPECT_EQ(entries(), 1u);
    }
}

TEST_F(XmlSaveFile, ADeviceIsWrittenToAndNeverReplaced) {
    struct stat before {};
    ASSERT_EQ(stat("/dev/null", &before), 0);
    XmlDocumentFromText("<a/>")->SaveToFile("/dev/null");
    struct stat after {};
    ASSERT_EQ(stat("/dev/null", &after), 0);
    EXPECT_TRUE(S_ISCHR(after.st_mode));
    EXPECT_EQ(after.st_ino, before.st_ino);
}

TEST_F(XmlSaveFile, AFolderIsNeverReplaced) {
    fs::create_directory(path("folder.xml"));
    EXPECT_THROW(XmlDocumentFromText("<a/>")->SaveToFile(path("folder.xml")), EXmlError);
    EXPECT_TRUE(fs::is_directory(path("folder.xml")));
    EXPECT_EQ(entries(), 1u);
}

TEST_F(XmlSaveFile, LinksPlantedAtTemporaryNamesAreNotFollowed) {
    // Whoever can write the folder could guess the names of the temporary files.
    std::ofstream(path("victim")) << "untouched";
    const std::string prefix = path("a.xml") + ".~" + std::to_string(getpid()) + "-";
    for (int i = 0; i < 200; ++i) {
        fs::create_symlink(path("victim"), prefix + std::to_string(i) + ".tmp");
    }
    XmlDocumentPtr document = XmlDocumentFromText("<a/>");
    document->SaveToFile(path("a.xml"));
    document->SaveBinaryToFile(path("a.xml"), 0);
    EXPECT_EQ(read(path("victim")), "untouched");
    EXPECT_EQ(read(path("a.xml")), document->BinaryXml());
    EXPECT_FALSE(fs::is_symlink(path("a.xml")));
}
#endif

#ifndef _WIN32
// The file system refuses to grow files past a limit: the save fails after it wrote a part.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, oldHandler_);
    }

  private:
    rlimit saved_{};
    sighandler_t oldHandler_;
};

TEST_F(XmlSaveFile, FailedWriteKeepsTheOldFileWhole) {
    std::ofstream(path("a.xml")) << "old";
    std::ofstream(path("a.bin")) << "old";
    XmlDocumentPtr document = NewXmlDocument();
    XmlElementPtr root = document->NewDocument("1.0", "UTF-8", "r");
    for (int i = 0; i < 20000; ++i) {
        root->AppendElement("item")->SetAttrInt("n", i);
    }
    {
        FileSizeLimit limit(64 * 1024);
        EXPECT_THROW(document->SaveToFile(path("a.xml")), EXmlError);
        EXPECT_THROW(document->SaveBinaryToFile(path("a.bin"), 0), EXmlError);
    }
    EXPECT_EQ(read(path("a.xml")), "old");
    EXPECT_EQ(read(path("a.bin")), "old");
    EXPECT_EQ(entries(), 2u) << "the partial files are removed";
}
#endif

}  // namespace
}  // namespace guide::xml
