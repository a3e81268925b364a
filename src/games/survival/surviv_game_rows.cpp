// The survival level's objects: its thorns and its rows, how a row comes in and slides to and
// fro, and how a stopped row lines up with the one below it.
#include <algorithm>
#include <string>

#include "core/audio_players.h"
#include "core/game_constants.h"
#include "core/helper.h"
#include "core/smile.h"
#include "core/sound_clips.h"
#include "forms/ozpng_loader.h"
#include "games/survival/surviv_game.h"
#include "games/survival/surviv_rules.h"
#include "games/survival/surviv_thorn_collider.h"
#include "platform/animation/armature_component.h"
#include "platform/render/screen.h"
#include "platform/scene/game_object.h"
#include "platform/scene/log.h"
#include "platform/scene/random.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace trio {
namespace {

// Builds a survival level and drives its rows one at a time. AddRow puts a row just off the
// screen, MoveRow slides it to and fro, and after a tap sets needRowAlignment_, AlignRow brings it
// over the row below and then either adds the next row or ends the level. The rows share rows_,
// bottom first, with the thorns, and randDirection_ is 1 for right and -1 for left. Positions are
// anchored to the playfield's top left corner, so y is negative inside it.
constexpr platform::Vec2 kTopLeft{0, 1};
// An emoji's picture is this many times the screen's height over the layout's reference height.
constexpr float kEmojiScale = 19;

float ScreenWidth() {
    return static_cast<float>(platform::Screen::width());
}

// Emoji per row as stored; a value no row can have (a damaged store) plays as the nearest one.
std::int32_t UsableStartedSmiles(std::int32_t smiles) {
    // A stored 0 plays as 1, so a row has at least one emoji. The store itself is not corrected
    // here.
    const std::int32_t usable = std::clamp(smiles, 1, GameConstants::Surviv::StartedSmiles);
    if (usable != smiles) {
        platform::Log::Warning("Survival: the stored " + std::to_string(smiles) +
                               " emoji per row are played as " + std::to_string(usable));
    }
    return usable;
}

}  // namespace

// Starts from stored progress, whereas StartNextLevel works from the values in memory. level_ and
// score_ must be set beforehand, as SetStartValues shows them and takes the speed from the level.
void SurvivGame::StartLevel() {
    SetStartValues();
    startedSeconds_ = Helper::Game::SurvivGetStartedSeconds();
    winSeries_ = Helper::Game::GetWinSeries(GameName);
    startedSmiles_ = UsableStartedSmiles(Helper::Game::SurvivGetStartedSmiles());
    remainingSmiles_ = startedSmiles_;
    DestroyLevelObjects();
    PlaceThorns();
    AddRow();
    StartTimer();
    needDestroyFragments_ = false;
}

void SurvivGame::SetStartValues() {
    textScore_->SetText(std::to_string(score_));
    textLevel_->SetText(std::to_string(level_));
    Messanger::SendMessage(Events::UpdateBalance);
    // With a configured speed of 500, level 3 starts at 0.802 of it, 401 pixels a second, and
    // level 6 at the full 500.
    randSpeed_ = SurvivRules::StartSpeed(level_, Helper::GetSurvivStartedRowSpeedFromConfig());
    errors_ = 0;
    indexRowForMovement_ = 0;
    needRowAlignment_ = false;
    needDestroyFragments_ = false;
    needLockTap_ = false;
    pause_ = false;
}

void SurvivGame::DestroyLevelObjects() {
    platform::Scene& scene = gameObject().scene();
    for (platform::GameObject* row : rows_) {
        scene.Destroy(*row);
    }
    // The pointers must go along with their rows. The vector itself stays, since thorns keep its
    // address.
    rows_.clear();
    platform::GameObject& container = rectContainer_->gameObject();
    for (std::size_t i = 0; i < container.ChildCount(); ++i) {
        scene.Destroy(container.Child(i));
    }
    // PlaceThorns counts from this list's size, so leftover slots would make it draw too few new
    // ones.
    numbersRowThorns_.clear();
}

