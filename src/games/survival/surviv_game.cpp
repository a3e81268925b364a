/*
 * Runs the survival screen: looks up its widgets, moves or aligns the current row each frame, and
 * passes the start, restart, close and next steps of a level to the shared game helper with the
 * level work as a callback. Two flags tie it together. While pause_ is set, a frame does nothing
 * at all; while needDestroyFragments_ is set, each fragment's own timer destroys it on its next
 * frame.
 */
#include "games/survival/surviv_game.h"

#include "core/audio_players.h"
#include "core/helper.h"
#include "core/sound_clips.h"
#include "forms/back_key.h"
#include "forms/front_screen.h"
#include "games/survival/devider.h"
#include "games/survival/surviv_rules.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "widgets/level_roads.h"
#include "widgets/timer.h"

namespace trio {
namespace {

// Counts the object and everything below it, but stops at an inactive object, so pieces still
// hidden under a silhouette are left out. An active parent with two active pieces and one inactive
// piece gives 2.
std::int32_t CountFragments(const platform::GameObject& object) {
    if (!object.activeSelf()) {
        return 0;
    }
    // The platform names each fragment after what it was cut from, followed by " piece".
    std::int32_t count = object.name().ends_with(" piece") ? 1 : 0;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        count += CountFragments(object.Child(i));
    }
    return count;
}

}  // namespace

void SurvivGame::Wake() {
    SingleScreen::Wake();
    subscriptions_.Subscribe(Events::UpdateAnchors,
                             Handler::Of<&SurvivGame::OnUpdateAnchors>(this));
    subscriptions_.Subscribe(Events::SwitchLanguage,
                             Handler::Of<&SurvivGame::OnSwitchLanguage>(this));
}

void SurvivGame::Start() {
    platform::GameObject& bar = GetObject("imgUnderMenuLine");
    rectTime_ = bar.rectTransform();
    imgTime_ = &GetElement<platform::Image>("imgUnderMenuLine");
    timer_ = &Timer::Of(gameObject().scene(), className);
    textScore_ = &GetElement<platform::Text>("txtScoreCount");
    textLevel_ = &GetElement<platform::Text>("txtCurrLevel");
    GetObject("devider").AddBehaviour<Devider>();
    btnToMenu_ = &GetElement<platform::Button>("btnToMenu");
    btnToMenu_->colors = Helper::GetCustomButtonColor();
    rectContainer_ = GetObject("gameContainer").rectTransform();
    auto& background = GetObject("background").AddBehaviour<platform::Button>();
    background.transition = platform::Button::Transition::None;
    background.AddListener([this] { OnTapAction(); });
    // Comes after both counters are looked up, so that their texts survive the relabelling.
    OnSwitchLanguage({});
    // Set last: OnShown does nothing until the lookups above are done.
    Started = true;
}

void SurvivGame::OnUpdateAnchors(const MessageArg&) {
    // A playfield 1100 pixels high gives cells of 100 over its 11 slots. rectContainer_ comes from
    // Start, which must have run before this event.
    elementSize_ = rectContainer_->size().y / static_cast<float>(SurvivRules::Slots);
    gameObject().SetActive(false);
}

void SurvivGame::OnShown() {
    if (Started) {
        needDestroyFragments_ = false;
        Messanger::SendMessage(Events::UpdateBalance);
    }
}

void SurvivGame::OnSwitchLanguage(const MessageArg&) {
    // The table holds sample counters; the ones on show are the level's own and stay.
    const bool shown = textScore_ && textLevel_;
    const std::string score = shown ? textScore_->text() : std::string();
    const std::string level = shown ? textLevel_->text() : std::string();
    RelabelTexts(formKey);
    if (shown) {
        textScore_->SetText(score);
        textLevel_->SetText(level);
    }
}

void SurvivGame::Frame() {
    if (pause_) {
        return;
    }
    // Before the row moves, as a click on the playfield is taken; not the key that pressed the
    // start of the game in this very frame, nor one meant for a screen over the game.
    if (platform::Input::tapKeyReleasedThisFrame() && InFront(*this)) {
        OnTapAction();
    }
    // A level whose building stopped halfway has no row to move.
    const bool hasRow =
        indexRowForMovement_ >= 0 && indexRowForMovement_ < static_cast<std::int32_t>(rows_.size());
    // The bounds test also covers an empty rows_. Row 0 has no row below to align with, so it
    // neither moves nor aligns while alignment is asked for.
    if (hasRow && !needRowAlignment_) {
        MoveRow(*rows_[indexRowForMovement_]);
    } else if (hasRow && needRowAlignment_ && indexRowForMovement_ > 0) {
        AlignRow(*rows_[indexRowForMovement_], *rows_[indexRowForMovement_ - 1]);
    }
    // The window losing the player's focus pauses as the back key does.
    const bool leaving = BackKey::ReleasedOn(*this) || PausePressedOn(*this) ||
                         platform::Input::focusLostThisFrame();
    // With an outcome screen up the level is already decided, so losing the focus then must not
    // bring the pause menu.
    if (leaving && !LevelRoads::OutcomeShown()) {
        OnClickToPauseMenu();
    }
}

void SurvivGame::StartGame() {
    Helper::Game::StartGame(GameName, level_, score_, startedScore_, [this] { StartLevel(); });
}

void SurvivGame::RestartGame() {
    // Lowered so that fragments of the new run live out their time; CloseGame raises it instead,
    // to clear them as the screen is left.
    needDestroyFragments_ = false;
    Helper::Game::RestartGame(GameName, score_, startedScore_, [this] { DestroyLevelObjects(); });
}

void SurvivGame::CloseGame() {
    needDestroyFragments_ = true;
    Helper::Game::CloseGame(GameName, startedScore_, [this] { DestroyLevelObjects(); });
}

void SurvivGame::NextLevel() {
    needDestroyFragments_ = false;
    Helper::Game::NextLevel(GameName, startedScore_, level_, level_, score_,
                            [this] { StartNextLevel(); });
}

void SurvivGame::SaveResults() {
    Helper::Game::SaveResults(GameName, score_, level_, gameObject());
}

std::int32_t SurvivGame::LiveFragments() const {
    const platform::Scene& scene = gameObject().scene();
    std::int32_t count = 0;
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        count += CountFragments(scene.Root(i));
    }
    return count;
}

// Undoes the pause except for needDestroyFragments_, which OnShown lowers when the screen is shown
// again.
void SurvivGame::Resume() {
    pause_ = false;
    timer_->StartTimer();
    Messanger::SendMessage(Events::PlayWalkingEffect);
}

// With remainingSmiles_ at 3 and emojiLeft at 2, the count drops to 2, so the next row is one
// emoji shorter, and this row goes on to the right. With emojiLeft at 0 the count still drops
// before the level is failed.
void SurvivGame::OnThornBite(std::int32_t emojiLeft) {
    randDirection_ = 1;
    --remainingSmiles_;
    if (emojiLeft == 0) {
        Fail();
    }
}

void SurvivGame::OnClickToPauseMenu() {
    pause_ = true;
    // The bar belongs to the scene's shared timer rather than to this form, so hiding the form is
    // not relied on to stop it.
    timer_->StopTimer();
    gameObject().SetActive(false);
    needDestroyFragments_ = true;
    LevelRoads::ToPauseMenu(*this);
    PlayEffect(SoundClips::GetPause);
    StopWalking();
}

}  // namespace trio
