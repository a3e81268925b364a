/*
 * Feeds OZPNGReader in-memory byte streams and compares the records, sprites, log lines and errors
 * that come back. Ints writes a container's int32 values by hand where the exact bytes matter,
 * while the Container fixture wraps given records and an image where the sprites matter. Read runs
 * the full path from stream to sprites. ReadSelections stops in front of the image, which is why
 * one test checks the stream position and the last one puts both entry points through the same
 * broken input.
 */
#include "forms/ozpng_reader.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "forms/ozpng_fixtures.h"
#include "platform/resources/resources.h"
#include "platform/scene/log.h"

namespace trio {
namespace {

using platform::Border;
using platform::LogCapture;
using platform::Rect;
using testing_support::Container;
using testing_support::SolidPng;
using testing_support::StreamOf;
using Selection = OZPNGReader::Selection;

OZPNGReader::Contents Read(const std::vector<std::uint8_t>& bytes) {
    auto in = StreamOf(bytes);
    return OZPNGReader::ReadOZPNG(in, "Sprites/test");
}

std::vector<std::uint8_t> Ints(std::initializer_list<std::int32_t> values) {
    std::vector<std::uint8_t> bytes;
    for (const std::int32_t value : values) {
        ozpng::AppendInt32(bytes, value);
    }
    return bytes;
}

TEST(OZPNGReaderTest, SelectionsAreTheRecordsInFileOrderAndTheImageIsLeftUnread) {
    // After the count 2 come two records of ten int32s, 40 bytes each. Nine go into a Selection
    // and the tenth, 99 in the first record and -1 in the second, is read past without being kept.
    std::vector<std::uint8_t> bytes =
        Ints({2, 9, 1, 2, 3, 4, 5, 6, 7, 8, 99, -3, 10, 20, 30, 40, 0, 0, 0, 0, -1});
    bytes.insert(bytes.end(), {0x89, 'P', 'N', 'G'});
    auto in = StreamOf(bytes);
    LogCapture log;

    const auto selections = OZPNGReader::ReadSelections(in, "Sprites/test");

    const std::vector<Selection> expected = {{9, 1, 2, 3, 4, 5, 6, 7, 8},
                                             {-3, 10, 20, 30, 40, 0, 0, 0, 0}};
    EXPECT_EQ(selections, expected);
    // 4 bytes of count and 2 * 40 of records put the stream at byte 84, on the 0x89 that opens the
    // image, so a caller can go on from there.
    EXPECT_EQ(in.tellg(), 4 + 2 * 40);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(OZPNGReaderTest, EachSpriteIsARegionOfItsOwnAndOneBeyondTheImageCountsUpFromItsBottom) {
    // Records count y down from the top of the 100 x 100 image. The third ends exactly at the
    // bottom, 90 + 10 = 100, and still counts as inside; the fourth ends at 105, and its rect gets
    // y = 100 - 95 - 10 = -5.
    const Selection records[] = {
        {7, 10, 20, 30, 40}, {3, 0, 0, 100, 100}, {1, 60, 90, 5, 10}, {4, 60, 95, 5, 10}};
    LogCapture log;

    const auto [selections, sprites] = Read(Container(records));

    ASSERT_EQ(sprites.size(), 4u);
    const struct {
        Rect rect;
        int width;
        int height;
    } expected[] = {
        {{0, 0, 30, 40}, 30, 40},
        {{0, 0, 100, 100}, 100, 100},
        {{0, 0, 5, 10}, 5, 10},
        // Its records reach 5 pixels below the image: drawn from the whole image, as recorded.
        {{60, -5, 5, 10}, 100, 100},
    };
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sprites[i]->rect, expected[i].rect);
        EXPECT_EQ(sprites[i]->texture->width(), expected[i].width);
        EXPECT_EQ(sprites[i]->texture->height(), expected[i].height);
        EXPECT_EQ(sprites[i]->pivot, (platform::Vec2{0.5f, 0.5f}));
        EXPECT_EQ(sprites[i]->pixelsPerUnit, 1000);
    }
    // The second record covers the whole image, yet it too has a texture apart from the first
    // sprite's.
    EXPECT_NE(sprites[0]->texture, sprites[1]->texture);
    // One line for the container, however many sprites are cut from it.
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"OZPNGReader: mainTex.format = RGBA32"});
}

