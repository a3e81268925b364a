/*
 * Drives OZPNGLoader with containers written to a temporary resource root. LoadOZPNG returns a
 * sprite and decodes the image, while LoadOriginalSize takes a size from the records alone, and
 * the two keep separate caches. An unknown number is logged and answered with null or (-1, -1), a
 * missing or malformed container throws ResourceError, and an image that does not decode gives a
 * sprite of one transparent pixel.
 */
#include "forms/ozpng_loader.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "forms/ozpng_fixtures.h"
#include "platform/resources/resources.h"
#include "platform/scene/log.h"
#include "support/temp_dir.h"

namespace trio {
namespace {

using platform::LogCapture;
using platform::Rect;
using platform::ResourceError;
using platform::Vec2;
using testing_support::Container;
using Selection = ozpng::Selection;

// Containers live in a resource root of their own. The loader's caches last for the whole run,
// so every container gets a name no other test uses.
class OZPNGLoaderTest : public testing::Test {
  protected:
    // The old root is saved before it is replaced. TearDown restores it while root_ still exists,
    // as members are destroyed only after it has run.
    void SetUp() override {
        previous_ = platform::Resources::Root();
        platform::Resources::SetRoot(root_.path());
        std::filesystem::create_directories(root_ / "Sprites");
    }
    void TearDown() override { platform::Resources::SetRoot(previous_); }

    // A container name that no other test has used.
    std::string Name() {
        // Static because gtest makes a new fixture object per test: a member counter would restart
        // and repeat names that the caches already hold.
        static int made = 0;
        return "loader-test-" + std::to_string(++made);
    }

