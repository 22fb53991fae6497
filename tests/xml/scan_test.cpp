// The block-wise searches and copies of the parser and the decoders, at every length around
// their block sizes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "xml/scan.h"

namespace guide::xml {
namespace {

TEST(XmlScan, CopyAsciiStopsAtTheFirstHighByteOrTheEnd) {
    constexpr char kGuard = '#';
    for (std::size_t run = 0; run <= 40; ++run) {
        for (const bool high : {true, false}) {
            SCOPED_TRACE(std::to_string(run) + (high ? " then a high byte" : " to the end"));
            std::string input;
            for (std::size_t i = 0; i < run; ++i) {
                input += static_cast<char>('a' + i % 26);
            }
            if (high) {
                input += "\xB2\xE2tail";
            }
            // Room for the run and the 15 bytes a copy may write beyond it, then guards.
            std::vector<char> output(run + 15 + 8, kGuard);
            char* out = output.data();
            const auto* begin = reinterpret_cast<const unsigned char*>(input.data());
            const unsigned char* stop = XmlCopyAscii(begin, begin + input.size(), out);
            EXPECT_EQ(static_cast<std::size_t>(stop - begin), run);
            EXPECT_EQ(static_cast<std::size_t>(out - output.data()), run);
            EXPECT_EQ(std::string(output.data(), run), input.substr(0, run));
            for (std::size_t i = run + 15; i < output.size(); ++i) {
                EXPECT_EQ(output[i], kGuard) << "written at " << i;
            }
        }
    }
}

}  // namespace
}  // namespace guide::xml
