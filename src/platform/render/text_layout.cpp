/*
 * Breaks text into lines and places them in a box. LayoutText settles the pixel size, directly or
 * through the best-fit search; LayoutAtSize then wraps the text with the font's measurements and
 * aligns each line and the whole block. The search lays the text out afresh at each size it tries
 * and asks Fits about the result.
 */
#include "platform/render/text_layout.h"

#include <algorithm>

namespace platform {
namespace {

// Room for the rounding of line height × line count.
constexpr float kFitSlack = 1e-3f;

// The width is kept with the text so that placing the line does not measure it again.
struct MeasuredLine {
    std::string text;
    int width = 0;
};

// One paragraph (text without breaks) wrapped to the width, greedily word by word. The spaces
// before its first word indent it; those at a wrap and at its end are dropped.
void Wrap(FontMetrics& font, int size, std::string_view paragraph, float width,
          std::vector<MeasuredLine>& lines) {
    MeasuredLine line;
    bool started = false;
    for (std::size_t position = 0; position < paragraph.size();) {
        const std::size_t wordStart =
            std::min(paragraph.find_first_not_of(' ', position), paragraph.size());
        const std::size_t wordEnd = std::min(paragraph.find(' ', wordStart), paragraph.size());
        // Only trailing spaces are left, and they are dropped.
        if (wordStart == wordEnd) {
            break;
        }
        const std::string_view gap = paragraph.substr(position, wordStart - position);
        const std::string_view word = paragraph.substr(wordStart, wordEnd - wordStart);
        position = wordEnd;
        // The whole line is measured again with each word, because shaped text need not be as wide
        // as the sum of its pieces.
        std::string candidate = (started ? line.text : "") + std::string(gap) + std::string(word);
        const int candidateWidth = font.Width(candidate, size);
        // The first word is taken whatever its width; otherwise a word too wide for the box would
        // push an empty line ahead of itself.
        if (!started || candidateWidth <= width) {
            line = {std::move(candidate), candidateWidth};
            started = true;
            continue;
        }
        lines.push_back(std::move(line));
        line = {std::string(word), font.Width(word, size)};
    }
    // Runs for an empty paragraph too, which is how a blank line keeps its height.
    lines.push_back(std::move(line));
}

std::vector<MeasuredLine> WrapText(FontMetrics& font, int size, std::string_view text,
                                   float width) {
    std::vector<MeasuredLine> lines;
    if (text.empty()) {
        return lines;
    }
    // The <= lets a final break open one more, empty line: "a\n" gives two lines. After the last
    // paragraph start is size + 1, which ends the loop.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view paragraph = text.substr(start, end - start);
        if (paragraph.ends_with('\r')) {
            paragraph.remove_suffix(1);
        }
        Wrap(font, size, paragraph, width, lines);
        start = end + 1;
    }
    return lines;
}

TextLayout LayoutAtSize(FontMetrics& font, std::string_view text, Vec2 box, const TextStyle& style,
                        int size) {
    TextLayout layout;
    layout.pixelSize = size;
    layout.lineHeight = font.LineSkip(size) * style.lineSpacing;
    const Vec2 anchor = AlignmentPoint(style.alignment);
    const std::vector<MeasuredLine> lines = WrapText(font, size, text, box.x);
    const float height = lines.size() * layout.lineHeight;
    // The spare height is shared out by the anchor: a block 40 high in a box of 100 with anchor.y
    // 0.5 has its top at 100 - 60 × 0.5 = 70. A block taller than the box makes the spare negative
    // and spills over by the same rule.
    const float top = box.y - (box.y - height) * (1 - anchor.y);
    // With no lines the bounds stay a zero-width strip at the anchor. With an anchor between 0 and
    // 1 this point lies within each line's span, so it never widens them.
    float left = box.x * anchor.x;
    float right = left;
    for (const MeasuredLine& line : lines) {
        const float x = (box.x - line.width) * anchor.x;
        // The lower edge of the line: those already placed, plus this one, below the top.
        const float y = top - (layout.lines.size() + 1) * layout.lineHeight;
        layout.lines.push_back(
            {line.text, {x, y, static_cast<float>(line.width), layout.lineHeight}});
        left = std::min(left, x);
        right = std::max(right, x + line.width);
    }
    layout.bounds = {left, top - height, right - left, height};
    return layout;
}

// The largest size that fits, by a binary search: fitting is monotonic enough for it, and the
// size kept has been laid out and seen to fit, unless none did and it is the minimum.
TextLayout BestFitLayout(FontMetrics& font, std::string_view text, Vec2 box, const TextStyle& style,
                         const BestFit& fit) {
    const int minSize = std::max(1, fit.minSize);
    // The maximum is tried first, so text that fits at full size costs one layout. A maximum below
    // the minimum is raised to it.
    TextLayout largest = LayoutAtSize(font, text, box, style, std::max(minSize, fit.maxSize));
    if (Fits(largest, box)) {
        return largest;
    }
    std::optional<TextLayout> best;
    // With sizes 10 to 40 and 40 too large, 24 is tried first; if it fits, 32 is next, otherwise
    // the search goes on in 10 to 23. A later fit is always larger than the one kept, so it may
    // replace it.
    for (int low = minSize, high = largest.pixelSize - 1; low <= high;) {
        const int middle = low + (high - low) / 2;
        TextLayout layout = LayoutAtSize(font, text, box, style, middle);
        if (Fits(layout, box)) {
            best = std::move(layout);
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return best ? *std::move(best) : LayoutAtSize(font, text, box, style, minSize);
}

}  // namespace

TextLayout LayoutText(FontMetrics& font, std::string_view text, Vec2 box, const TextStyle& style) {
    if (style.bestFit) {
        return BestFitLayout(font, text, box, style, *style.bestFit);
    }
    return LayoutAtSize(font, text, box, style, std::max(1, style.fontSize));
}

bool Fits(const TextLayout& layout, Vec2 box) {
    // Widths need no slack: they are whole pixels, compared just as Wrap compares them. What fails
    // here is a line whose first word, with its indent, is wider than the box.
    return layout.bounds.height <= box.y + kFitSlack &&
           std::all_of(layout.lines.begin(), layout.lines.end(),
                       [&](const TextLine& line) { return line.rect.width <= box.x; });
}

}  // namespace platform
