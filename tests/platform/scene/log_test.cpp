/*
 * Checks where log lines of each level end up: a LogCapture sorts them by level while it exists,
 * Log::Errors() holds the errors of the whole run, and standard error shows them with their level.
 * The run's errors are static, so both tests clear them before they end.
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
    // Read after the capture has ended: capturing a line does not keep it out of the run's list.
    EXPECT_EQ(Log::Errors(), std::vector<std::string>{"picture not loaded"})
        << "the state file's errors hold errors only";
    Log::ClearErrors();
}

TEST(Log, StandardErrorNamesTheLevelOfWarningsAndErrors) {
    testing::internal::CaptureStderr();
    Log::Info("started");
    Log::Warning("seconds 0 refused; using 1");
    Log::Error("picture not loaded");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "started\nwarning: seconds 0 refused; using 1\nerror: picture not loaded\n");
    Log::ClearErrors();
}

}  // namespace
}  // namespace platform
