/*
 * Checks that a CpuGlThreads object sets LP_NUM_THREADS, which Mesa's llvmpipe reads, for as long
 * as it lives, and leaves a value that is already there alone.
 */
#include "platform/render/cpu_gl_threads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

namespace platform {
namespace {

std::optional<std::string> DrawingThreadsSetting() {
    const char* value = std::getenv("LP_NUM_THREADS");
    // Copied into a string, since a later setenv or unsetenv may invalidate the pointer from
    // getenv.
    return value ? std::optional<std::string>(value) : std::nullopt;
}

TEST(CpuGlThreadsTest, SetsTheDriversThreadsWhileItLivesUnlessTheUserChoseANumber) {
    EXPECT_GE(CpuGlThreadCount(), 1u);
    // hardware_concurrency may return 0, hence the lower bound of 1.
    EXPECT_LE(CpuGlThreadCount(),
              std::min(kMostCpuGlThreads, std::max(1u, std::thread::hardware_concurrency())));
    // Saved here and put back at the end, because the environment belongs to the whole process and
    // later tests share it.
    const std::optional<std::string> users = DrawingThreadsSetting();
    unsetenv("LP_NUM_THREADS");
    {
        const CpuGlThreads threads;
        EXPECT_EQ(DrawingThreadsSetting(), std::to_string(CpuGlThreadCount()));
    }
    EXPECT_EQ(DrawingThreadsSetting(), std::nullopt) << "programs started later inherit nothing";

    setenv("LP_NUM_THREADS", "0", 1);
    {
        const CpuGlThreads threads;
        EXPECT_EQ(DrawingThreadsSetting(), "0");
    }
    EXPECT_EQ(DrawingThreadsSetting(), "0") << "the user's own number stays";

    if (users) {
        setenv("LP_NUM_THREADS", users->c_str(), 1);
    } else {
        unsetenv("LP_NUM_THREADS");
    }
}

}  // namespace
}  // namespace platform
