#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/text_layout.h"
#include "platform/ui/graphic.h"

namespace platform {

struct TextImage;

// A label of the UI: its text in a font, laid out in its rectangle by its alignment, at its font
// size or, with best fit, at the largest size between the two bounds at which it fits. Sizes are
// in rectangle units; the text is drawn at the pixels it covers on the screen, so it stays sharp
// at any scale. Drawn text is kept until the text, the style or the size on the screen changes.
class Text : public Graphic {
  public:
    static constexpr const char* kDefaultFont = "Fonts/Comfortaa-Bold";

    std::string font = kDefaultFont;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;

    // More than any label of a phone's screen shows at a readable size; laying out more would
    // take seconds.
    static constexpr std::size_t kLongestText = 4096;

    const std::string& text() const { return text_; }
    // A text longer than kLongestText is cut to it, with a warning naming the label.
    void SetText(std::string text);

    void Draw(Renderer& renderer) override;

  private:
    // What the image in hand was laid out for: a label drawn again as it was looks nothing up.
    struct LaidOut {
        std::uint64_t renderer = 0;
        std::string font;
        std::string text;
        Vec2 box;
        TextStyle style;
    };

    std::string text_;
    LaidOut laidOut_;
    // The image last drawn, whose texture the label keeps while it lives.
    std::shared_ptr<const TextImage> image_;
};

}  // namespace platform
