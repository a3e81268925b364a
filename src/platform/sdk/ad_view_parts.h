#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/render/color.h"
#include "platform/scene/vector.h"

namespace platform {

class Button;
class GameObject;
class Image;
class RectTransform;
struct Sprite;
class Text;

// The pieces the advert views are built of, in the look of the game's own screens. Pictures come
// from the game through the network's host (AdNetwork::host), named by the configuration's
// "look".
namespace ad_parts {

// The cream panel, the berry title plate, the mint button, the round close plate, and the groove
// and fill of the countdown bar.
std::shared_ptr<const Sprite> Look(const std::string& name);

// `sprite` shrunk to at most `width` × `height` pixels, for a picture drawn far smaller than it was
// made; the sprite itself when it is a part of a larger picture, or no larger than that.
std::shared_ptr<const Sprite> ShrunkTo(const std::shared_ptr<const Sprite>& sprite, int width,
                                       int height);

// A child of `parent` stretched between two anchors of it, `inset` pixels inside on every side.
RectTransform& Stretched(GameObject& parent, const std::string& name, Vec2 anchorMin,
                         Vec2 anchorMax, float inset = 0);
// A picture over the whole of `object`, which takes the pointer unless told not to.
Image& Picture(GameObject& object, std::shared_ptr<const Sprite> sprite, bool sliced = false);
// A centred label over the whole of `object`, shrunk to fit from `size` pixels.
Text& Label(GameObject& object, float size, Color color);
// A button on `object` (which has its picture), running `click`.
Button& Clickable(GameObject& object, std::function<void()> click);

// The game's colours for the views' words.
inline constexpr Color kGrape{0.231f, 0.173f, 0.455f, 1};
inline constexpr Color kWhite{1, 1, 1, 1};

}  // namespace ad_parts
}  // namespace platform
