// How a survival level ends: the countdown, the win with its stars, the failure, and what each
// leads to when the player goes on.
#include "core/game_constants.h"
#include "core/helper.h"
#include "games/survival/row_emoji.h"
#include "games/survival/surviv_game.h"
#include "games/survival/surviv_rules.h"
#include "platform/render/screen.h"
#include "platform/scene/game_object.h"
#include "platform/scene/random.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "widgets/level_roads.h"
#include "widgets/star_burst.h"
#include "widgets/timer.h"

namespace trio {
namespace {

// A level ends either in Win, or in a loss through Fail or TimeOut, which share LoseLevel. Both
// ways set pause_, so taps are ignored, and store a callback in GameWinCommands or
// GameOverCommands that the game record runs once the player goes on or gives up.
// LevelRoads::EndLevel is told of the result, at once after a loss but after a delay for the stars
// after a win. StartNextLevel then turns errors_ and winSeries_ into the next level's emoji count
// and countdown and rebuilds the playfield.
constexpr int kBurstWaves = 4;
constexpr double kSecondsBetweenWaves = 0.5;
constexpr double kSecondsBeforeComplete = 2;

}  // namespace

// Runs last when a level is built, because startedSeconds_ must already hold that level's
// countdown.
void SurvivGame::StartTimer() {
    timer_->Init(*rectTime_, *imgTime_, startedSeconds_, [this] { TimeOut(); });
    timer_->StartTimer();
    Messanger::SendMessage(Events::PlayWalkingEffect);
}

void SurvivGame::StopWalking() {
    Messanger::SendMessage(Events::StopWalkingEffect);
}

void SurvivGame::TimeOut() {
    pause_ = true;
    StopWalking();
    LoseLevel();
}

void SurvivGame::LoseLevel() {
    // Whichever loss it was, the run ends only when the player gives the level up.
    GameOverCommands = [this] {
        Helper::Game::SetWin(GameName, false);
        startedSmiles_ = GameConstants::Surviv::StartedSmiles;
        Helper::Game::SurvivSetStartedSmiles(startedSmiles_);
        winSeries_ = 0;
        Helper::Game::SetWinSeries(GameName, winSeries_);
        Helper::Game::ResetNumberSaveLevelWithKeys(GameName);
    };
    // The pieces of the level keep falling under the failure screen.
    needDestroyFragments_ = false;
    LevelRoads::EndLevel({.outcome = LevelEnd::Outcome::Lost, .game = GameName});
}

// Needs at least one row, since it shatters the newest. Only the emoji RowEmoji::Shown returns
// break, so those already cut off do not shatter twice.
void SurvivGame::Fail() {
    platform::GameObject& row = *rows_.back();
    for (platform::GameObject* emoji : RowEmoji::Shown(row)) {
        RowEmoji::Shatter(row, *emoji, emoji->transform().localPosition());
    }
    pause_ = true;
    // AddRow left this at the newest row's index, so one more points past the end of rows_: with
    // 11 rows it goes from 10 to 11.
    ++indexRowForMovement_;
    timer_->StopTimer();
    LoseLevel();
    StopWalking();
}

void SurvivGame::Win() {
    pause_ = true;
    ++indexRowForMovement_;
    timer_->StopTimer();
    // The menu stays locked until WinRoutine unlocks it, so the player can't leave before the win
    // is reported.
    btnToMenu_->SetInteractable(false);
    GameWinCommands = [this] { WinCommands(); };
    StartRoutine(BurstRoutine());
    StartRoutine(WinRoutine());
    StopWalking();
}

platform::Routine SurvivGame::BurstRoutine() {
    const auto width = static_cast<float>(platform::Screen::width());
    const auto height = static_cast<float>(platform::Screen::height());
    for (int wave = 0; wave < kBurstWaves; ++wave) {
        // Only later waves wait, so they start at about 0, 0.5, 1 and 1.5 seconds, all before
        // WinRoutine's 2 seconds are up.
        if (wave > 0) {
            co_await platform::WaitSeconds(kSecondsBetweenWaves);
        }
        // One point in the middle half of the screen serves the whole wave: on a width of 1080, x
        // lies between 270 and 810.
        const float x = platform::Random::Range(0.25f * width, 0.75f * width);
        const float y = platform::Random::Range(0.25f * height, 0.75f * height);
        const int stars = platform::Random::Range(15, 30);
        for (int i = 0; i < stars; ++i) {
            platform::GameObject& star = gameObject().scene().CreateObject("Star");
            star.transform().SetPosition({x, y, 0});
            star.AddBehaviour<StarBurst>().celebrated = &gameObject();
        }
    }
}

platform::Routine SurvivGame::WinRoutine() {
    co_await platform::WaitSeconds(kSecondsBeforeComplete);
    btnToMenu_->SetInteractable(true);
    Helper::InterstitialHelper();
    // The score reported here is still without bonuses, which WinCommands adds afterwards.
    LevelRoads::EndLevel({.outcome = LevelEnd::Outcome::Won,
                          .game = GameName,
                          .level = level_,
                          .score = score_,
                          .errors = errors_,
                          .spentTimePiece = timer_->spentTimePiece()});
}

void SurvivGame::WinCommands() {
    // The series must be updated before the bonuses, because the third clean win in a row earns
    // its extra half at once.
    winSeries_ = errors_ > 0 ? 0 : winSeries_ + 1;
    Helper::Game::SetWinSeries(GameName, winSeries_);
    Helper::Game::SetWin(GameName, true);
    score_ = Helper::Game::AddToScore(
        score_, Helper::Game::GetBonusScoreByTime(timer_->spentTimePiece(), score_));
    if (winSeries_ == SurvivRules::WinSeries) {
        // Half is taken of the score after the time bonus, and the cast drops the fraction: 1201
        // gives 600.
        score_ = Helper::Game::AddToScore(
            score_, static_cast<std::int64_t>(static_cast<double>(score_) * 0.5));
    }
}

void SurvivGame::StartNextLevel() {
    // Reads the finished level's errors_, so this must come before SetStartValues zeroes it.
    if (errors_ == 0) {
        if (winSeries_ == SurvivRules::WinSeries) {
            winSeries_ = 0;
            if (startedSmiles_ < GameConstants::Surviv::StartedSmiles) {
                ++startedSmiles_;
                Helper::Game::SurvivSetStartedSmiles(startedSmiles_);
            }
            if (startedSeconds_ > Helper::GetSurvivMinSecondsFromConfig()) {
                startedSeconds_ -= SurvivRules::SecondsStep;
                Helper::Game::SurvivSetStartedSeconds(startedSeconds_);
            }
        }
        Helper::Game::SetWinSeries(GameName, winSeries_);
    } else {
        // A level won despite a cut began with at least two emoji per row, so a cut doesn't bring
        // this to zero.
        --startedSmiles_;
        Helper::Game::SurvivSetStartedSmiles(startedSmiles_);
    }
    // Emoji eaten by thorns were the last level's: every level's rows begin whole.
    remainingSmiles_ = startedSmiles_;
    // The order matters: PlaceThorns needs the old slot list cleared, and AddRow needs the new one
    // to choose its row's direction.
    SetStartValues();
    DestroyLevelObjects();
    PlaceThorns();
    AddRow();
    StartTimer();
}

}  // namespace trio
