/*
 * Builds and drives one card of the board: a cell object that carries the card and its pulse, a
 * face child with image and button, and an emoji beneath the face. Create wires these together and
 * leaves the card face down. Turning it swaps the face's sprite, image type and offsets. Turning
 * down also hides the emoji and clears the colour, but turning up does not show the emoji, so the
 * caller needs ShowEmoji for that.
 */
#include "games/pairs/spara_card.h"

#include <string>

#include "core/helper.h"
#include "core/smile.h"
#include "forms/ozpng_loader.h"
#include "platform/animation/armature_component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "widgets/scale_tween.h"
#include "widgets/star_burst.h"

namespace trio {
namespace {

// The face lies where the back's drawing has its card, inside the cell by these offsets.
constexpr platform::Vec2 kFaceOffsetMin{24.69f, 39.365f};
// With the face stretched over the cell, the two offsets together make it 45.38 narrower (24.69 +
// 20.69) and 46.73 shorter (39.365 + 7.365) at board scale 1.
constexpr platform::Vec2 kFaceOffsetMax{-20.69f, -7.365f};

// The blush of a wrong pair's faces.
constexpr platform::Color kMismatchColor{1.0f, 0.62f, 0.7f, 1.0f};

// A pulse of a found pair: half-way to 1.1 and back over half a second.
constexpr platform::Vec2 kPulseTarget{1.1f, 1.1f};
constexpr float kPulseSeconds = 0.5f;

}  // namespace

SparaCard& SparaCard::Create(platform::GameObject& container, std::int32_t index, std::int32_t kind,
                             float emojiScale, float boardScale, std::function<void()> onClick) {
    platform::Scene& scene = container.scene();
    platform::GameObject& item = scene.CreateObject("card" + std::to_string(index), &container);
    item.MakeRect();
    SparaCard& card = item.AddBehaviour<SparaCard>();
    card.kind_ = kind;
    card.boardScale_ = boardScale;
    card.tween_ = &item.AddBehaviour<ScaleTween>();

    platform::GameObject& face = scene.CreateObject("card", &item);
    card.rect_ = &face.MakeRect();
    card.rect_->SetAnchorMin({0, 0});
    card.rect_->SetAnchorMax({1, 1});
    card.image_ = &face.AddBehaviour<platform::Image>();
    // boardScale must not be zero; at 0.5 the multiplier is 2.
    card.image_->pixelsPerUnitMultiplier = 1 / boardScale;

    platform::GameObject& emoji =
        Helper::GetAnimatedEmoji(static_cast<Emoji>(kind),
                                 emojiScale * boardScale / Helper::EmojiScalingWithHeight())
            .gameObject();
    emoji.SetName(std::to_string(kind));
    emoji.SetParent(&face, false);
    card.emoji_ = &emoji;
    // Renamed and moved: the correction is worked out again from the kind number.
    emoji.GetBehaviour<Smile>()->CorrectPosition();

    card.button_ = &face.AddBehaviour<platform::Button>();
    card.button_->AddListener(std::move(onClick));
    // Runs last, since it uses the emoji, image and rect set above.
    card.TurnDown();
    return card;
}

void SparaCard::TurnUp() {
    Helper::FixButton(*button_);
    image_->sprite = OZPNGLoader::LoadOZPNG("buttons", 12);
    image_->type = platform::ImageType::Sliced;
    rect_->SetOffsetMin(kFaceOffsetMin * boardScale_);
    rect_->SetOffsetMax(kFaceOffsetMax * boardScale_);
    state_ = State::Up;
}

void SparaCard::TurnDown() {
    ShowEmoji(false);
    image_->sprite = OZPNGLoader::LoadOZPNG("elems", 4);
    image_->type = platform::ImageType::Simple;
    // Clears the blush left by ShowMismatch; TurnUp does not touch the colour.
    image_->SetColor(platform::Color::White());
    rect_->SetOffsetMin({0, 0});
    rect_->SetOffsetMax({0, 0});
    state_ = State::Down;
}

void SparaCard::ShowEmoji(bool shown) {
    emoji_->SetActive(shown);
}

void SparaCard::SetMatched() {
    button_->SetInteractable(false);
    button_->colors.disabled = platform::Color::White();
    state_ = State::Matched;
}

void SparaCard::ShowMismatch() {
    image_->SetColor(kMismatchColor);
}

void SparaCard::SetTakesPointer(bool takes) {
    image_->raycastTarget = takes;
}

bool SparaCard::Answers() const {
    // Two separate switches: SetTakesPointer changes the first and SetMatched the second, so a
    // matched card still does not answer when its face takes the pointer again.
    return image_->raycastTarget && button_->interactable();
}

void SparaCard::Celebrate(std::int32_t stars) {
    tween_->Target = kPulseTarget;
    tween_->T = kPulseSeconds;
    tween_->DoTween();
    // Zero or fewer stars leaves just the pulse.
    for (std::int32_t i = 0; i < stars; ++i) {
        gameObject().scene().CreateObject("star", &gameObject()).AddBehaviour<StarBurst>();
    }
}

}  // namespace trio
