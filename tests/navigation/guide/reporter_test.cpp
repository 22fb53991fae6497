// The reporter: the last error for the host, and the pluggable log sink.
#include <gtest/gtest.h>

#include "navigation/guide/reporter.h"

namespace guide::navigation::testing {
namespace {

TEST(Reporter, KeepsTheLastErrorAndLogsOnlyNonEmptyOnes) {
    TReporter reporter;
    std::vector<std::string> logged;
    reporter.reportError("first");  // the default sink discards
    reporter.setLogSink([&](const std::string& text) { logged.push_back(text); });
    reporter.reportError("文件x 不存在！");
    EXPECT_EQ(reporter.lastError(), "文件x 不存在！");
    reporter.log("找到有效步数：2");
    EXPECT_EQ(reporter.lastError(), "文件x 不存在！") << "log leaves the last error alone";
    reporter.reportError("");
    EXPECT_EQ(reporter.lastError(), "");
    EXPECT_EQ(logged, (std::vector<std::string>{"文件x 不存在！", "找到有效步数：2"}));
    reporter.setLogSink({});
    reporter.log("discarded");
    EXPECT_EQ(logged.size(), 2u);
}

}  // namespace
}  // namespace guide::navigation::testing
