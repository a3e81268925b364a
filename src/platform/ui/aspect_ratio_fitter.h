#pragma once

#include <optional>
#include <string_view>

#include "platform/scene/behaviour.h"

namespace platform {

enum class AspectMode {
    // Leaves the rectangle alone.
    None,
    // The height follows the width; the width stays as it is.
    WidthControlsHeight,
    // The width follows the height; the height stays as it is.
    HeightControlsWidth,
    // The largest rectangle of the ratio inside the parent, centred in it.
    FitInParent,
    // The smallest rectangle of the ratio covering the parent, centred on it.
    EnvelopeParent,
};

// The mode with this exact name ("FitInParent", ...), as form descriptions write it.
std::optional<AspectMode> ParseAspectMode(std::string_view name);

// Keeps its object's rectangle at a ratio of width to height. Changing a side keeps the pivot
// where it is. Fitting to the parent anchors the rectangle to the parent's whole rectangle
// (anchors (0, 0) and (1, 1)) and centres it there whatever its pivot. A ratio that is not a
// positive number, or a parent without width or height to fit to, leaves the rectangle alone.
class AspectRatioFitter : public Behaviour {
  public:
    AspectMode aspectMode() const { return aspectMode_; }
    void SetAspectMode(AspectMode mode) { aspectMode_ = mode; }
    // Width divided by height.
    float aspectRatio() const { return aspectRatio_; }
    void SetAspectRatio(float ratio) { aspectRatio_ = ratio; }

    // Fits the rectangle now. It also runs every LateFrame, so it follows a resized parent
    // before the frame is drawn.
    void Apply();

  protected:
    void LateFrame() override { Apply(); }

  private:
    void FitToParent();

    AspectMode aspectMode_ = AspectMode::None;
    float aspectRatio_ = 1;
};

}  // namespace platform
