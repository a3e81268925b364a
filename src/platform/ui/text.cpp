/*
 * Turns a label's string into one textured quad. SetText only stores the string, so the layout
 * happens in Draw, which converts the rectangle and style from rectangle units to screen pixels.
 * Draw then fetches an image from a cache shared by the labels and maps its pixel placement back
 * to rectangle units. Each label also remembers what its image was made for, and while nothing of
 * that changes it skips the shared cache.
 */
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>

#include "platform/render/font.h"
#include "platform/render/renderer.h"
#include "platform/render/text_raster.h"
#include "platform/scene/game_object.h"
#include "platform/scene/log.h"

namespace platform {
namespace {

TextImageCache& DrawnTexts() {
    static TextImageCache cache;
    return cache;
}

}  // namespace

// `end` is the first byte to drop. If that byte continues a character, the cut moves back to the
// character's lead byte: a three-byte character starting at byte 4095 is dropped whole, leaving
// 4095 bytes.
void Text::SetText(std::string text) {
    if (text.size() > kLongestText) {
        std::size_t end = kLongestText;
        // Never inside a UTF-8 sequence.
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80) {
            --end;
        }
        Log::Warning(gameObject().Path() + ": a text of " + std::to_string(text.size()) +
                     " bytes is longer than a label shows; cut to its first " +
                     std::to_string(end));
        text.resize(end);
    }
    text_ = std::move(text);
}

void Text::Draw(Renderer& renderer) {
    if (text_.empty()) {
        return;
    }
    const Rect rect = rectTransform().rect();
    const Vec2 scale = rectTransform().lossyScale();
    // Screen pixels per rectangle unit; an unevenly scaled label is drawn at the larger scale.
    const float pixels = std::max(std::abs(scale.x), std::abs(scale.y));
    if (pixels <= 0 || rect.width <= 0 || rect.height <= 0) {
        return;
    }
    TextStyle style;
    // A font size of 14 at scale 1.5 is laid out at 21 pixels; the floor of 1 keeps a tiny scale
    // from asking for size 0.
    style.fontSize = std::max(1, static_cast<int>(std::lround(fontSize * pixels)));
    style.alignment = alignment;
    style.lineSpacing = lineSpacing;
    if (bestFit) {
        style.bestFit = BestFit{std::max(1, static_cast<int>(std::lround(minSize * pixels))),
                                std::max(1, static_cast<int>(std::lround(maxSize * pixels)))};
    }
    const Vec2 box{std::round(rect.width * pixels), std::round(rect.height * pixels)};
    const std::uint64_t drawer = Renderer::LiveGeneration();
    if (!image_ || laidOut_.renderer != drawer || laidOut_.text != text_ || laidOut_.font != font ||
        laidOut_.box != box || laidOut_.style != style) {
        image_ = DrawnTexts().Get(Fonts::Get(font), text_, box, style);
        laidOut_ = {drawer, font, text_, box, style};
    }
    if (!image_ || !image_->texture) {
        return;
    }
    // The image's placement is in pixels from the box's lower-left corner.
    const Rect& at = image_->placement;
    // Dividing by `pixels` undoes the scaling above: at scale 2, a placement 30 pixels in is 15
    // units from the corner.
    const Vec2 lowerLeft = rect.min() + at.min() * (1 / pixels);
    const Vec2 upperRight = rect.min() + at.max() * (1 / pixels);
    const LocalVertex corners[] = {
        {lowerLeft, {0, 1}},
        {{upperRight.x, lowerLeft.y}, {1, 1}},
        {upperRight, {1, 0}},
        {{lowerLeft.x, upperRight.y}, {0, 0}},
    };
    // Two triangles share the diagonal from lower left to upper right. Texture v is 1 along the
    // bottom edge, as the corners above give it.
    static constexpr int kQuad[] = {0, 1, 2, 0, 2, 3};
    DrawLocal(renderer, *image_->texture, corners, kQuad);
}

}  // namespace platform