    void Write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        // The stream is a temporary that closes at the end of the statement, so the bytes have
        // reached the file before a loader opens it.
        std::ofstream(File(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
    }

    std::filesystem::path File(const std::string& name) const {
        return root_ / ("Sprites/" + name + ".bytes");
    }

  private:
    testing_support::TempDir root_;
    std::filesystem::path previous_;
};

// The message of the ResourceError that `load` throws, checking that it names the container.
std::string ErrorOf(const std::string& name, const std::function<void()>& load) {
    // An exception of another type passes through and fails the test in gtest. If nothing is
    // thrown, a failure is recorded and an empty message returned, so the caller can go on.
    try {
        load();
    } catch (const ResourceError& error) {
        EXPECT_EQ(error.ResourcePath(), "Sprites/" + name);
        return error.what();
    }
    ADD_FAILURE() << name << " loaded";
    return "";
}

TEST_F(OZPNGLoaderTest, HandsOutTheSpriteOfANumberOrNoneWithTheDiagnosticLine) {
    const std::string name = Name();
    const Selection records[] = {{7, 10, 20, 30, 40}};
    Write(name, Container(records));
    LogCapture log;

    const auto sprite = OZPNGLoader::LoadOZPNG(name, 7);
    ASSERT_NE(sprite, nullptr);
    // The rectangle has the record's size but not its position (10, 20) in the image; it starts at
    // zero.
    EXPECT_EQ(sprite->rect, (Rect{0, 0, 30, 40}));

    EXPECT_EQ(OZPNGLoader::LoadOZPNG(name, 0), nullptr);
    // Errors are singled out because the successful load of number 7 logs a line of its own.
    EXPECT_EQ(log.ErrorLines(),
              std::vector<std::string>{"index 0 is not present at layout " + name + "."});
}

TEST_F(OZPNGLoaderTest, OriginalSizeComesFromTheRecordsWithoutDecoding) {
    const std::string name = Name();
    const Selection records[] = {{7, 10, 20, 30, 40}};
    // An image that does not decode shows that it is never looked at.
    Write(name, Container(records, {1, 2, 3}));
    LogCapture log;

    EXPECT_EQ(OZPNGLoader::LoadOriginalSize(name, 7), (Vec2{30, 40}));
    EXPECT_TRUE(log.Lines().empty());

    // An unknown number gives (-1, -1) and no exception, so a caller has to test for it before
    // using the size.
    EXPECT_EQ(OZPNGLoader::LoadOriginalSize(name, 8), (Vec2{-1, -1}));
    EXPECT_EQ(log.Lines(),
              std::vector<std::string>{"index 8 is not present at layout " + name + "."});
}

TEST_F(OZPNGLoaderTest, NumbersNeedNotBeContiguous) {
    const std::string name = Name();
    // The numbers are out of order and the widths differ, so a lookup by position would show: 0
    // and 1 are positions in this list but not numbers, and position 2 holds number 9, not number
    // 2.
    const Selection records[] = {{5, 0, 0, 10, 10}, {2, 10, 0, 20, 10}, {9, 30, 0, 30, 10}};
    Write(name, Container(records));
    LogCapture log;

    for (const Selection& record : records) {
        const auto sprite = OZPNGLoader::LoadOZPNG(name, record.num);
        ASSERT_NE(sprite, nullptr) << record.num;
        EXPECT_EQ(sprite->rect.width, record.w) << record.num;
        EXPECT_EQ(OZPNGLoader::LoadOriginalSize(name, record.num).x, record.w) << record.num;
    }
    for (const int missing : {0, 1, 3}) {
        EXPECT_EQ(OZPNGLoader::LoadOZPNG(name, missing), nullptr) << missing;
    }
    EXPECT_EQ(log.ErrorLines().size(), 3u);
}

TEST_F(OZPNGLoaderTest, ZeroRecordsGiveNoSpriteForAnyNumber) {
    const std::string name = Name();
    Write(name, Container({}));
    LogCapture log;

    // The container is well formed though empty, so both calls answer as for an unknown number and
    // do not throw.
    for (const int num : {0, 1, -1}) {
        EXPECT_EQ(OZPNGLoader::LoadOZPNG(name, num), nullptr) << num;
        EXPECT_EQ(OZPNGLoader::LoadOriginalSize(name, num), (Vec2{-1, -1})) << num;
    }
}

TEST_F(OZPNGLoaderTest, EachCacheReadsItsContainerOnce) {
    const std::string name = Name();
    const Selection records[] = {{1, 0, 0, 50, 50}};
    Write(name, Container(records));
    LogCapture log;

    const auto first = OZPNGLoader::LoadOZPNG(name, 1);
    // With the file gone, getting the same sprite again proves that it came from the cache.
    std::filesystem::remove(File(name));
    EXPECT_EQ(OZPNGLoader::LoadOZPNG(name, 1), first);
    EXPECT_EQ(log.Lines().size(), 1u) << "the image is decoded once";

    // The size cache is filled by its own read, which now finds no container.
    ErrorOf(name, [&] { OZPNGLoader::LoadOriginalSize(name, 1); });
}

TEST_F(OZPNGLoaderTest, MissingShortOrDuplicatedContainersAreNotCached) {
    struct Case {
        const char* name;
        bool write;
        std::vector<std::uint8_t> bytes;
        const char* says;
    };
    // Records 0 and 2 share the number 4. The same container cut to 64 bytes ends inside record 1,
    // counting from zero, though it still announces three.
    const Selection twice[] = {{4, 0, 0, 8, 8}, {7, 8, 0, 8, 8}, {4, 16, 0, 8, 8}};
    std::vector<std::uint8_t> short_ = Container(twice);
    short_.resize(4 + 40 + 20);
    const Case cases[] = {
        {"missing", false, {}, "not found"},
        {"short", true, short_, "ends in record 1 of 3"},
        {"two records of one number", true, Container(twice), "numbered 4: records 0 and 2"},
    };
    const Selection good[] = {{4, 0, 0, 8, 8}};
    for (const Case& c : cases) {
        // Both loading calls go through each case under a fresh name, so neither can profit from
        // what the other has cached.
        for (const bool sprites : {true, false}) {
            const std::string name = Name();
            if (c.write) {
                Write(name, c.bytes);
            }
            const auto load = [&] {
                if (sprites) {
                    OZPNGLoader::LoadOZPNG(name, 4);
                } else {
                    OZPNGLoader::LoadOriginalSize(name, 4);
                }
            };
            const std::string message = ErrorOf(name, load);
            EXPECT_NE(message.find(name), std::string::npos) << message;
            EXPECT_NE(message.find(c.says), std::string::npos) << c.name << ": " << message;

            // A good container now replaces the bad one under the same name; had the failure been
            // remembered, this second load would throw again.
            Write(name, Container(good));
            EXPECT_NO_THROW(load()) << c.name << " was cached";
        }
    }
}

TEST_F(OZPNGLoaderTest, AnImageThatDoesNotDecodeIsLoggedAndDrawsNothing) {
    const std::string svg =
        "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='20'>"
        "<rect width='20' height='20' fill='red'/></svg>";
    const std::vector<std::vector<std::uint8_t>> images = {
        {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0},  // a PNG cut short
        {svg.begin(), svg.end()},                             // a picture, but not a PNG
        {},
    };
    const Selection records[] = {{3, 0, 0, 20, 20}};
    for (const auto& image : images) {
        const std::string name = Name();
        Write(name, Container(records, image));
        // Captured anew for each image, so that the single error line counted below belongs to
        // this one.
        LogCapture log;

        const auto sprite = OZPNGLoader::LoadOZPNG(name, 3);

        ASSERT_EQ(log.ErrorLines().size(), 1u) << image.size();
        EXPECT_NE(log.ErrorLines()[0].find(name), std::string::npos) << log.ErrorLines()[0];
        // A sprite of one transparent pixel: an image without a sprite would draw a rectangle.
        ASSERT_NE(sprite, nullptr);
        // The pointers and the pixel count are asserted because a failed EXPECT would carry on and
        // read through them.
        ASSERT_NE(sprite->texture, nullptr);
        const SDL_Surface* pixels = sprite->texture->surface();
        ASSERT_EQ(pixels->w * pixels->h, 1);
        EXPECT_EQ(static_cast<const std::uint8_t*>(pixels->pixels)[3], 0) << "alpha";
        EXPECT_EQ(sprite->rect, (Rect{0, 0, 1, 1}));
    }
}

}  // namespace
}  // namespace trio
