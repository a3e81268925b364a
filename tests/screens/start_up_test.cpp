/*
 * Starts the whole game with no input beyond the wait for the splash, in different languages and
 * screen sizes, and checks that it settles on the lobby with no errors and no blank text.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "screens/screen_run.h"

namespace {

using testing_support::RunScreens;

class StartUpTest : public ::testing::TestWithParam<std::tuple<const char*, std::pair<int, int>>> {
};

TEST_P(StartUpTest, EndsWithTheLobbyAloneAndEveryTextFilled) {
    const auto& [language, size] = GetParam();
    const auto run = RunScreens("", language, size.first, size.second);
    // Comes first because a run that fails its script leaves no state to read.
    ASSERT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.state["shown"], nlohmann::json::array({"Forms.Lobby"}));
    EXPECT_EQ(run.state["errors"], nlohmann::json::array());
    // An empty set of texts would let the loop below pass without checking one.
    ASSERT_FALSE(run.state["texts"].empty());
    for (const auto& [path, text] : run.state["texts"].items()) {
        EXPECT_FALSE(text.get<std::string>().empty()) << path;
    }
    EXPECT_EQ(run.TextOf("keysCount"), "x 5") << "the balance shows once the splash leaves";
}

// Two languages by three sizes make six runs.
INSTANTIATE_TEST_SUITE_P(ScreensAndLanguages, StartUpTest,
                         ::testing::Combine(::testing::Values("en", "ru"),
                                            ::testing::Values(std::pair{1080, 1920},
                                                              std::pair{1080, 2340},
                                                              std::pair{1536, 2048})));

}  // namespace