TEST(OZPNGReaderTest, BordersAreLeftBottomRightTop) {
    struct Case {
        Selection record;
        Border border;
    };
    // The case 1, 2, 3, 4 is the one that shows two sides swapped; four equal values would pass in
    // any order.
    const Case cases[] = {
        {{0, 0, 0, 40, 40, 0, 0, 0, 0}, {}},
        {{0, 0, 0, 40, 40, 8, 8, 8, 8}, {8, 8, 8, 8}},
        {{0, 0, 0, 40, 40, 1, 2, 3, 4}, {1, 2, 3, 4}},
    };
    LogCapture log;
    for (const Case& c : cases) {
        const Selection records[] = {c.record};
        const auto [selections, sprites] = Read(Container(records));
        EXPECT_EQ(sprites.at(0)->border, c.border) << c.record.bx << c.record.by;
        EXPECT_EQ(sprites.at(0)->border.IsZero(), c.border.IsZero());
    }
}

TEST(OZPNGReaderTest, ZeroRecordsGiveOneSpriteOverTheWholeImage) {
    LogCapture log;
    // Width and height differ so that a rect with the two exchanged would fail.
    const auto [selections, sprites] = Read(Container({}, SolidPng(64, 32)));

    EXPECT_TRUE(selections.empty());
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0]->rect, (Rect{0, 0, 64, 32}));
    EXPECT_EQ(sprites[0]->pixelsPerUnit, 1000);
    EXPECT_TRUE(sprites[0]->border.IsZero());
}

TEST(OZPNGReaderTest, ContainersShorterThanTheirCountAreReadErrors) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* says;
    };
    // A count of 2, one whole record of ten values, then two values of the second. Records are
    // numbered from 0 in the message, so the one that breaks off is record 1.
    std::vector<std::uint8_t> oneOfTwo = Ints({2, 1, 0, 0, 4, 4, 0, 0, 0, 0, 0, 2, 0});
    // The INT_MAX case also holds one whole record, so reading has to give up at record 1 with the
    // ordinary error instead of failing on the size the count promises.
    const Case cases[] = {
        {"empty", {}, "too short to hold its count"},
        {"part of a count", {1, 0, 0}, "too short to hold its count"},
        {"negative count", Ints({-1, 1, 0, 0, 4, 4, 0, 0, 0, 0, 0}), "negative count, -1"},
        {"count beyond the bytes", Ints({INT_MAX, 1, 0, 0, 4, 4, 0, 0, 0, 0, 0}),
         "ends in record 1 of 2147483647"},
        {"a record cut short", oneOfTwo, "ends in record 1 of 2"},
    };
    for (const Case& c : cases) {
        for (const bool withImage : {false, true}) {
            auto in = StreamOf(c.bytes);
            try {
                if (withImage) {
                    OZPNGReader::ReadOZPNG(in, "Sprites/broken");
                } else {
                    OZPNGReader::ReadSelections(in, "Sprites/broken");
                }
                // Reached only when nothing was thrown. An exception of another type is not caught
                // here and fails the test by escaping.
                ADD_FAILURE() << c.name << " was read";
            } catch (const platform::ResourceError& error) {
                EXPECT_EQ(error.ResourcePath(), "Sprites/broken") << c.name;
                EXPECT_NE(std::string(error.what()).find("\"Sprites/broken\""), std::string::npos)
                    << error.what();
                EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos)
                    << error.what();
            }
        }
    }
}

}  // namespace
}  // namespace trio
