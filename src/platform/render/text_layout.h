#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/alignment.h"
#include "platform/scene/vector.h"

namespace platform {

// What layout needs of a font: its measurements at a pixel size.
class FontMetrics {
  public:
    virtual ~FontMetrics() = default;

    // From one line's top to the next one's.
    virtual int LineSkip(int pixelSize) = 0;
    // The advance of one line of UTF-8 text, shaped as it will be drawn.
    virtual int Width(std::string_view text, int pixelSize) = 0;
};

// The nine places of a text block in its box, parsed by ParseAlignment.
using TextAnchor = Alignment;

// The sizes between which a text takes the largest at which it fits its box.
struct BestFit {
    int minSize = 10;
    int maxSize = 40;

    friend bool operator==(const BestFit&, const BestFit&) = default;
};

struct TextStyle {
    int fontSize = 14;  // pixels
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;  // times the font's line skip
    // When set, it picks the size and fontSize is not used.
    std::optional<BestFit> bestFit{};

    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// Rectangles of a layout are in its box's coordinates: origin at the box's lower-left corner, y
// up, a unit per pixel of the font.
struct TextLine {
    std::string text;
    Rect rect;  // the line's advance by the line height
};

struct TextLayout {
    int pixelSize = 0;
    float lineHeight = 0;
    std::vector<TextLine> lines;
    Rect bounds;  // around all lines
};

// The text broken at its "\n" and wrapped at spaces to the box's width, each line placed by the
// horizontal part of the alignment and the block by the vertical one. A word wider than the box
// stands alone on its line and overflows; lines past the bottom of the box are laid out as well.
TextLayout LayoutText(FontMetrics& font, std::string_view text, Vec2 box, const TextStyle& style);

// Whether no line is wider than the box and all together are no taller.
bool Fits(const TextLayout& layout, Vec2 box);

}  // namespace platform