float SurvivGame::SlotY(std::int32_t slot) const {
    const float height = rectContainer_->size().y;
    // Gives the middle of a slot, counted down from the top edge. With a height of 1200 and cells
    // of 100, slot 1 is at -1150 and slot 11 at -150.
    return -(height - elementSize_ * static_cast<float>(slot)) - elementSize_ / 2;
}

void SurvivGame::PlaceThorns() {
    const auto thorns = static_cast<std::size_t>(Helper::GetSurvivLevelConfig(level_).thorns);
    // Slots are redrawn until they differ. Only ten exist, 2 to 11, so a configured count above
    // ten would never let this loop end.
    while (numbersRowThorns_.size() < thorns) {
        const std::int32_t slot =
            platform::Random::Range(SurvivRules::FirstThornSlot, SurvivRules::Slots + 1);
        if (std::find(numbersRowThorns_.begin(), numbersRowThorns_.end(), slot) ==
            numbersRowThorns_.end()) {
            numbersRowThorns_.push_back(slot);
        }
    }
    for (const std::int32_t slot : numbersRowThorns_) {
        platform::GameObject& thorn = gameObject().scene().CreateObject("Thorn");
        platform::RectTransform& rect = thorn.MakeRect();
        rect.SetSizeDelta({elementSize_, elementSize_});
        rect.SetAnchorMin(kTopLeft);
        rect.SetAnchorMax(kTopLeft);
        auto& image = thorn.AddBehaviour<platform::Image>();
        image.sprite = OZPNGLoader::LoadOZPNG("elems", 2);
        // The playfield takes every tap, over a thorn too.
        image.raycastTarget = false;
        // The thorn gets the list itself rather than a row, because its slot's row has not been
        // made yet.
        thorn.AddBehaviour<SurvivThornCollider>().Init(elementSize_, rows_, slot);
        thorn.SetParent(&rectContainer_->gameObject(), false);
        rect.SetAnchoredPosition({0, SlotY(slot)});
    }
}

void SurvivGame::AddRow() {
    std::vector<std::int32_t> kinds;
    // Each kind appears once in a row, so remainingSmiles_ must not exceed kEmojiCount or the loop
    // could not finish.
    while (static_cast<std::int32_t>(kinds.size()) < remainingSmiles_) {
        const std::int32_t kind = platform::Random::Range(0, kEmojiCount);
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) {
            kinds.push_back(kind);
        }
    }
    // The label shows the score before this row's points.
    textScore_->SetText(std::to_string(score_));
    score_ = Helper::Game::AddToScore(score_, SurvivRules::RowPoints(level_));
    if (!rows_.empty()) {
        // The first row keeps the level's start speed. Later changes build on each other: 400
        // becomes 360 to 440, and the next row varies from that result.
        randSpeed_ *= platform::Random::Range(0.9f, 1.1f);
    }
    // The row is not in rows_ yet, hence the one added: with three rows placed, this one takes
    // slot 4 and index 3.
    const auto slot = static_cast<std::int32_t>(rows_.size()) + 1;
    if (std::find(numbersRowThorns_.begin(), numbersRowThorns_.end(), slot) !=
        numbersRowThorns_.end()) {
        // Into a slot with a thorn a row always comes from the right, towards the thorn.
        randDirection_ = -1;
    } else {
        do {
            // The upper bound is excluded, so this draws -1, 0 or 1, and 0 is drawn again because
            // the row would stand still.
            randDirection_ = platform::Random::Range(-1, 2);
        } while (randDirection_ == 0);
    }

    platform::GameObject& row = gameObject().scene().CreateObject("Row");
    platform::RectTransform& rect = row.MakeRect();
    const float width = elementSize_ * static_cast<float>(remainingSmiles_);
    rect.SetSizeDelta({width, elementSize_});
    // With the pivot on the left, the row's x is its left edge, which MoveRow, AlignRow and the
    // overhang sum in OnTapAction rely on.
    rect.SetPivot({0, 0.5f});
    rect.SetAnchorMin(kTopLeft);
    rect.SetAnchorMax(kTopLeft);
    rows_.push_back(&row);
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        AddEmoji(row, kinds[i], static_cast<std::int32_t>(i));
    }
    row.SetParent(&rectContainer_->gameObject(), false);
    // The row starts wholly out of sight: four emoji of 100 pixels moving right begin at -400, and
    // a row moving left begins at the screen's right edge.
    rect.SetAnchoredPosition({randDirection_ == 1 ? -width : ScreenWidth(), SlotY(slot)});
    indexRowForMovement_ = slot - 1;
}

