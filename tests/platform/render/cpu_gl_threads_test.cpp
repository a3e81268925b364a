#include "platform/render/cpu_gl_threads.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace platform {
namespace {

std::optional<std::string> DrawingThreadsSetting() {
    const char* value = std::getenv("LP_NUM_THREADS");
    return value ? std::optional<std::string>(value) : std::nullopt;
}

TEST(CpuGlThreadsTest, SetsTheDriversThreadsWhileItLivesUnlessTheUserChoseANumber) {
    const std::optional<std::string> users = DrawingThreadsSetting();
    unsetenv("LP_NUM_THREADS");
    {
        const CpuGlThreads threads;
        EXPECT_EQ(DrawingThreadsSetting(), kCpuGlThreads);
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
