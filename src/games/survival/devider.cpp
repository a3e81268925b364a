/*
 * Splits the divider line in two: a copy that carries the picture and a solid floor, and the
 * original, stripped of its picture and raised slightly, as a trigger. A falling piece therefore
 * enters the trigger just before it lands, which is when the landing sound is decided. The time
 * and destroyEffect fields are shared between OnTriggerEnter2D, which starts a quiet period, and
 * Frame, which counts it down and ends it.
 */
#include "games/survival/devider.h"

#include <string>

#include "core/audio_players.h"
#include "core/sound_clips.h"
#include "games/survival/destroy_fragment_timer.h"
#include "games/survival/smile_destruction.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/render/screen.h"
#include "platform/scene/game_object.h"
#include "platform/scene/log.h"
#include "platform/scene/rect_transform.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/ui/image.h"

namespace trio {
namespace {

// The box, below the line's top edge.
constexpr float kBoxTopBelowLine = 2;
constexpr float kBoxHeight = 24;
constexpr float kTriggerRaise = 2;

// A copy of the line's rectangle and picture beside it.
platform::GameObject& CopyLine(platform::GameObject& line) {
    platform::GameObject& copy = line.scene().CreateObject(line.name() + " floor", line.parent());
    copy.SetSiblingIndex(line.SiblingIndex() + 1);
    const platform::RectTransform& from = *line.rectTransform();
    platform::RectTransform& to = copy.MakeRect();
    to.SetAnchorMin(from.anchorMin());
    to.SetAnchorMax(from.anchorMax());
    to.SetPivot(from.pivot());
    to.SetSizeDelta(from.sizeDelta());
    to.SetAnchoredPosition(from.anchoredPosition());
    to.SetLocalRotation(from.localRotation());
    to.SetLocalScale(from.localScale());
    if (const auto* picture = line.GetBehaviour<platform::Image>()) {
        auto& image = copy.AddBehaviour<platform::Image>();
        image.sprite = picture->sprite;
        image.type = picture->type;
        image.preserveAspect = picture->preserveAspect;
        image.fillCenter = picture->fillCenter;
        image.fillMethod = picture->fillMethod;
        image.fillOrigin = picture->fillOrigin;
        image.fillAmount = picture->fillAmount;
        image.fillClockwise = picture->fillClockwise;
        image.pixelsPerUnitMultiplier = picture->pixelsPerUnitMultiplier;
        image.material = picture->material;
        image.SetColor(picture->color());
        // The copy is decoration as far as the UI goes and must not catch pointer input.
        image.raycastTarget = false;
    }
    return copy;
}

}  // namespace

void Devider::Start() {
    platform::GameObject& line = gameObject();
    platform::RectTransform* rect = line.rectTransform();
    if (!rect) {
        platform::Log::Error("The divider " + line.Path() +
                             " has no rectangle; the pieces of broken emoji have no floor");
        return;
    }
    // Must come before the picture is destroyed and the line raised, as the copy takes over both
    // the picture and the original position.
    platform::GameObject& copy = CopyLine(line);
    floor_ = &copy.AddBehaviour<platform::BoxCollider2D>();
    floor_->SetFilter({.category = SmileDestruction::kFloorCategory});
    // A static body, so that the physics stops fast pieces at its surface rather than letting
    // them pass through a thin floor between two steps.
    copy.AddBehaviour<platform::Rigidbody2D>(platform::BodyType::Static);

    if (auto* picture = line.GetBehaviour<platform::Image>()) {
        line.scene().Destroy(*picture);
    }
    rect->SetAnchoredPosition(rect->anchoredPosition() + platform::Vec2{0, kTriggerRaise});
    trigger_ = &line.AddBehaviour<platform::BoxCollider2D>();
    trigger_->SetTrigger(true);
    FitBoxes();
}

void Devider::OnShown() {
    FitBoxes();
}

void Devider::FitBoxes() {
    // Both boxes are null until Start has built them, and stay so when the line has no rectangle.
    if (!trigger_ || !floor_) {
        return;
    }
    const float width = static_cast<float>(platform::Screen::width());
    const platform::Vec2 size{width, kBoxHeight};
    // The copy's rectangle is the line's as it was before the raise.
    const platform::Rect area = floor_->gameObject().rectTransform()->rect();
    // Centres the box on the screen's width and puts its top 2 below the line's. With a width of
    // 1080, area.x -540, area.y -10 and height 20, the offset is (0, -4), so the box reaches from
    // -16 to 8. Both boxes get the same offset, which leaves the trigger higher by the raise
    // alone.
    const platform::Vec2 offset{area.x + static_cast<float>(platform::Screen::width() / 2),
                                area.y + area.height - kBoxTopBelowLine - kBoxHeight / 2};
    for (platform::BoxCollider2D* box : {trigger_, floor_}) {
        // Leaves the colliders untouched when the screen's measures have not changed.
        if (box->size() != size || box->offset() != offset) {
            box->SetSize(size);
            box->SetOffset(offset);
        }
    }
}

void Devider::Frame() {
    if (time > 0) {
        destroyEffect = true;
        time -= platform::Time::deltaTime();
    } else {
        destroyEffect = false;
    }
}

void Devider::OnTriggerEnter2D(platform::Collider2D& other) {
    platform::GameObject& piece = other.gameObject();
    if (piece.name().find("piece") == std::string::npos) {
        return;
    }
    if (const auto* life = piece.GetBehaviour<DestroyFragmentTimer>()) {
        // The quiet period lasts as long as the piece has left to live: one entering with 2.5 s
        // left silences landings for about 2.5 s. Each later piece sets it anew.
        time = life->timeBeforeDestroy;
    }
    // Tests the flag, not the time just set, so the first piece of a burst is still heard.
    if (!destroyEffect) {
        PlayEffect(SoundClips::BadFall);
        // Pieces of one burst that enter in the same step stay quiet too.
        destroyEffect = true;
    }
}

}  // namespace trio
