/*
 * Decides whether a sudoku cell is occupied and puts up or takes down its refusal marker.
 * Occupancy is worked out on each query from the cell's children, so nothing has to tell the cell
 * when its emoji moves away or is destroyed. The marker is an Image on the cell's own object, and
 * its presence is the only record that a refusal is showing. A landing emoji, hiding and the end
 * of NoMove's wait clear it through RemoveMarker.
 */
#include "games/sudoku/drop_zone.h"

#include "core/audio_players.h"
#include "core/smile.h"
#include "core/sound_clips.h"
#include "forms/ozpng_loader.h"
#include "games/sudoku/drop_host.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/scene/game_object.h"
#include "platform/scene/log.h"
#include "platform/scene/rect_transform.h"
#include "platform/scene/scene.h"
#include "platform/ui/image.h"

namespace trio {

Smile* DropZone::smile() const {
    if (!smile_) {
        return nullptr;
    }
    // Only a child can stand on the cell; the stored pointer is never read before this check,
    // since a destroyed emoji's memory may be gone.
    for (std::size_t i = 0; i < gameObject().ChildCount(); ++i) {
        const platform::GameObject& child = gameObject().Child(i);
        if (child.GetBehaviour<Smile>() == smile_) {
            return child.destroyPending() ? nullptr : smile_;
        }
    }
    return nullptr;
}

void DropZone::SetSmile(Smile* smile) {
    smile_ = smile;
    if (smile) {
        RemoveMarker();
    }
}

void DropZone::Start() {
    const platform::RectTransform* rect = gameObject().rectTransform();
    if (!rect) {
        platform::Log::Error("The sudoku cell " + gameObject().Path() +
                             " has no rectangle; nothing can be dropped on it");
        return;
    }
    const platform::Rect area = rect->rect();
    gameObject().AddBehaviour<platform::BoxCollider2D>(area.size(), area.center());
}

platform::Routine DropZone::NoMove(const DropHost& host) {
    if (host.Attempts() != 0) {
        PlayEffect(SoundClips::Unacceptably);
    }
    // A second refusal during the wait stops here and does not extend the first one's 1.5 seconds.
    if (gameObject().GetBehaviour<platform::Image>()) {
        co_return;
    }
    auto& marker = gameObject().AddBehaviour<platform::Image>();
    marker.sprite = OZPNGLoader::LoadOZPNG(kMarkerContainer, kMarkerSprite);
    co_await platform::WaitSeconds(kMarkerSeconds);
    RemoveMarker();
}

void DropZone::OnHidden() {
    // An object being destroyed takes its pictures with it.
    if (!gameObject().destroyPending()) {
        RemoveMarker();
    }
}

void DropZone::RemoveMarker() {
    // Ends once GetBehaviour finds no Image, so it counts on Destroy taking the image out of that
    // lookup at once.
    while (auto* image = gameObject().GetBehaviour<platform::Image>()) {
        gameObject().scene().Destroy(*image);
    }
}

}  // namespace trio
