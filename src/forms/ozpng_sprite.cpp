/*
 * Puts the sprite chosen by container name and index on the object's image, at start and again on
 * each SetSprite.
 */
#include "forms/ozpng_sprite.h"

#include <stdexcept>
#include <utility>

#include "forms/ozpng_loader.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"

namespace trio {

void OZPNGSprite::SetSprite(std::string newLayout, std::int32_t newIndex) {
    layout = std::move(newLayout);
    index = newIndex;
    Show();
}

void OZPNGSprite::Start() {
    Show();
}

void OZPNGSprite::Show() {
    if (layout.empty()) {
        return;
    }
    auto* image = gameObject().GetBehaviour<platform::Image>();
    if (!image) {
        throw std::logic_error("OZPNGSprite on " + gameObject().Path() + " has no image");
    }
    // A number the container lacks yields null, which replaces the sprite shown before.
    image->sprite = OZPNGLoader::LoadOZPNG(layout, index, gameObject().Path());
}

}  // namespace trio
