/*
 * Checks how ParseOptions turns the command line into Options: the values it reads, those left
 * when nothing is given, and the arguments it refuses with UsageError.
 */
#include "app/options.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(Options, ReadsEveryOption) {
    // The resources path has to be an existing folder, hence /tmp; the script and the output files
    // are only names at this stage and need not exist.
    const Options options = ParseOptions(
        {"--headless", "--size",      "1536x2048", "--dpi",      "264",   "--lang",
         "ru",         "--resources", "/tmp",      "--data-dir", "data",  "--seed",
         "42",         "--seconds",   "2.5",       "--script",   "s.txt", "--screenshot",
         "s.png",      "--state",     "s.json",    "--ads-fill", "0.25",  "--no-ads"});
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.width, 1536);
    EXPECT_EQ(options.height, 2048);
    EXPECT_FLOAT_EQ(options.dpi, 264);
    EXPECT_EQ(options.language, "ru");
    EXPECT_EQ(options.resources, "/tmp");
    EXPECT_EQ(options.dataDir, "data");
    EXPECT_EQ(options.seed, 42u);
    EXPECT_DOUBLE_EQ(*options.seconds, 2.5);
    EXPECT_EQ(options.script, "s.txt");
    EXPECT_EQ(options.screenshot, "s.png");
    EXPECT_EQ(options.state, "s.json");
    EXPECT_FLOAT_EQ(*options.adsFill, 0.25f);
    EXPECT_TRUE(options.noAds);
}

TEST(Options, DefaultsToAPhoneScreen) {
    const Options options = ParseOptions({});
    EXPECT_FALSE(options.headless);
    EXPECT_EQ(options.width, 1080);
    EXPECT_EQ(options.height, 1920);
    EXPECT_FLOAT_EQ(options.dpi, 441);
    // Unset, which is not the same as a fill of 0.
    EXPECT_FALSE(options.adsFill);
    EXPECT_FALSE(options.noAds);
}

TEST(Options, RefusesWhatItCannotFollow) {
    // Covers unknown options, missing values, text that is no number and numbers out of range. A
    // nan needs its own case because it compares false with both ends of a range. /dev/null exists
    // but is no folder.
    const std::vector<std::vector<std::string>> refused = {
        {"--fullscreen"},
        {"--seed"},
        {"--seed", "-1"},
        {"--seed", "ten"},
        {"--size", "1080"},
        {"--size", "0x100"},
        {"--size", "10x9999"},
        {"--size", "axb"},
        {"--dpi", "0"},
        {"--dpi", "nan"},
        {"--seconds", "-2"},
        {"--seconds", "inf"},
        {"--lang", ""},
        {"--state"},
        {"--resources", "/nowhere"},
        {"--resources", "/dev/null"},
        {"--ads-fill", "1.5"},
        {"--ads-fill", "-0.1"},
        {"--ads-fill", "nan"},
    };
    for (const auto& arguments : refused) {
        // An option given alone has no second argument to name.
        SCOPED_TRACE(arguments[0] + (arguments.size() > 1 ? " " + arguments[1] : ""));
        EXPECT_THROW(ParseOptions(arguments), UsageError);
    }
}

}  // namespace
}  // namespace app
