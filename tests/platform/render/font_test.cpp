/*
 * Checks that a font opens by resource path or by file, keeps one SDL_ttf handle per pixel size,
 * and remains a usable object when its file cannot be read. Such a font measures zero, has null
 * handles and gives no image, and the failure is logged once. Each test gets a temporary folder
 * from the fixture, and LogCapture collects the error lines that the tests count.
 */
#include "platform/render/font.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/render/text_raster.h"
#include "platform/resources/resources.h"
#include "platform/scene/log.h"

namespace platform {
namespace fs = std::filesystem;
namespace {

const fs::path kComfortaa = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf";

// A folder of its own for one test, removed after it.
class FontTest : public testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep runs at the same time, and the tests of one run,
        // out of each other's folders.
        folder_ = fs::temp_directory_path() /
                  ("emoji-trio-font-" + std::to_string(getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    const fs::path& folder() const { return folder_; }

  private:
    fs::path folder_;
};

TEST_F(FontTest, OpensByResourcePathWithoutExtension) {
    fs::create_directories(folder() / "Fonts");
    fs::copy_file(kComfortaa, folder() / "Fonts/Comfortaa-Regular.ttf");
    const fs::path previous = Resources::Root();
    Resources::SetRoot(folder());
    LogCapture log;
    auto font = Font::FromResource("Fonts/Comfortaa-Regular");
    // The root is reached through static calls, so it goes back before the checks; a failed check
    // then cannot leave later tests with a deleted folder.
    Resources::SetRoot(previous);
    EXPECT_TRUE(font->loaded());
    EXPECT_EQ(font->name(), "Fonts/Comfortaa-Regular");
    EXPECT_GT(font->LineSkip(20), 20);
    EXPECT_GT(font->Width("Emoji Trio", 20), font->Width("Emoji", 20));
    EXPECT_TRUE(log.ErrorLines().empty());
}

TEST_F(FontTest, KeepsOneHandlePerPixelSize) {
    auto font = Font::FromFile(kComfortaa);
    TTF_Font* twenty = font->Handle(20);
    ASSERT_NE(twenty, nullptr);
    EXPECT_EQ(font->Handle(20), twenty);
    EXPECT_NE(font->Handle(21), twenty);
    EXPECT_GT(TTF_FontHeight(font->Handle(40)), TTF_FontHeight(twenty));
    // A size of 0 shares the handle of size 1.
    EXPECT_EQ(font->Handle(0), font->Handle(1));
}

TEST_F(FontTest, MissingOrBrokenFontIsReportedOnceAndDrawsNothing) {
    std::ofstream(folder() / "broken.ttf") << "not a font";
    std::ofstream(folder() / "empty.ttf");
    struct Case {
        std::string name;
        std::function<Font&()> open;
    };
    // The cases return references, so this keeps the font of the current case alive until the next
    // case replaces it.
    std::unique_ptr<Font> owned;
    const Case cases[] = {
        {"Fonts/NoSuchFont", []() -> Font& { return Fonts::Get("Fonts/NoSuchFont"); }},
        {"missing.ttf",
         [&]() -> Font& { return *(owned = Font::FromFile(folder() / "missing.ttf")); }},
        {"broken.ttf",
         [&]() -> Font& { return *(owned = Font::FromFile(folder() / "broken.ttf")); }},
        {"empty.ttf", [&]() -> Font& { return *(owned = Font::FromFile(folder() / "empty.ttf")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Capturing starts before the font is opened, so the single error allowed below covers the
        // opening and all the failed uses after it.
        LogCapture log;
        Font& font = c.open();
        EXPECT_FALSE(font.loaded());
        EXPECT_EQ(font.LineSkip(20), 0);
        EXPECT_EQ(font.Width("text", 20), 0);
        EXPECT_EQ(font.Handle(20), nullptr);
        const TextImage image = RenderText(font, "text", {100, 100}, {});
        EXPECT_EQ(image.surface, nullptr);
        ASSERT_EQ(log.ErrorLines().size(), 1u);
        EXPECT_NE(log.ErrorLines()[0].find(c.name), std::string::npos) << log.ErrorLines()[0];
    }
    // The game's fonts are opened once, so a missing one is not reported again.
    LogCapture log;
    EXPECT_FALSE(Fonts::Get("Fonts/NoSuchFont").loaded());
    EXPECT_TRUE(log.ErrorLines().empty());
}

}  // namespace
}  // namespace platform
