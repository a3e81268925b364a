/*
 * Finds, shifts and breaks the emoji held as children of a survival row. The row object itself is
 * the only list: an emoji leaves play by being hidden, and the next call of Shown no longer
 * returns it. Breaking one puts a separate object with its picture into the same row and explodes
 * it there.
 */
#include "games/survival/row_emoji.h"

#include <string>

#include "core/smile.h"
#include "forms/ozpng_loader.h"
#include "games/survival/smile_destruction.h"
#include "platform/resources/resources.h"
#include "platform/scene/game_object.h"
#include "platform/scene/log.h"
#include "platform/scene/scene.h"

namespace trio {
namespace {

// The emoji's own face at rest, so that its pieces carry it; the plain silhouette when there is
// no face to take, as with a damaged install that lacks the faces (said once).
std::shared_ptr<const platform::Sprite> PictureOf(const platform::GameObject& emoji) {
    // Shared by all calls: after the first load that throws, every later emoji goes straight to
    // the silhouette. A load that merely returns null falls back for that one emoji, and the next
    // one tries its face again.
    static bool facesMissing = false;
    if (const auto* smile = emoji.GetBehaviour<Smile>(); smile && !facesMissing) {
        try {
            if (auto face = OZPNGLoader::LoadOZPNG(RowEmoji::kFacesContainer,
                                                   static_cast<std::int32_t>(smile->EmojiType))) {
                return face;
            }
        } catch (const platform::ResourceError& error) {
            facesMissing = true;
            platform::Log::Error(std::string(error.what()) +
                                 "; broken emoji shatter as plain silhouettes");
        }
    }
    return OZPNGLoader::LoadOZPNG("emoji_shadow", 0);
}

}  // namespace

std::vector<platform::GameObject*> RowEmoji::Shown(const platform::GameObject& row) {
    std::vector<platform::GameObject*> shown;
    for (std::size_t i = 0; i < row.ChildCount(); ++i) {
        platform::GameObject& child = row.Child(i);
        // The name test keeps out other children, such as the "Smile Destruction" objects that
        // Shatter adds to the row.
        if (child.activeSelf() && !child.destroyPending() && child.name().starts_with("anim")) {
            shown.push_back(&child);
        }
    }
    return shown;
}

void RowEmoji::ShiftAll(platform::GameObject& row, float dx) {
    for (std::size_t i = 0; i < row.ChildCount(); ++i) {
        platform::Transform& child = row.Child(i).transform();
        child.SetLocalPosition(child.localPosition() + platform::Vec3{dx, 0, 0});
    }
}

void RowEmoji::Shatter(platform::GameObject& row, platform::GameObject& emoji, platform::Vec3 at) {
    emoji.SetActive(false);
    platform::GameObject& object = row.scene().CreateObject("Smile Destruction");
    auto& destruction = object.AddBehaviour<SmileDestruction>();
    destruction.InitSmileDestruction(PictureOf(emoji));
    // InitSmileDestruction puts the object at the world's origin, so the parent and the place are
    // set after it. Explode comes last because it takes the centre of the blast from the object's
    // position.
    object.SetParent(&row, false);
    object.transform().SetLocalPosition(at);
    destruction.Explode();
}

}  // namespace trio
