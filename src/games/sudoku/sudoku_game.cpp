/*
 * Runs the sudoku screen: it lays out the cells and the tray once, starts levels, turns keys into
 * drops and stands between the emoji and the Sudoku model. PlaySudoku needs the layout from
 * OnUpdateAnchors and the pointers from Start. A drop, by pointer or keys, goes through the
 * Draggable, which asks this class to judge and write it; both requests pass to sudoku_, which
 * calls back with new counters, GameOver or GameWin. The end of a level stores commands that save
 * progress when run, and reports the outcome to LevelRoads.
 */
#include "games/sudoku/sudoku_game.h"

#include <algorithm>
#include <string>

#include "core/audio_players.h"
#include "core/helper.h"
#include "core/smile.h"
#include "core/sound_clips.h"
#include "forms/back_key.h"
#include "forms/front_screen.h"
#include "games/sudoku/draggable.h"
#include "games/sudoku/drop_zone.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/scene/log.h"
#include "platform/scene/random.h"
#include "platform/scene/rect_transform.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "widgets/focus_ring.h"
#include "widgets/level_roads.h"
#include "widgets/scale_tween.h"
#include "widgets/star_burst.h"
#include "widgets/timer.h"

namespace trio {
namespace {

constexpr int kSize = Sudoku::Size;

std::string CellName(Position position) {
    // Names count from 1 while positions count from 0: row 0, column 2 is "matrix13".
    return "matrix" + std::to_string(position.row + 1) + std::to_string(position.column + 1);
}

std::string SlotName(int value) {
    return "Emoji" + std::to_string(value + 1);
}

// The partner of a line within its 2 x 2 region.
int Partner(int line) {
    return line ^ 1;
}

}  // namespace

void SudokuGame::Wake() {
    SingleScreen::Wake();
    subscriptions_.Subscribe(Events::UpdateAnchors,
                             Handler::Of<&SudokuGame::OnUpdateAnchors>(this));
    subscriptions_.Subscribe(Events::SwitchLanguage,
                             Handler::Of<&SudokuGame::OnSwitchLanguage>(this));
}

void SudokuGame::Start() {
    imgTime_ = &GetElement<platform::Image>("imgUnderMenuLine");
    rectTime_ = GetObject("imgUnderMenuLine").rectTransform();
    timer_ = &Timer::Of(gameObject().scene(), className);
    // The index is the board value, so this order decides which emoji stands for which number:
    // InLove is 0 and Lol is 3.
    emojiSudokuValue_ = {Emoji::InLove, Emoji::GrinsTeeth, Emoji::ShowingTongue, Emoji::Lol};
    btnToMenu_ = &GetElement<platform::Button>("btnToMenu");
    btnToMenu_->colors = Helper::GetCustomButtonColor();
    OnSwitchLanguage({});
    Started = true;
}

void SudokuGame::OnSwitchLanguage(const MessageArg&) {
    RelabelTexts(formKey);
    // The table holds sample counters; a level kept for later shows its own again.
    if (sudoku_) {
        SetAttemptsValue(sudoku_->Attempts());
        SetScoreValue(sudoku_->Score());
        SetLevelValue(sudoku_->Level());
    }
}

void SudokuGame::OnUpdateAnchors(const MessageArg&) {
    // Laid out once, the cells and the tray stay for the whole game; only the emoji on the cells
    // change from level to level.
    if (dropZones_[0][0] == nullptr) {
        for (int r = 0; r < kSize; ++r) {
            for (int c = 0; c < kSize; ++c) {
                platform::GameObject& cell = GetObject(CellName({r, c}));
                cell.rectTransform()->SetPivot({0.5f, 0.5f});
                dropZones_[r][c] = &cell.AddBehaviour<DropZone>(Position{r, c});
            }
            GetObject(SlotName(r)).rectTransform()->SetPivot({0.5f, 0.5f});
        }
        for (int value = 0; value < kSize; ++value) {
            Draggable::AddNewEmoji(GetObject(SlotName(value)).transform(), value, *this);
        }
    }
    gameObject().SetActive(false);
}

void SudokuGame::PlaySudoku() {
    if (dropZones_[0][0] == nullptr) {
        platform::Log::Error("The sudoku cannot start a level before its screen is laid out");
        return;
    }
    ResetField();
    // A win's wait broken off by hiding the screen would have left the menu button resting.
    btnToMenu_->SetInteractable(true);
    // The constructor reports score, level and attempts to this screen while sudoku_ is still
    // empty, so those setters must work from their argument alone.
    sudoku_.emplace(*this);
    cursor_ = {0, 0};
    TakeSudokuPositions();
    sudoku_->SmilesOnPositions = true;
    StartTimer();
}

// The cells keep their pointers: DropZone::smile treats an emoji waiting for destruction as gone,
// so PlaySudoku can refill them straight away.
void SudokuGame::ResetField() {
    for (const auto& row : dropZones_) {
        for (DropZone* zone : row) {
            if (Smile* smile = zone ? zone->smile() : nullptr) {
                gameObject().scene().Destroy(smile->gameObject());
            }
        }
    }
    sudoku_.reset();
}

void SudokuGame::TakeSudokuPositions() {
    for (int r = 0; r < kSize; ++r) {
        for (int c = 0; c < kSize; ++c) {
            const int value = sudoku_->Matrix()[r][c];
            if (value < 0 || value >= kSize) {
                continue;
            }
            // The slot is looked up afresh for each cell, since SetToDropZone takes its emoji away
            // and a new one takes its place. Value 2 is found in "Emoji3".
            platform::GameObject& slot = GetObject(SlotName(value));
            auto* emoji = slot.ChildCount() > 0 ? slot.Child(0).GetBehaviour<Draggable>() : nullptr;
            if (!emoji) {
                platform::Log::Error("The sudoku tray has no emoji in " + slot.name());
                continue;
            }
            emoji->SetToDropZone(dropZones_[r][c]->transform(), *dropZones_[r][c]);
        }
    }
}

void SudokuGame::StartTimer() {
    // Running out of time ends the level through the same GameOver as running out of attempts.
    timer_->Init(*rectTime_, *imgTime_, Helper::GetSudokuStartedSecondsFromConfig(),
                 [this] { GameOver(); });
    timer_->StartTimer();
}

void SudokuGame::SaveAndCloseGame() {
    Helper::Game::SetWin(GameName, true);
    gameObject().SetActive(false);
}

void SudokuGame::PlayTimer() {
    timer_->StartTimer();
}

void SudokuGame::StopTimer() {
    timer_->StopTimer();
}

void SudokuGame::OnClickToPauseMenu() {
    gameObject().SetActive(false);
    LevelRoads::ToPauseMenu(*this);
    PlayEffect(SoundClips::GetPause);
    StopTimer();
}

void SudokuGame::Frame() {
    // The window losing the player's focus pauses a running level as the back key does.
    const bool leaving = BackKey::ReleasedOn(*this) || PausePressedOn(*this) ||
                         platform::Input::focusLostThisFrame();
    // The menu button is off during the wait after a win; pausing then would hide the screen and
    // break off ShowWin before it reports the win.
    if (leaving && btnToMenu_ && btnToMenu_->interactable() && !LevelRoads::OutcomeShown()) {
        OnClickToPauseMenu();
    }
}

void SudokuGame::OnKeys(std::span<const platform::Input::Key> keys, FocusRing& ring) {
    using Key = platform::Input::Key;
    // Keys act in the order given, so a digit that follows an arrow in the same batch drops on the
    // cell the arrow moved to.
    for (const Key key : keys) {
        // Tab runs through the cells in reading order, from the last back to the first.
        const int index = cursor_.row * kSize + cursor_.column;
        switch (key) {
            case Key::Up:
                cursor_.row = std::max(0, cursor_.row - 1);
                break;
            case Key::Down:
                cursor_.row = std::min(kSize - 1, cursor_.row + 1);
                break;
            case Key::Left:
                cursor_.column = std::max(0, cursor_.column - 1);
                break;
            case Key::Right:
                cursor_.column = std::min(kSize - 1, cursor_.column + 1);
                break;
            case Key::Next:
            case Key::Previous: {
                const int cells = kSize * kSize;
                // Going back is adding 15 modulo 16: from cell 0 it gives 15, which is row 3 and
                // column 3, without a negative remainder.
                const int next = (index + (key == Key::Next ? 1 : cells - 1)) % cells;
                cursor_ = {next / kSize, next % kSize};
                break;
            }
            case Key::One:
            case Key::Two:
            case Key::Three:
            case Key::Four:
                // Counts on One to Four being consecutive in the Key enum: Three gives value 2.
                DropAtCursor(static_cast<int>(key) - static_cast<int>(Key::One));
                break;
            default:
                break;
        }
    }
    if (dropZones_[0][0]) {
        ring.Surround(&Cell(cursor_));
    }
}

void SudokuGame::DropAtCursor(int value) {
    if (dropZones_[0][0] == nullptr || !sudoku_) {
        return;
    }
    platform::GameObject& slot = GetObject(SlotName(value));
    auto* emoji = slot.ChildCount() > 0 ? slot.Child(0).GetBehaviour<Draggable>() : nullptr;
    if (emoji) {
        emoji->DropOnCell(*dropZones_[cursor_.row][cursor_.column]);
    }
}

void SudokuGame::SetAttemptsValue(int attempts) {
    GetElement<platform::Text>("txtAttemptsCount").SetText("x " + std::to_string(attempts));
}

void SudokuGame::SetScoreValue(int score) {
    GetElement<platform::Text>("txtScoreCount").SetText(std::to_string(score));
}

void SudokuGame::SetLevelValue(int level) {
    GetElement<platform::Text>("txtCurrLevel").SetText(std::to_string(level));
}

// Called by the timer, or from inside Sudoku::SetAttempts, whose object goes on working
// afterwards, so sudoku_ must stay alive here. The commands read the score when they are run, and
// test sudoku_ because it may have been reset by then.
void SudokuGame::GameOver() {
    GameOverCommands = [this] {
        if (sudoku_) {
            Helper::Game::SetBestScore(GameName, sudoku_->Score(), sudoku_->Level());
        }
        Helper::Game::SetGameOver(GameName);
        Helper::Game::ResetNumberSaveLevelWithKeys(GameName);
    };
    LevelRoads::EndLevel({.outcome = LevelEnd::Outcome::Lost, .game = GameName});
    StopTimer();
}

void SudokuGame::GameWin() {
    Helper::InterstitialHelper();
    Helper::Game::SetWin(GameName, true);
    btnToMenu_->SetInteractable(false);
    // Read when run, so that the bonuses below are credited too.
    GameWinCommands = [this] {
        // The stored level goes up only when this runs. Until then the settings Sudoku looks up by
        // the stored level still belong to the level just won, as the failed-attempts count in
        // ShowWin needs.
        if (sudoku_) {
            Helper::Game::SetLevel(GameName, sudoku_->Level() + 1);
            Helper::Game::SetScore(GameName, sudoku_->Score());
        }
    };
    StopTimer();
    sudoku_->AddBonusScore(
        Helper::Game::GetBonusScoreByTime(timer_->spentTimePiece(), sudoku_->InLevelScore()));
    // This bonus is worked out from a level score that already includes the time bonus, so the
    // order of the two calls matters to the total.
    sudoku_->AddBonusScore(Helper::Game::GetBonusScoreWithoutDrafts(sudoku_->InLevelScore(),
                                                                    sudoku_->GetPercentDraft()));
    for (int r = 0; r < kSize; ++r) {
        for (int c = 0; c < kSize; ++c) {
            Pulse({r, c});
        }
    }
    StartRoutine(ShowWin());
}

platform::Routine SudokuGame::ShowWin() {
    co_await platform::WaitSeconds(WinSeconds);
    btnToMenu_->SetInteractable(true);
    // sudoku_ must still hold the won level after the wait, since its level, final score and
    // failed attempts are read only now.
    LevelRoads::EndLevel({.outcome = LevelEnd::Outcome::Won,
                          .game = GameName,
                          .level = sudoku_->Level(),
                          .score = sudoku_->Score(),
                          .errors = sudoku_->GetFailedAttempsCount(),
                          .spentTimePiece = timer_->spentTimePiece()});
}

int SudokuGame::GetEmojiSudokuValue(Emoji emoji) const {
    const auto found = std::find(emojiSudokuValue_.begin(), emojiSudokuValue_.end(), emoji);
    return found == emojiSudokuValue_.end() ? -1
                                            : static_cast<int>(found - emojiSudokuValue_.begin());
}

bool SudokuGame::IsSolvablePosition(const Smile& smile, Position position) {
    // A drop that arrives after the level ended (during the win's wait) is not judged.
    return sudoku_ && sudoku_->IsSolvablePosition(smile, position);
}

void SudokuGame::SetMatrixValue(Position position, int value) {
    if (sudoku_) {
        sudoku_->SetMatrixValue(position, value);
    }
}

bool SudokuGame::SmilesOnPositions() const {
    return sudoku_ && sudoku_->SmilesOnPositions;
}

int SudokuGame::Attempts() const {
    // Zero when there is no level, which also keeps DropZone::NoMove from playing the refusal
    // sound.
    return sudoku_ ? sudoku_->Attempts() : 0;
}

platform::GameObject& SudokuGame::Cell(Position position) const {
    return dropZones_[position.row][position.column]->gameObject();
}

void SudokuGame::Pulse(Position position) {
    platform::GameObject& cell = Cell(position);
    if (auto* tween = cell.GetBehaviour<ScaleTween>()) {
        tween->Target = {PulseScale, PulseScale};
        tween->T = PulseSeconds;
        tween->DoTween();
    }
    // The upper bound is exclusive, hence the + 1. These draws use the same generator as the
    // board's shuffle, so they shift what a seeded run deals next.
    const int stars = platform::Random::Range(MinStars, MaxStars + 1);
    for (int i = 0; i < stars; ++i) {
        // Stars become children of the cell beside its emoji; DropZone::smile looks for its own
        // Smile among the children, so they do not count as occupants.
        platform::GameObject& star = cell.scene().CreateObject("Star", &cell);
        star.transform().SetLocalPosition({0, 0, 0});
        star.AddBehaviour<StarBurst>();
    }
}

bool SudokuGame::PulseIfFilled(const std::array<Position, 4>& cells) {
    // The range test comes first so that a position off the grid never indexes the array. Filled
    // means that the DropZone sees an emoji on the cell, whatever the board holds, so a newly
    // accepted emoji must already stand there when this is asked.
    const bool filled = std::all_of(cells.begin(), cells.end(), [this](Position p) {
        const bool inGrid = p.row >= 0 && p.row < kSize && p.column >= 0 && p.column < kSize;
        return inGrid && dropZones_[p.row][p.column] && !dropZones_[p.row][p.column]->IsEmpty();
    });
    if (filled) {
        for (Position p : cells) {
            Pulse(p);
        }
    }
    return filled;
}

bool SudokuGame::TweenIfFilledRow(int row) {
    return PulseIfFilled({{{row, 0}, {row, 1}, {row, 2}, {row, 3}}});
}

bool SudokuGame::TweenIfFilledCol(int col) {
    return PulseIfFilled({{{0, col}, {1, col}, {2, col}, {3, col}}});
}

bool SudokuGame::TweenIfFilledRect(int row, int col) {
    // For row 2, column 1 the partners are 3 and 0, giving (2,1), (2,0), (3,1) and (3,0): the
    // whole region, whichever of its cells is passed.
    return PulseIfFilled(
        {{{row, col}, {row, Partner(col)}, {Partner(row), col}, {Partner(row), Partner(col)}}});
}

}  // namespace trio
