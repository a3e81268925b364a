/*
 * Fades a graphic's tint towards its target, tests screen points against its rectangle and puts
 * its triangles on the screen. FadeTint only records the ends of a fade and Frame moves it on.
 * DrawLocal places the caller's vertices with the object's transform and submits them, outline
 * copies first and the graphic last. All passes share the placed_ buffer, so each one is submitted
 * before the next overwrites it.
 */
#include "platform/ui/graphic.h"

#include <algorithm>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/ui/material.h"
#include "platform/ui/outline.h"

namespace platform {

// The fade starts from the tint as it stands, so one that interrupts another goes on without a
// jump. Negative times count as 0.
void Graphic::FadeTint(Color target, float seconds) {
    tintFrom_ = tint_;
    tintTo_ = target;
    tintElapsed_ = 0;
    tintSeconds_ = std::max(seconds, 0.0f);
    if (tintSeconds_ == 0) {
        tint_ = target;
    }
}

void Graphic::Frame() {
    if (tint_ == tintTo_) {
        return;
    }
    tintElapsed_ += Time::deltaTime();
    // Landing exactly on the target is what lets the equality test above end the fade. With 0.1
    // seconds and frames of 0.04, the tint is at 0.4, then 0.8, then at the target itself.
    tint_ = tintElapsed_ >= tintSeconds_ ? tintTo_
                                         : Lerp(tintFrom_, tintTo_, tintElapsed_ / tintSeconds_);
}

RectTransform& Graphic::rectTransform() const {
    return gameObject().MakeRect();
}

bool Graphic::Contains(Vec2 screenPoint) const {
    const RectTransform& rect = rectTransform();
    return rect.rect().Contains(rect.InverseTransformPoint(screenPoint));
}

const Outline* Graphic::FindOutline() {
    const std::uint64_t arrangement = gameObject().scene().arrangement();
    // A search that found no outline is remembered too: an empty foundOutline_ means not looked
    // yet, a null outline inside it means none there.
    if (!foundOutline_ || foundOutline_->arrangement != arrangement) {
        foundOutline_ = FoundOutline{arrangement, gameObject().GetBehaviour<Outline>()};
    }
    return foundOutline_->outline;
}

void Graphic::DrawLocal(Renderer& renderer, Texture& texture, std::span<const LocalVertex> vertices,
                        std::span<const int> indices, Material* material) {
    const Affine toScreen = rectTransform().LocalToWorld();
    placed_.resize(vertices.size());
    auto place = [&](Vec2 shift, Color color) {
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            // The shift is added before the transform, so the outline's distance turns and scales
            // with the object.
            placed_[i] = {toScreen.Apply(vertices[i].position + shift), vertices[i].uv, color};
        }
    };
    const Color own = color_ * tint_;
    if (const Outline* outline = FindOutline(); outline && outline->shown()) {
        Color effect = outline->effectColor;
        if (outline->useGraphicAlpha) {
            effect.a *= own.a;
        }
        const Vec2 d = outline->effectDistance;
        for (Vec2 shift : {Vec2{d.x, d.y}, Vec2{d.x, -d.y}, Vec2{-d.x, d.y}, Vec2{-d.x, -d.y}}) {
            place(shift, effect);
            renderer.Draw(texture, placed_, indices);
        }
    }
    place({0, 0}, own);
    if (material) {
        material->Draw(renderer, texture, placed_, indices);
    } else if (own.a > 0) {
        // A clear graphic shows nothing: it is there to take the pointer, and painting it would
        // cost a blend over its whole rectangle.
        renderer.Draw(texture, placed_, indices);
    }
}

}  // namespace platform
