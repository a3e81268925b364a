#include "games/survival/surviv_thorn_collider.h"

#include "core/audio_players.h"
#include "core/sound_clips.h"
#include "games/survival/row_emoji.h"
#include "games/survival/surviv_game.h"
#include "platform/physics/box_collider_2d.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/rigidbody_2d.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace trio {

void SurvivThornCollider::Init(float elementSize, const std::vector<platform::GameObject*>& rows,
                               std::int32_t numberRow) {
    auto& box = gameObject().AddBehaviour<platform::BoxCollider2D>(
        platform::Vec2{0.5f * elementSize, 0.5f * elementSize},
        platform::Vec2{0.25f * elementSize, 0});
    box.SetTrigger(true);
    gameObject().AddBehaviour<platform::Rigidbody2D>(platform::BodyType::Kinematic);
    elementSize_ = elementSize;
    rows_ = &rows;
    numberRow_ = numberRow;
}

void SurvivThornCollider::OnTriggerEnter2D(platform::Collider2D& other) {
    // Only the animated emoji, named "anim" and their kind, are eaten.
    if (other.gameObject().name().find("anim") == std::string::npos) {
        return;
    }
    SurvivGame* game = SurvivGame::I;
    if (!game || game->randDirection() != -1) {
        return;
    }
    PlayEffect(SoundClips::BreakingOnThorns);
    DestroySmile();
}

void SurvivThornCollider::DestroySmile() {
    SurvivGame* game = SurvivGame::I;
    if (!game || !rows_ || static_cast<std::int32_t>(rows_->size()) < numberRow_) {
        return;
    }
    platform::GameObject& row = *(*rows_)[numberRow_ - 1];
    // Emoji cut off earlier in the row are hidden, and one eaten this frame is still there
    // until the frame ends: neither can be eaten again, nor counts as left.
    const std::vector<platform::GameObject*> left = RowEmoji::Shown(row);
    if (left.empty()) {
        return;
    }
    platform::GameObject& first = *left.front();
    RowEmoji::Shatter(row, first, first.transform().localPosition());
    row.scene().Destroy(first);

    platform::RectTransform& rect = *row.rectTransform();
    rect.SetSizeDelta(rect.sizeDelta() - platform::Vec2{elementSize_, 0});
    rect.SetAnchoredPosition(rect.anchoredPosition() + platform::Vec2{elementSize_, 0});
    RowEmoji::ShiftAll(row, -elementSize_);

    game->OnThornBite(static_cast<std::int32_t>(left.size()) - 1);
}

}  // namespace trio
