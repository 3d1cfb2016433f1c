// The log: one event a line, whatever a name read from a file holds.
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng {
namespace {

TEST(LogTest, ControlBytesAreEscapedSoALineStaysOneLine) {
    std::vector<std::string> got;
    LogSink old = setLogSink([&](const std::string&, const std::string& line) { got.push_back(line); });
    const std::pair<std::string, std::string> cases[] = {
        {"cannot load image \"plain.png\"", "cannot load image \"plain.png\""},
        {"cannot load image \"a\nb.png\"", "cannot load image \"a\\x0ab.png\""},
        {"tab\tcr\rdel\x7f", "tab\\x09cr\\x0ddel\\x7f"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"caf\xc3\xa9 stays", "caf\xc3\xa9 stays"},
    };
    for (const auto& [in, out] : cases) {
        got.clear();
        logLine("engine", in);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0], out);
    }
    // Once per key, until told to start over.
    got.clear();
    forgetLoggedOnce();
    for (int i = 0; i < 3; ++i) logOnce("font a.ttf", "engine", "a");
    logOnce("font b.ttf", "engine", "b");
    forgetLoggedOnce();
    logOnce("font a.ttf", "engine", "a");
    EXPECT_EQ(got, (std::vector<std::string>{"a", "b", "a"}));
    setLogSink(old);
}

}  // namespace
}  // namespace eng
