/*
 * Drives a board of card pairs from the deal to the level's result. StartLevel puts the rules in
 * board_ and one card per dealt number in smiles_, and both use the same indexes, so a card number
 * means the same in either. A click, or the press key through the card's button, reaches
 * OnClickSmile, which lets board_ judge the turn and then shows the verdict on the cards. The
 * timed steps are routines of this screen: hiding it or calling DestroyCards stops them, so a step
 * that must still happen needs another way to run. A win and both kinds of loss end in
 * LevelRoads::EndLevel.
 */
#include "games/pairs/spara_game.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/audio_players.h"
#include "core/helper.h"
#include "core/sound_clips.h"
#include "forms/back_key.h"
#include "forms/front_screen.h"
#include "games/pairs/spara_card.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/scene/random.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/grid_layout.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "widgets/focus_ring.h"
#include "widgets/level_roads.h"
#include "widgets/timer.h"

namespace trio {
namespace {

// Stars of a found pair, from each of its cards, and of every card at a win: a whole number
// drawn from the first bound up to, not including, the second.
constexpr std::int32_t kPairStarsMin = 25;
constexpr std::int32_t kPairStarsEnd = 40;
constexpr std::int32_t kWinStarsMin = 5;
constexpr std::int32_t kWinStarsEnd = 10;
// The board's share of the playing area along its tighter side.
constexpr float kBoardShareOfArea = 0.94f;

}  // namespace

// Subscribing here, before Start has looked up the texts, means that a language message can arrive
// while textScore_ is still null; OnSwitchLanguage checks for that.
void SparaGame::Wake() {
    SingleScreen::Wake();
    subscriptions_.Subscribe(Events::UpdateAnchors, Handler::Of<&SparaGame::OnUpdateAnchors>(this));
    subscriptions_.Subscribe(Events::SwitchLanguage,
                             Handler::Of<&SparaGame::OnSwitchLanguage>(this));
}

// Looks up the elements that the level code later uses without null checks, so it has to run
// before StartGame.
void SparaGame::Start() {
    imgTime_ = &GetElement<platform::Image>("imgUnderMenuLine");
    rectTime_ = &imgTime_->rectTransform();
    timer_ = &Timer::Of(gameObject().scene(), className);
    gameContainer_ = &GetObject("gameContainer");
    grid_ = &gameContainer_->AddBehaviour<platform::GridLayout>();
    textScore_ = &GetElement<platform::Text>("txtScoreCount");
    textLevel_ = &GetElement<platform::Text>("txtCurrLevel");
    textLimitErrors_ = &GetElement<platform::Text>("txtAttemptsCount");
    btnToMenu_ = &GetElement<platform::Button>("btnToMenu");
    btnToMenu_->colors = Helper::GetCustomButtonColor();
    OnSwitchLanguage({});
    Started = true;
}

void SparaGame::OnSwitchLanguage(const MessageArg&) {
    RelabelTexts(formKey);
    // The table holds sample counters; a level kept for later shows its own again.
    if (board_ && textScore_) {
        // ShowCounters reads board_ and the text elements unchecked, hence both tests: board_ is
        // empty until the first StartLevel, and the texts are null until Start.
        ShowCounters();
    }
}

void SparaGame::Frame() {
    // Not while the cards are shown before the level, nor during a win. The window losing the
    // player's focus pauses as the back key does.
    const bool leaving = BackKey::ReleasedOn(*this) || PausePressedOn(*this) ||
                         platform::Input::focusLostThisFrame();
    // The menu button's interactable flag doubles as the permission to pause. ShowSmiles and Win
    // clear it, and HideSmiles and ShowWin set it again, so the keys and a lost focus follow the
    // same rule as the button.
    if (leaving && btnToMenu_->interactable() && !LevelRoads::OutcomeShown()) {
        OnClickToPauseMenu();
    }
}

void SparaGame::OnHidden() {
    // Hiding stops the wait of a wrong pair; it is turned back at once, so that the board
    // answers again when the screen returns.
    if (!gameObject().destroyPending()) {
        FinishHidingPair();
    }
}

// --- The run.

void SparaGame::StartGame() {
    // StartLevel takes no arguments and reads level_ and score_, so the helper must have filled
    // these in by the time it runs the callback.
    Helper::Game::StartGame(GameName, level_, score_, startedScore_, [this] { StartLevel(); });
}

void SparaGame::RestartGame() {
    Helper::Game::RestartGame(GameName, score_, startedScore_, [this] { DestroyCards(); });
}

void SparaGame::NextLevel() {
    Helper::Game::NextLevel(GameName, startedScore_, level_, level_, score_,
                            [this] { StartLevel(); });
}

void SparaGame::CloseGame() {
    Helper::Game::CloseGame(GameName, startedScore_, [this] { DestroyCards(); });
}

void SparaGame::SaveResults() {
    Helper::Game::SaveResults(GameName, score_, level_, gameObject());
}

// Hiding the screen also brings OnHidden, which turns a waiting wrong pair back at once; after
// Resume there is no pair left to wait for and only the bar has to go on.
void SparaGame::OnClickToPauseMenu() {
    pause_ = true;
    timer_->StopTimer();
    gameObject().SetActive(false);
    LevelRoads::ToPauseMenu(*this);
    PlayEffect(SoundClips::GetPause);
}

void SparaGame::Resume() {
    pause_ = false;
    timer_->StartTimer();
}

// --- A level.

void SparaGame::StartLevel() {
    const SparaLevelConfig config = Helper::GetSparaLevelConfig(level_);
    pause_ = false;
    startedSeconds_ = Helper::GetSparaStartedSecondsFromConfig();
    board_.emplace(level_, config);
    ShowCounters();
    DestroyCards();
    CreateItems();
    cursor_ = 0;
    ShowSmiles();
    StartRoutine(ShowThenHideSmiles(SparaLevel::LookFor(config.fieldSize.col).faceUpSeconds));
}

// Moves cursor_ through the cards in deal order, row by row. The arrows stop at the edges, while
// Next and Previous wrap around. With 3 columns and 8 cards, Left at 3 stays, since 3 % 3 is 0,
// and Down at 5 stays, since 5 + 3 is not below 8.
void SparaGame::OnKeys(std::span<const platform::Input::Key> keys, FocusRing& ring) {
    if (smiles_.empty() || !board_) {
        return;
    }
    using Key = platform::Input::Key;
    const std::size_t count = smiles_.size();
    const auto columns = static_cast<std::size_t>(std::max(1, board_->config().fieldSize.col));
    // The cursor may come from a larger board, so it is brought into range before it indexes
    // smiles_; count is at least 1 here because an empty board has returned above.
    cursor_ = std::min(cursor_, count - 1);
    for (const Key key : keys) {
        switch (key) {
            case Key::Left:
                cursor_ -= cursor_ % columns > 0 ? 1 : 0;
                break;
            case Key::Right:
                // The second test is for a last row that is not full: with 8 cards in 3 columns,
                // card 7 has an empty place to its right.
                cursor_ += cursor_ % columns + 1 < columns && cursor_ + 1 < count ? 1 : 0;
                break;
            case Key::Up:
                cursor_ -= cursor_ >= columns ? columns : 0;
                break;
            case Key::Down:
                cursor_ += cursor_ + columns < count ? columns : 0;
                break;
            case Key::Next:
                cursor_ = (cursor_ + 1) % count;
                break;
            case Key::Previous:
                // Adding count before subtracting keeps the unsigned value from wrapping below
                // zero when the cursor is at 0.
                cursor_ = (cursor_ + count - 1) % count;
                break;
            case Key::Press:
                // A card that is open, matched or held back during a wrong pair's wait does not
                // answer, so the keys cannot open a card that a click could not.
                if (smiles_[cursor_]->Answers()) {
                    smiles_[cursor_]->button().Click();
                }
                break;
            default:
                break;
        }
    }
    ring.Surround(&smiles_[cursor_]->gameObject());
}

void SparaGame::ShowCounters() {
    textScore_->SetText(std::to_string(score_));
    textLevel_->SetText(std::to_string(level_));
    textLimitErrors_->SetText("x " + std::to_string(board_->errors));
}

// Leaves board_ in place, so errors() still gives the last level's count, while the empty smiles_
// makes OnKeys do nothing.
void SparaGame::DestroyCards() {
    // Whatever waited on the old cards goes with them.
    StopAllRoutines();
    // Cleared before the cards go, so that a later OnHidden does not turn down destroyed cards.
    hidingFirst_ = nullptr;
    hidingSecond_ = nullptr;
    for (SparaCard* card : smiles_) {
        gameObject().scene().Destroy(card->gameObject());
    }
    smiles_.clear();
}

void SparaGame::CreateItems() {
    const FieldSize field = board_->config().fieldSize;
    const SparaLook look = SparaLevel::LookFor(field.col);
    // The board takes the playing area below the bar, centred, its cards as large as the area
    // lets the level's grid be, in the proportions of the look.
    const platform::Vec2 area = gameContainer_->rectTransform()->size();
    const platform::Vec2 board{look.cellWidth * static_cast<float>(field.col),
                               look.cellHeight * static_cast<float>(field.row)};
    // The tighter side sets the scale for both. For 4 columns and 3 rows the board is 860 by 753
    // units; in an area of 860 by 1000 pixels the ratios are 1 and about 1.33, so the scale is
    // 0.94, a cell is about 202 by 236 pixels, and the margins round down to 25 and 146.
    const float scale = kBoardShareOfArea * std::min(area.x / board.x, area.y / board.y);
    const platform::Vec2 cell{look.cellWidth * scale, look.cellHeight * scale};
    grid_->SetConstraintCount(field.col);
    grid_->SetSpacing({0, 0});
    grid_->SetCellSize(cell);
    const platform::Vec2 margin = (area - board * scale) * 0.5f;
    grid_->SetPadding(
        {.left = std::floor(margin.x), .right = 0, .top = std::floor(margin.y), .bottom = 0});
    // Goes over the dealt cards and not the grid's places: a field with an odd number of places
    // has one card fewer, and its last place stays empty.
    for (std::size_t i = 0; i < board_->numbersSmiles.size(); ++i) {
        const auto index = static_cast<std::int32_t>(i);
        smiles_.push_back(&SparaCard::Create(*gameContainer_, index, board_->numbersSmiles[i],
                                             look.emojiScale, scale,
                                             [this, index] { OnClickSmile(index); }));
    }
}

// If the routine is stopped during the wait, the cards stay up and the bar does not start, which
// is why the menu button is off until HideSmiles.
platform::Routine SparaGame::ShowThenHideSmiles(double seconds) {
    co_await platform::WaitSeconds(seconds);
    HideSmiles();
    StartBar();
}

void SparaGame::ShowSmiles() {
    btnToMenu_->SetInteractable(false);
    for (SparaCard* card : smiles_) {
        card->TurnUp();
        card->ShowEmoji(true);
    }
}

void SparaGame::HideSmiles() {
    btnToMenu_->SetInteractable(true);
    for (SparaCard* card : smiles_) {
        Helper::UnfixButton(card->button());
        card->TurnDown();
    }
}

void SparaGame::StartBar() {
    timer_->Init(*rectTime_, *imgTime_, SparaLevel::LevelSeconds(level_, startedSeconds_),
                 [this] { OnTimeUp(); });
    timer_->StartTimer();
}

// --- Turns.

void SparaGame::OnClickSmile(std::int32_t card) {
    // Read before Open, which clears the open card when it judges the second one. On the first
    // card of a turn this is NoCard, and it is then not used as an index.
    const std::int32_t open = board_->numbersOpenSmiles[0];
    const SparaLevel::Turn turn = board_->Open(card, score_);
    SparaCard& clicked = *smiles_.at(static_cast<std::size_t>(card));
    clicked.TurnUp();
    PlayEffect(SoundClips::DragAndDrop);
    if (turn == SparaLevel::Turn::Match) {
        OnMatch(*smiles_.at(static_cast<std::size_t>(open)), clicked);
    } else if (turn == SparaLevel::Turn::Mismatch) {
        OnMismatch(*smiles_.at(static_cast<std::size_t>(open)), clicked);
    }
    clicked.ShowEmoji(true);
}

void SparaGame::OnMatch(SparaCard& first, SparaCard& second) {
    for (SparaCard* card : {&first, &second}) {
        card->Celebrate(platform::Random::Range(kPairStarsMin, kPairStarsEnd));
    }
    PlayEffect(SoundClips::PermissiblePair);
    // After TurnUp in OnClickSmile, so that the matched look is the last one set on both cards.
    first.SetMatched();
    second.SetMatched();
    ShowCounters();
    if (board_->Won()) {
        Win();
    }
}

// The buttons are unfixed already here, so during the wait it is SetCardsTakePointer(false) in
// HidePair that keeps the pair, like the other cards, from answering.
void SparaGame::OnMismatch(SparaCard& first, SparaCard& second) {
    PlayEffect(SoundClips::BlockSmiles);
    Helper::UnfixButton(first.button());
    Helper::UnfixButton(second.button());
    first.ShowMismatch();
    second.ShowMismatch();
    StartRoutine(HidePair(first, second));
    ShowCounters();
    if (board_->Lost()) {
        Fail();
    }
}

platform::Routine SparaGame::HidePair(SparaCard& first, SparaCard& second) {
    hidingFirst_ = &first;
    hidingSecond_ = &second;
    SetCardsTakePointer(false);
    co_await platform::WaitSeconds(HidingSeconds);
    FinishHidingPair();
}

// Ends the wait of a wrong pair, either from HidePair when its time is over or early from
// OnHidden. The null check makes a second call, or one with no pair waiting, do nothing.
void SparaGame::FinishHidingPair() {
    if (!hidingFirst_) {
        return;
    }
    hidingFirst_->TurnDown();
    hidingSecond_->TurnDown();
    hidingFirst_ = nullptr;
    hidingSecond_ = nullptr;
    SetCardsTakePointer(true);
}

void SparaGame::SetCardsTakePointer(bool take) {
    for (SparaCard* card : smiles_) {
        card->SetTakesPointer(take);
    }
}

// --- The end of a level.

void SparaGame::Win() {
    // Adds the bonuses after OnMatch has refreshed the counters, so the score text keeps the value
    // without them, while EndLevel receives the full score.
    score_ = SparaLevel::WinScore(score_, timer_->spentTimePiece(), board_->errors,
                                  board_->startedErrors);
    pause_ = true;
    timer_->StopTimer();
    GameWinCommands = [] { Helper::Game::SetWin(GameName, true); };
    for (SparaCard* card : smiles_) {
        card->Celebrate(platform::Random::Range(kWinStarsMin, kWinStarsEnd));
    }
    // Pausing would hide the screen and stop ShowWin, and the result would then not be shown; the
    // button comes back once the wait is over.
    btnToMenu_->SetInteractable(false);
    StartRoutine(ShowWin());
}

platform::Routine SparaGame::ShowWin() {
    co_await platform::WaitSeconds(WinSeconds);
    btnToMenu_->SetInteractable(true);
    Helper::InterstitialHelper();
    LevelRoads::EndLevel({.outcome = LevelEnd::Outcome::Won,
                          .game = GameName,
                          .level = level_,
                          .score = score_,
                          .errors = board_->errorsDone,
                          .spentTimePiece = timer_->spentTimePiece()});
}

// Losing by errors leaves the bar running, so it is stopped here before both losses share
// OnTimeUp.
void SparaGame::Fail() {
    timer_->StopTimer();
    OnTimeUp();
}

void SparaGame::OnTimeUp() {
    pause_ = true;
    // Whichever loss it was, the run ends only when the player gives the level up.
    GameOverCommands = [] {
        Helper::Game::SetWin(GameName, false);
        Helper::Game::ResetNumberSaveLevelWithKeys(GameName);
    };
    LevelRoads::EndLevel({.outcome = LevelEnd::Outcome::Lost, .game = GameName});
}

}  // namespace trio
