#include "games/sudoku/draggable.h"

#include <stdexcept>

#include "core/audio_players.h"
#include "core/helper.h"
#include "core/smile.h"
#include "core/sound_clips.h"
#include "games/sudoku/drop_host.h"
#include "games/sudoku/drop_zone.h"
#include "platform/animation/armature_component.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/scene/game_object.h"
#include "platform/scene/rect_transform.h"
#include "platform/scene/scene.h"

namespace trio {
namespace {

// A tray seat is this many pixels high on a screen of the reference height, where the emoji at
// their own size fill it as drawn.
constexpr float kReferenceSeat = 200;

// The emoji's size factor in the seat: as on the reference screen, so that on a tablet, whose
// board takes more of the height, they grow with it.
float SizeInSeat(const platform::Transform& seat) {
    const platform::RectTransform* rect = seat.gameObject().rectTransform();
    const float height = rect ? rect->rect().height : 0;
    return height > 0 ? height / (kReferenceSeat * Helper::EmojiScalingWithHeight()) : 1;
}

}  // namespace

Draggable& Draggable::AddNewEmoji(platform::Transform& defaultParent, int sudokuValue,
                                  DropHost& host) {
    const Emoji kind = host.EmojiSudokuValue().at(sudokuValue);
    platform::GameObject& emoji =
        Helper::GetAnimatedEmoji(kind, SizeInSeat(defaultParent)).gameObject();
    emoji.SetParent(&defaultParent.gameObject(), false);
    return emoji.AddBehaviour<Draggable>(sudokuValue, host);
}

void Draggable::Wake() {
    defaultParent_ = transform().parent();
    smile_ = gameObject().GetBehaviour<Smile>();
    if (!smile_) {
        throw std::logic_error("the sudoku emoji " + gameObject().Path() + " has no Smile");
    }
}

void Draggable::OnPointerDrag(platform::Vec2 screenPoint) {
    if (position_ != defPos) {
        return;
    }
    // Drag calls repeat while the pointer moves; the flag limits them to one sound until
    // ToDefaultPosition clears it.
    if (!effectPlayed_) {
        effectPlayed_ = true;
        PlayEffect(SoundClips::DragAndDrop);
    }
    // The camera maps screen points to world points one to one.
    float slotHeight = 0;
    if (const platform::Transform* slot = transform().parent()) {
        if (const platform::RectTransform* rect = slot->gameObject().rectTransform()) {
            slotHeight = rect->rect().height;
        }
    }
    const float z = transform().position().z;
    transform().SetPosition({screenPoint.x, screenPoint.y + 0.1f * slotHeight, z});
}

void Draggable::OnPointerRelease(platform::Vec2) {
    // The test point is the emoji's own position, not the finger's: with a slot 200 high it lies
    // 20 above the last drag point.
    const platform::Vec3 at = transform().position();
    const platform::Physics2D* physics = platform::Physics2D::Of(gameObject().scene());
    if (physics && smile_ && position_ == defPos) {
        for (platform::Collider2D* hit : physics->OverlapPointAll({at.x, at.y})) {
            DropZone* dz = hit->gameObject().GetBehaviour<DropZone>();
            if (dz && dz->IsEmpty()) {
                DropOn(*dz);
                return;
            }
        }
    }
    // Away from every free cell, or already on a cell.
    ToDefaultPosition();
}

void Draggable::DropOnCell(DropZone& dz) {
    if (position_ != defPos || !smile_) {
        return;
    }
    PlayEffect(SoundClips::DragAndDrop);
    if (dz.IsEmpty()) {
        DropOn(dz);
    } else {
        ToDefaultPosition();
    }
}

void Draggable::DropOn(DropZone& dz) {
    // The host counts the attempt in this call, so it is made once per drop and before NoMove,
    // which reads the attempts left.
    if (host_.IsSolvablePosition(*smile_, dz.position())) {
        SetToDropZone(dz.transform(), dz);
    } else {
        StartRoutine(dz.NoMove(host_));
        ToDefaultPosition();
    }
}

void Draggable::SetToDropZone(platform::Transform& dropZone, DropZone& dz) {
    // Parent and Smile are both set before the host is asked about lines, since DropZone::smile()
    // reports an emoji only if it is a child of the cell as well as the stored one.
    gameObject().SetParent(&dropZone.gameObject(), true);
    transform().SetPosition(dropZone.position());
    Correct();
    dz.SetSmile(smile_);
    const Position cell = dz.position();
    if (host_.SmilesOnPositions()) {
        PlayEffect(SoundClips::Acceptably);
        // Both lines are always asked, so that a drop filling a row and a column pulses both.
        const bool row = host_.TweenIfFilledRow(cell.row);
        const bool col = host_.TweenIfFilledCol(cell.column);
        // The region is asked only when neither line pulsed.
        if (!row && !col) {
            host_.TweenIfFilledRect(cell.row, cell.column);
        }
    }
    // Stored before SetMatrixValue, which may complete the level, so the emoji already counts as
    // placed by then.
    position_ = cell;
    host_.SetMatrixValue(position_, sudokuValue);
    // The emoji has left the slot by now, so a count of 0 means the slot needs a new one.
    // Otherwise the emoji is just recentred, and its parent is now the cell.
    if (defaultParent_ && defaultParent_->gameObject().ChildCount() == 0) {
        AddNewEmoji(*defaultParent_, sudokuValue, host_);
    } else {
        ToDefaultPosition();
    }
}

void Draggable::ToDefaultPosition() {
    if (const platform::Transform* parent = transform().parent()) {
        // Recentring first gives Correct the same starting point each time, so repeated calls do
        // not add up offsets.
        transform().SetPosition(parent->position());
    }
    Correct();
    effectPlayed_ = false;
}

void Draggable::Correct() {
    // Without its Smile (its Wake said so) the emoji stays uncorrected rather than failing again.
    if (smile_) {
        smile_->CorrectPosition();
    }
}

}  // namespace trio
