#include "platform/render/text_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/font.h"

namespace platform {
namespace {

// Every character is half the pixel size wide and lines are the pixel size apart, so that the
// expected layouts can be worked out by hand.
class EvenFont : public FontMetrics {
  public:
    int LineSkip(int pixelSize) override { return pixelSize; }
    int Width(std::string_view text, int pixelSize) override {
        int characters = 0;
        for (const char byte : text) {
            characters += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
        }
        return characters * (pixelSize / 2);
    }
};

std::vector<std::string> Texts(const TextLayout& layout) {
    std::vector<std::string> texts;
    for (const TextLine& line : layout.lines) {
        texts.push_back(line.text);
    }
    return texts;
}

TEST(TextLayoutTest, BreaksAtNewlinesAndWrapsAtSpaces) {
    struct Case {
        std::string text;
        float width;
        std::vector<std::string> lines;
    };
    // Characters are 10 wide.
    const Case cases[] = {
        {"hello world", 200, {"hello world"}},
        {"hello world", 110, {"hello world"}},  // exactly as wide as the box
        {"hello world", 109, {"hello", "world"}},
        {"one two three", 70, {"one two", "three"}},
        {"a\nb", 200, {"a", "b"}},
        {"a\n\nb", 200, {"a", "", "b"}},
        {"a\r\nb", 200, {"a", "b"}},
        {"a\n", 200, {"a", ""}},
        {"\n", 200, {"", ""}},
        {"", 200, {}},
        {"unbreakable ok", 50, {"unbreakable", "ok"}},
        {"ok unbreakable ok", 50, {"ok", "unbreakable", "ok"}},
        {"a b", 0, {"a", "b"}},
        {"  indented text", 1000, {"  indented text"}},
        {"wide   gaps here", 200, {"wide   gaps here"}},
        {"wide   gaps here", 100, {"wide", "gaps here"}},
        {"trailing   ", 200, {"trailing"}},
        {"Привет мир", 60, {"Привет", "мир"}},
        {"Привет мир\nпока", 100, {"Привет мир", "пока"}},
    };
    EvenFont font;
    for (const Case& c : cases) {
        const TextLayout layout = LayoutText(font, c.text, {c.width, 100}, {.fontSize = 20});
        EXPECT_EQ(Texts(layout), c.lines) << '"' << c.text << "\" in " << c.width;
        for (const TextLine& line : layout.lines) {
            EXPECT_EQ(line.rect.width, font.Width(line.text, 20)) << line.text;
        }
    }
}

TEST(TextLayoutTest, PlacesLinesByTheAlignment) {
    struct Case {
        TextAnchor alignment;
        float shortX;  // "ab", 20 wide
        float longX;   // "abcd", 40 wide
        float firstY;  // the lower edge of the first line; the second is 20 below
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 0, 80},      {TextAnchor::UpperCenter, 40, 30, 80},
        {TextAnchor::UpperRight, 80, 60, 80},   {TextAnchor::MiddleLeft, 0, 0, 50},
        {TextAnchor::MiddleCenter, 40, 30, 50}, {TextAnchor::MiddleRight, 80, 60, 50},
        {TextAnchor::LowerLeft, 0, 0, 20},      {TextAnchor::LowerCenter, 40, 30, 20},
        {TextAnchor::LowerRight, 80, 60, 20},
    };
    EvenFont font;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        const TextLayout layout =
            LayoutText(font, "ab\nabcd", {100, 100}, {.fontSize = 20, .alignment = c.alignment});
        ASSERT_EQ(layout.lines.size(), 2u);
        EXPECT_EQ(layout.lines[0].rect, (Rect{c.shortX, c.firstY, 20, 20}));
        EXPECT_EQ(layout.lines[1].rect, (Rect{c.longX, c.firstY - 20, 40, 20}));
        EXPECT_EQ(layout.bounds, (Rect{c.longX, c.firstY - 20, 40, 40}));
    }
}

TEST(TextLayoutTest, LineSpacingScalesTheLineSkip) {
    EvenFont font;
    const TextStyle style = {
        .fontSize = 20, .alignment = TextAnchor::LowerLeft, .lineSpacing = 1.5f};
    const TextLayout layout = LayoutText(font, "a\nb\nc", {100, 100}, style);
    EXPECT_EQ(layout.lineHeight, 30);
    ASSERT_EQ(layout.lines.size(), 3u);
    EXPECT_EQ(layout.lines[0].rect.y, 60);
    EXPECT_EQ(layout.lines[2].rect.y, 0);
}

TEST(TextLayoutTest, TextThatDoesNotFitOverflowsTheBox) {
    EvenFont font;
    // Three lines of 20 in a box 30 high run past its bottom.
    const TextLayout tall = LayoutText(font, "a\nb\nc", {100, 30}, {.fontSize = 20});
    ASSERT_EQ(tall.lines.size(), 3u);
    EXPECT_EQ(tall.lines[2].rect.y, -30);
    EXPECT_FALSE(Fits(tall, {100, 30}));
    // A word wider than the box sticks out on both sides when centred.
    const TextLayout wide = LayoutText(font, "unbreakable", {50, 100},
                                       {.fontSize = 20, .alignment = TextAnchor::UpperCenter});
    EXPECT_EQ(wide.lines[0].rect.x, -30);
    EXPECT_FALSE(Fits(wide, {50, 100}));
    EXPECT_TRUE(Fits(LayoutText(font, "ab", {20, 20}, {.fontSize = 20}), {20, 20}));
}

TEST(TextLayoutTest, BestFitTakesTheLargestSizeThatFits) {
    struct Case {
        std::string text;
        Vec2 box;
        BestFit range;
        int size;
    };
    const Case cases[] = {
        {"abcd", {100, 30}, {10, 40}, 30},       // limited by the height
        {"abcd", {100, 100}, {10, 40}, 40},      // everything fits: the maximum
        {"abcdefghij", {50, 50}, {10, 40}, 11},  // limited by the width: 10 × 5 ≤ 50
        {"abcdefghij", {20, 50}, {10, 40}, 10},  // nothing fits: the minimum
        // One line up to 23, then two lines of four up to 50, where they are 100 high.
        {"abcd efgh", {100, 100}, {10, 60}, 50},
        {"", {10, 10}, {10, 40}, 40},
    };
    EvenFont font;
    for (const Case& c : cases) {
        const TextLayout layout = LayoutText(font, c.text, c.box, {.bestFit = c.range});
        EXPECT_EQ(layout.pixelSize, c.size) << c.text << " in " << c.box.x << "x" << c.box.y;
    }
}

TEST(TextBestFitTest, ChoosesTheLargestFittingSizeOfARealFont) {
    auto font = Font::FromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    ASSERT_TRUE(font->loaded());
    const Vec2 box = {200, 60};
    const BestFit range = {8, 40};
    int previous = range.maxSize + 1;
    // From short to long: each takes a smaller size than the one before.
    for (const std::string text : {"Play", "Play again tomorrow",
                                   "Match three emoji in a row to clear them from the board"}) {
        const int size = LayoutText(*font, text, box, {.bestFit = range}).pixelSize;
        EXPECT_LT(size, previous) << text;
        EXPECT_TRUE(Fits(LayoutText(*font, text, box, {.fontSize = size}), box)) << text;
        if (size < range.maxSize) {
            EXPECT_FALSE(Fits(LayoutText(*font, text, box, {.fontSize = size + 1}), box)) << text;
        }
        previous = size;
    }
}

}  // namespace
}  // namespace platform
