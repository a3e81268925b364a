// The sudoku as the shell sees it: its screen's registration and its record of operations.
#include "forms/form_registry.h"
#include "games/sudoku/register.h"
#include "games/sudoku/sudoku_game.h"
#include "platform/scene/game_object.h"
#include "widgets/game_registry.h"

namespace trio {
namespace {

constexpr int kTutorialSlides[] = {0, 1};

// The level in play, the field as the player sees it (-1 on a free cell).
nlohmann::ordered_json Describe() {
    const auto& sudoku = SudokuGame::I->sudoku();
    if (!sudoku) {
        return nullptr;
    }
    nlohmann::ordered_json section;
    section["level"] = sudoku->Level();
    section["score"] = sudoku->Score();
    section["attempts"] = sudoku->Attempts();
    section["field"] = sudoku->Matrix();
    const Position cursor = SudokuGame::I->cursor();
    section["cursor"] = {cursor.row, cursor.column};
    return section;
}

const GameRecord kSudoku = {
    .name = SudokuGame::GameName,
    .className = SudokuGame::className,
    .section = "sudoku",
    .tutorialSlides = kTutorialSlides,
    .screen = []() -> Form* { return SudokuGame::I; },
    // Showing the sudoku keeps the board it holds: every arrival plays a level from the progress.
    .open = [] { SudokuGame::I->PlaySudoku(); },
    .resume = [] { SudokuGame::I->PlayTimer(); },
    .restart = nullptr,
    .next =
        [](Form& outcome) {
            outcome.gameObject().SetActive(false);
            RunIfSet(SudokuGame::I->GameWinCommands);
            SudokuGame::I->NextLevel();
        },
    .saveAndLeave = [] { SudokuGame::I->SaveAndCloseGame(); },
    .close = [] { SudokuGame::I->SaveAndCloseGame(); },
    .endRun = [] { RunIfSet(SudokuGame::I->GameOverCommands); },
    .covered = nullptr,
    .describe = &Describe,
    .keys = [](std::span<const platform::Input::Key> keys,
               FocusRing& ring) { SudokuGame::I->OnKeys(keys, ring); },
};

}  // namespace

void games::RegisterSudoku() {
    FormRegistry::RegisterForm<SudokuGame>(
        "SudokuGame", {{"OnClickToPauseMenu", &SudokuGame::OnClickToPauseMenu}});
    GameRegistry::Register(kSudoku);
}

}  // namespace trio
