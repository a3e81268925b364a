#include "screens/forms_helper.h"

#include "core/audio_players.h"
#include "core/sound_clips.h"
#include "forms/form.h"
#include "games/pairs/spara_game.h"
#include "games/sudoku/sudoku_game.h"
#include "games/survival/surviv_game.h"
#include "platform/scene/game_object.h"
#include "platform/scene/log.h"
#include "screens/game_description.h"
#include "screens/lobby.h"
#include "screens/menu.h"
#include "screens/pause_menu.h"
#include "screens/results.h"
#include "screens/select_game.h"

// The banner advert is not created yet, so the operations have no banner to show or hide.

namespace trio {
namespace {

void Show(Form& screen) {
    screen.gameObject().SetActive(true);
}

}  // namespace

void FormsHelper::ToSparaGame() {
    Show(Built<SparaGame>());
    PlayEffect(SoundClips::StartLvl);
}

void FormsHelper::ToSurvivGame() {
    Show(Built<SurvivGame>());
    PlayEffect(SoundClips::StartLvl);
    SurvivGame::I->StartGame();
}

void FormsHelper::ToSudokuGame() {
    Show(Built<SudokuGame>());
    PlayEffect(SoundClips::StartLvl);
}

void FormsHelper::ToSelectGame() {
    Show(Built<SelectGame>());
    PlayEffect(SoundClips::Click);
}

void FormsHelper::ToResults() {
    Show(Built<Results>());
    PlayEffect(SoundClips::Click);
}

void FormsHelper::ToMenu() {
    Show(Built<Menu>());
    PlayEffect(SoundClips::GoToMenu);
}

void FormsHelper::ToHome() {
    Show(Built<Lobby>());
    PlayEffect(SoundClips::GoToMenu);
}

void FormsHelper::ToGameDescription() {
    Show(Built<GameDescription>());
}

void FormsHelper::ToPauseMenu() {
    PlayEffect(SoundClips::GoToMenu);
    Show(Built<PauseMenu>());
    platform::Log::Info("PAUSE");
}

void FormsHelper::OnBack() {
    if (PreviousForm) {
        Show(*PreviousForm);
    }
    PlayEffect(SoundClips::GoToMenu);
}

}  // namespace trio
