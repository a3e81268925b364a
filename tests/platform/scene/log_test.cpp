/*
 * Checks which log lines reach a capture, standard error and the list of errors that Log itself
 * keeps, and how an overlong line is shortened. A LogCapture sees lines while it lives, but
 * Log::Errors() outlives it, so the tests end with ClearErrors() to keep their errors from the
 * tests after them.
 */
#include "platform/scene/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

TEST(Log, AWarningIsMarkedAsOneButIsNotKeptAmongTheRunsErrors) {
    Log::ClearErrors();
    {
        LogCapture log;
        Log::Info("started");
        Log::Warning("seconds 0 refused; using 1");
        Log::Error("picture not loaded");
        EXPECT_EQ(log.Lines(), (std::vector<std::string>{"started", "seconds 0 refused; using 1",
                                                         "picture not loaded"}));
        EXPECT_EQ(log.WarningLines(), std::vector<std::string>{"seconds 0 refused; using 1"});
        EXPECT_EQ(log.ErrorLines(), std::vector<std::string>{"picture not loaded"});
    }
    // The capture is gone by now and the error is still listed: the list belongs to Log, not to
    // the capture.
    EXPECT_EQ(Log::Errors(), std::vector<std::string>{"picture not loaded"})
        << "the state file's errors hold errors only";
    Log::ClearErrors();
}

TEST(Log, StandardErrorNamesTheLevelOfWarningsAndErrorsAndLeavesOutDebugLines) {
    testing::internal::CaptureStderr();
    Log::Debug("PAUSE");
    Log::Info("started");
    Log::Warning("seconds 0 refused; using 1");
    Log::Error("picture not loaded");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "started\nwarning: seconds 0 refused; using 1\nerror: picture not loaded\n");
    Log::ClearErrors();
}

TEST(Log, ALongLineIsCutInItsMiddleKeepingItsStartAndItsReason) {
    LogCapture log;
    // A label of ten megabytes, of two-byte letters, quoted in a line.
    std::string label;
    for (int i = 0; i < 5'000'000; ++i) {
        label += "\xD0\xB6";
    }
    Log::Error("Forms/5625/Lobby: txtTitle: \"" + label + "\" is longer than the layout shows");
    ASSERT_EQ(log.Lines().size(), 1u);
    const std::string& line = log.Lines()[0];
    // The 40 bytes above the limit leave room for the mark that stands where the middle was.
    EXPECT_LE(line.size(), Log::kLongestLine + 40);
    EXPECT_TRUE(line.starts_with("Forms/5625/Lobby: txtTitle: \"\xD0\xB6")) << line.substr(0, 40);
    EXPECT_TRUE(line.ends_with("\xD0\xB6\" is longer than the layout shows"));
    EXPECT_NE(line.find(" bytes cut …]"), std::string::npos);
    // Every two-byte letter is whole on both sides of the cut.
    const std::size_t cut = line.find("[… ");
    // Between the prefix and the mark there must be an even number of bytes; an odd count would
    // mean that half a letter was kept.
    EXPECT_EQ((cut - std::string("Forms/5625/Lobby: txtTitle: \"").size()) % 2, 0u);
    EXPECT_EQ(Log::Errors().back(), line);
    Log::ClearErrors();
}

}  // namespace
}  // namespace platform
