/*
 * Walks a subtree depth first and asks the textures its pictures use to prefetch themselves. A
 * texture shared by several objects is asked once for each of them.
 */
#include "platform/ui/picture_prefetch.h"

#include "platform/animation/armature_component.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"

namespace platform {
namespace {

void Prefetch(const std::shared_ptr<const Sprite>& sprite) {
    if (sprite && sprite->texture) {
        sprite->texture->Prefetch();
    }
}

}  // namespace

void PrefetchPictures(const GameObject& root) {
    // The three checks are independent, since one object may carry several of these behaviours.
    if (const Image* image = root.GetBehaviour<Image>()) {
        Prefetch(image->sprite);
    }
    if (const SpriteRenderer* renderer = root.GetBehaviour<SpriteRenderer>()) {
        Prefetch(renderer->sprite);
    }
    if (const ArmatureComponent* armature = root.GetBehaviour<ArmatureComponent>()) {
        // An armature whose atlas has no texture is skipped.
        if (armature->atlas().texture) {
            armature->atlas().texture->Prefetch();
        }
    }
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        PrefetchPictures(root.Child(i));
    }
}

}  // namespace platform
