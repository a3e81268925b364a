#include "widgets/smile_tween.h"

#include "forms/form.h"
#include "platform/scene/game_object.h"
#include "platform/scene/time.h"

namespace trio {
namespace {

// Moves the pivot and not the rectangle, whatever the anchors and size: the picture turns about
// its centre where the description put it.
void SetPivotKeepingRect(platform::RectTransform& rect, platform::Vec2 pivot) {
    const platform::Vec2 shift = platform::Scale(pivot - rect.pivot(), rect.sizeDelta());
    rect.SetPivot(pivot);
    rect.SetAnchoredPosition(rect.anchoredPosition() + shift);
}

// Whether the object's screen is still to be laid out: the layout pass reads the rectangles'
// corners as they stand, so a picture turned before it would keep a skewed place.
bool AwaitsLayout(const platform::GameObject& object) {
    for (const platform::GameObject* at = &object; at; at = at->parent()) {
        if (const auto* form = at->GetBehaviour<Form>()) {
            return !form->laidOut;
        }
    }
    return false;
}

}  // namespace

void SmileTween::OnShown() {
    T_ = 0.5f;
    transform().SetLocalRotation(0);
    if (platform::RectTransform* rect = gameObject().rectTransform()) {
        SetPivotKeepingRect(*rect, {0.5f, 0.5f});
    }
    elapsed_ = 0;
}

void SmileTween::Start() {
    speed_ = Target / T_;
}

void SmileTween::Frame() {
    if (!laidOut_) {
        laidOut_ = !AwaitsLayout(gameObject());
        if (!laidOut_) {
            return;
        }
    }
    const float dt = clock_.Advance(platform::Time::deltaTime());
    if (dt == 0) {
        return;
    }
    elapsed_ += dt;
    transform().Rotate(speed_ * dt * mult_);
    if (elapsed_ >= T_) {
        elapsed_ = 0;
        T_ = 1;
        mult_ = -mult_;
    }
}

}  // namespace trio