void SurvivGame::AddEmoji(platform::GameObject& row, std::int32_t kind, std::int32_t index) {
    platform::ArmatureComponent& anim = Helper::GetAnimatedEmoji(static_cast<Emoji>(kind), 1);
    const float scale = kEmojiScale * Helper::EmojiScalingWithHeight();
    anim.transform().SetLocalScale({scale, scale});
    anim.gameObject().SetParent(&row, false);
    // Centred in its cell, then moved by its picture's correction from there.
    Smile& smile = *anim.gameObject().GetBehaviour<Smile>();
    smile.InitCorrectPosition();
    // Measured from the row's left edge: with cells of 100, the emoji at index 2 is centred at
    // 250.
    const float centre = elementSize_ * static_cast<float>(index) + elementSize_ / 2;
    anim.transform().SetLocalPosition(platform::Vec3{centre, 0, 0} + smile.correct);
}

void SurvivGame::MoveRow(platform::GameObject& row) {
    platform::RectTransform& rect = *row.rectTransform();
    const float step = randSpeed_ * platform::Time::deltaTime();
    const float screenWidth = ScreenWidth();
    float x = rect.anchoredPosition().x;
    // A row still entering from the left must skip the bounce test and simply move in.
    if (x < 0 && randDirection_ == 1) {
        x += step;
    } else if (x >= screenWidth) {
        x -= step;
    } else {
        const float width = rect.size().x;
        // Checking the direction as well keeps a row near an edge from turning again on the next
        // frame. On a screen 1080 wide, a row of 400 turns left once x reaches 679 and right once
        // x is 1 or less.
        if ((x <= 1 && randDirection_ == -1) ||
            (x + width >= screenWidth - 1 && randDirection_ == 1)) {
            PlayEffect(SoundClips::SmilesRow);
            randDirection_ = -randDirection_;
        }
        x += step * static_cast<float>(randDirection_);
    }
    rect.SetAnchoredPosition({x, rect.anchoredPosition().y});
}

// Moves the row towards the left edge of the one below, one step a frame. alignRight_ and
// alignLeft_ record which way it has moved, and needing the opposite way means it has overshot, so
// it is set exactly on the target. OnTapAction must clear both first, or a row could jump there at
// once.
void SurvivGame::AlignRow(platform::GameObject& row, const platform::GameObject& below) {
    platform::RectTransform& rect = *row.rectTransform();
    const float target = below.rectTransform()->anchoredPosition().x;
    const float step = randSpeed_ * platform::Time::deltaTime();
    const float y = rect.anchoredPosition().y;
    if (rect.anchoredPosition().x < target) {
        alignRight_ = true;
        rect.SetAnchoredPosition({alignLeft_ ? target : rect.anchoredPosition().x + step, y});
    }
    // Tests the position just changed above, so an overshoot to the right is corrected in the same
    // call: from 95 with target 100 and step 8, x becomes 103 and then 100. An overshoot to the
    // left waits for the next call.
    if (rect.anchoredPosition().x > target) {
        alignLeft_ = true;
        rect.SetAnchoredPosition({alignRight_ ? target : rect.anchoredPosition().x - step, y});
    }
    if (rect.anchoredPosition().x == target) {
        // Cleared before the next row arrives, so that row isn't taken for one to align.
        needRowAlignment_ = false;
        // The top slot is filled, so the level ends by the win_ that the tap set. needLockTap_
        // stays set on this path and is released by SetStartValues.
        if (static_cast<std::int32_t>(rows_.size()) == SurvivRules::Slots) {
            if (win_) {
                Win();
            } else {
                Fail();
            }
        } else {
            needLockTap_ = false;
            AddRow();
        }
    }
}

}  // namespace trio
