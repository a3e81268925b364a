/*
 * Checks how resource paths, mostly without an extension, are matched to files below one root
 * folder, and how failures are reported. The fixture points the static root at the test files
 * before each test and puts the former root back afterwards. Loads that must fail go through
 * ErrorOf, which hands back the message for comparison. Two failures are told apart: a path that
 * could leave the root is refused, and a path within it that matches no file is not found.
 */
#include "platform/resources/resources.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace platform {
namespace {

const std::filesystem::path kRoot = std::filesystem::path(EMOJI_TRIO_TEST_FIXTURES) / "resources";

class ResourcesTest : public testing::Test {
  protected:
    void SetUp() override {
        previous_ = Resources::Root();
        Resources::SetRoot(kRoot);
    }
    void TearDown() override { Resources::SetRoot(previous_); }

  private:
    std::filesystem::path previous_;
};

// The message of the ResourceError that `load` throws, checking that it names `path`.
std::string ErrorOf(const std::string& path, const std::function<void()>& load) {
    // Another type of exception is not caught here and fails the test through gtest. The checks
    // are EXPECT and ADD_FAILURE because gtest's fatal ASSERT macros do not compile in a function
    // that returns a value.
    try {
        load();
    } catch (const ResourceError& error) {
        EXPECT_EQ(error.ResourcePath(), path);
        return error.what();
    }
    ADD_FAILURE() << path << " loaded";
    return "";
}

TEST_F(ResourcesTest, FindsTextByPathWithoutExtension) {
    struct Case {
        std::string path;
        std::string text;
    };
    // Configs holds a config in both JSON and text form: the bare name finds the JSON one, and the
    // whole file name picks the other. Commas and spaces in names are taken as they are.
    const Case cases[] = {
        {"Configs/config", "{\"music\": true}\n"},
        {"Configs/config.txt", "music=on\n"},  // a whole file name
        {"Animations/9,1/9,1_ske", "{\"armature\": \"9,1\"}\n"},
        {"Forms/5625/Shop front", "shop front\n"},
        {"readme", "resources for the tests\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Resources::LoadText(c.path), c.text) << c.path;
        EXPECT_TRUE(Resources::Exists(c.path)) << c.path;
    }
}

TEST_F(ResourcesTest, ExtensionsAreTriedInTheCallersOrder) {
    EXPECT_EQ(Resources::LoadText("Configs/config", {".txt", ".json"}), "music=on\n");
    // An extension may also be given without its dot.
    EXPECT_EQ(Resources::LoadText("Configs/config", {"json"}), "{\"music\": true}\n");
    EXPECT_EQ(Resources::Find("Sprites/hero", {".bytes"}), kRoot / "Sprites/hero.bytes");
    // With no extensions given, byte order of the file names decides.
    EXPECT_EQ(Resources::Find("Sprites/hero"), kRoot / "Sprites/hero.bytes");
}

TEST_F(ResourcesTest, LoadsBytesUnchanged) {
    // These bytes would not survive a read that translates line ends or stops at a zero byte.
    const std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0x00, 0xff};
    EXPECT_EQ(Resources::LoadBytes("Sprites/hero", {".bytes"}), png);
    EXPECT_EQ(Resources::LoadBytes("Sprites/hero.bytes"), png);
}

TEST_F(ResourcesTest, ListsTextResourcesOfAFolderInByteOrder) {
    // In byte order capitals sort before small letters, so "about" comes last. The names have no
    // extension and keep their folder, which is the form LoadText takes.
    const std::vector<std::string> forms = {"Forms/5625/Game", "Forms/5625/Lobby",
                                            "Forms/5625/Shop front", "Forms/5625/about"};
    EXPECT_EQ(Resources::ListText("Forms/5625"), forms);
    EXPECT_EQ(Resources::ListText("Forms/5625/"), forms);
    EXPECT_EQ(Resources::ListText("Forms/5625", {".bytes"}),
              std::vector<std::string>{"Forms/5625/atlas"});
    // An empty path means the root itself, and files in its subfolders are not listed.
    EXPECT_EQ(Resources::ListText(""), std::vector<std::string>{"readme"});
}

TEST_F(ResourcesTest, MissingResourceNamesThePathAndWhereItWasLooked) {
    const std::string configs = (kRoot / "Configs").string();
    // The full wording is checked once here, with the default extensions in it; the table below
    // checks only the part its cases share.
    EXPECT_EQ(ErrorOf("Configs/missing", [] { Resources::LoadText("Configs/missing"); }),
              "resource \"Configs/missing\" not found: looked in " + configs +
                  " for \"missing\" with .json, .xml, .txt");

    struct Case {
        std::string path;
        std::function<void()> load;
    };
    // "..config" merely begins with two dots and is no ".." segment, so it counts as not found and
    // is not refused.
    const Case cases[] = {
        {"Sprites/hero", [] { Resources::LoadBytes("Sprites/hero", {".jpg"}); }},
        {"Forms/5625/Nested", [] { Resources::LoadBytes("Forms/5625/Nested"); }},  // a folder
        {"Nowhere/config", [] { Resources::LoadText("Nowhere/config"); }},
        {"Configs/..config", [] { Resources::LoadText("Configs/..config"); }},
        {"Forms/missing", [] { Resources::ListText("Forms/missing"); }},
    };
    for (const Case& c : cases) {
        const std::string message = ErrorOf(c.path, c.load);
        EXPECT_NE(message.find("\"" + c.path + "\" not found"), std::string::npos) << message;
    }
    EXPECT_FALSE(Resources::Exists("Configs/missing"));
}

TEST_F(ResourcesTest, RefusesPathsThatLeaveTheRoot) {
    // The root folder is itself called resources, so this path leads out and back to a file that
    // exists; the ".." alone gets it refused.
    const std::string outside = "../resources/Configs/config";
    EXPECT_EQ(ErrorOf(outside, [&] { Resources::LoadText(outside); }),
              "resource path \"" + outside +
                  "\" refused: it has a \"..\" segment (resources stay in " + kRoot.string() + ")");

    struct Case {
        std::string path;
        std::function<void()> load;
    };
    // Exists() throws for such a path too, although it returns false for one that is merely
    // missing. "Configs/../Configs/config" never ends up outside the root and is refused all the
    // same.
    const Case cases[] = {
        {"/etc/hostname", [] { Resources::LoadText("/etc/hostname", {}); }},
        {"Configs/../Configs/config", [] { Resources::LoadText("Configs/../Configs/config"); }},
        {"Configs/..", [] { Resources::LoadBytes("Configs/.."); }},
        {"Configs/../../x", [] { Resources::Exists("Configs/../../x"); }},
        {"..", [] { Resources::ListText(".."); }},
        {"/", [] { Resources::ListText("/"); }},
    };
    for (const Case& c : cases) {
        const std::string message = ErrorOf(c.path, c.load);
        EXPECT_NE(message.find("\"" + c.path + "\" refused"), std::string::npos) << message;
    }
}

}  // namespace
}  // namespace platform
