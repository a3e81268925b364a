/*
 * Builds the small UI pieces that advert views are composed from: stretched child rectangles,
 * pictures, labels and buttons, each added to a game object and returned by reference for the
 * caller to adjust. It also fetches named pictures and makes reduced copies of them.
 */
#include "platform/sdk/ad_view_parts.h"

#include "platform/render/sprite.h"
#include "platform/scene/game_object.h"
#include "platform/scene/rect_transform.h"
#include "platform/scene/scene.h"
#include "platform/sdk/ad_network.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace platform::ad_parts {

std::shared_ptr<const Sprite> Look(const std::string& name) {
    return AdNetwork::Picture(AdNetwork::settings().LookOf(name));
}

RectTransform& Stretched(GameObject& parent, const std::string& name, Vec2 anchorMin,
                         Vec2 anchorMax, float inset) {
    GameObject& object = parent.scene().CreateObject(name, &parent);
    RectTransform& rect = object.MakeRect();
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    // The size delta is relative to the anchors' span: an inset of 10 makes the rectangle 20
    // smaller each way.
    rect.SetSizeDelta({-2 * inset, -2 * inset});
    return rect;
}

std::shared_ptr<const Sprite> ShrunkTo(const std::shared_ptr<const Sprite>& sprite, int width,
                                       int height) {
    if (!sprite || !sprite->texture) {
        return sprite;
    }
    const Texture& whole = *sprite->texture;
    const bool wholePicture = sprite->rect.x == 0 && sprite->rect.y == 0 &&
                              sprite->rect.width == whole.width() &&
                              sprite->rect.height == whole.height();
    const std::shared_ptr<Texture> shrunk = Texture::Shrunk(sprite->texture, width, height);
    // The copy below covers the whole shrunk texture, so a sprite showing only a part of its
    // texture must keep the original.
    if (!wholePicture || !shrunk || shrunk == sprite->texture) {
        return sprite;
    }
    auto small = std::make_shared<Sprite>(*sprite);
    // Everything measured in pixels shrinks alike: from 500 wide to 100 the scale is 0.2, so 100
    // pixels per unit become 20 and the sprite still measures 5 units.
    const float scale = static_cast<float>(shrunk->width()) / whole.width();
    small->texture = shrunk;
    small->rect = {0, 0, static_cast<float>(shrunk->width()), static_cast<float>(shrunk->height())};
    small->pixelsPerUnit *= scale;
    small->border = {sprite->border.left * scale, sprite->border.bottom * scale,
                     sprite->border.right * scale, sprite->border.top * scale};
    return small;
}

Image& Picture(GameObject& object, std::shared_ptr<const Sprite> sprite, bool sliced) {
    auto& image = object.AddBehaviour<Image>();
    image.sprite = std::move(sprite);
    image.type = sliced ? ImageType::Sliced : ImageType::Simple;
    // A sliced picture stretches its middle to fill the object, so only a simple one keeps its
    // proportions.
    image.preserveAspect = !sliced;
    return image;
}

Text& Label(GameObject& object, float size, Color color) {
    auto& text = object.AddBehaviour<Text>();
    text.alignment = TextAnchor::MiddleCenter;
    text.bestFit = true;
    text.maxSize = static_cast<int>(size);
    // The cast drops the fraction: a size of 25 may shrink to 12.
    text.minSize = static_cast<int>(size * 0.5f);
    text.fontSize = text.maxSize;
    text.SetColor(color);
    // Words let the pointer through to the picture beneath, which carries the button.
    text.raycastTarget = false;
    return text;
}

Button& Clickable(GameObject& object, std::function<void()> click) {
    auto& button = object.AddBehaviour<Button>();
    button.AddListener(std::move(click));
    return button;
}

}  // namespace platform::ad_parts
