// The report of the ninepatch tool.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "image/fixture.h"
#include "report.h"
#include "support/native_services.h"

namespace guide::image::test {
namespace {

std::string run(const std::vector<const char*>& args, int& code) {
    std::string error;
    auto request = tools::parseNinePatchArguments(int(args.size()), args.data(), error);
    if (!request) {
        code = 1;  // as the tool ends on a wrong command line
        return "usage " + error;
    }
    std::string report;
    code = tools::runNinePatch(*request, report);
    return report;
}

class NinePatchTool : public ::testing::Test {
  protected:
    // CTest runs the tests of this fixture in parallel processes: each gets files of its own.
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        file_ = tempPath("tool-" + name + ".png");
        out_ = tempPath("tool-" + name + "-out.png");
        std::ofstream(file_, std::ios::binary) << fileOf(twelveByTwelve());
    }
    void TearDown() override {
        std::remove(file_.c_str());
        std::remove(out_.c_str());
    }
    std::string file_;
    std::string out_;
};

TEST_F(NinePatchTool, ReportsTheAnalysis) {
    int code = -1;
    EXPECT_EQ(run({file_.c_str()}, code),
              "ninepatch 1\n"
              "size 9x9\n"
              "src-x 1-5:f 5-7:s 7-10:f\n"
              "src-y 1-5:f 5-7:s 7-10:f\n"
              "dst-x 1-5:f 5-7:s 7-10:f\n"
              "dst-y 1-5:f 5-7:s 7-10:f\n"
              "fixed 7 7\n"
              "content 3,3,9,9\n"
              "image 9x9\n");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(run({file_.c_str(), "--size", "20x9", "--out", out_.c_str()}, code),
              "ninepatch 1\n"
              "size 20x9\n"
              "src-x 1-5:f 5-7:s 7-10:f\n"
              "src-y 1-5:f 5-7:s 7-10:f\n"
              "dst-x 1-5:f 5-18:s 18-21:f\n"
              "dst-y 1-5:f 5-7:s 7-10:f\n"
              "fixed 7 7\n"
              "content 3,3,20,9\n"
              "image 20x9\n");
    // At 150 %: its own size half as large again, the parts laid out at its own size and the
    // whole resampled, the content area with it.
    EXPECT_EQ(run({file_.c_str(), "--scale", "150"}, code),
              "ninepatch 1\n"
              "size 14x14\n"
              "scale 150%\n"
              "src-x 1-5:f 5-7:s 7-10:f\n"
              "src-y 1-5:f 5-7:s 7-10:f\n"
              "dst-x 1-5:f 5-7:s 7-10:f\n"
              "dst-y 1-5:f 5-7:s 7-10:f\n"
              "fixed 7 7\n"
              "content 4,4,13,13\n"
              "image 14x14\n");
    EXPECT_EQ(code, 0);
    guide::test::NativeServices native;
    TGdipImage saved(nullptr, &native.files());
    ASSERT_TRUE(saved.LoadFromFile(out_));
    EXPECT_EQ(saved.OriginImage()->width(), 20);
}

TEST_F(NinePatchTool, ReportsBadInputAndArguments) {
    std::ofstream(file_, std::ios::binary) << "not a picture";
    int code = -1;
    std::string report = run({file_.c_str()}, code);
    EXPECT_EQ(report.rfind("error ", 0), 0u) << report;
    EXPECT_EQ(code, 1);
    for (std::vector<const char*> args : {std::vector<const char*>{},
                                          {"a.png", "--size", "20"},
                                          {"a.png", "--blocks"},
                                          {"a.png", "--blocks", "300"},
                                          {"a.png", "--scale", "5"},
                                          {"a.png", "--scale", "900"},
                                          {"a.png", "--scale", "1.5"},
                                          {"a.png", "--frobnicate"}}) {
        run(args, code);
        EXPECT_EQ(code, 1);
    }
}

}  // namespace
}  // namespace guide::image::test
