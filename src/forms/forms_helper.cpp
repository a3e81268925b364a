/*
 * Moves the player between screens: each operation activates its target and, apart from the game
 * description, then requests a sound effect through Messanger. None of them deactivates another
 * screen itself.
 */
#include "forms/forms_helper.h"

#include <string_view>

#include "core/messanger.h"
#include "core/sound_clips.h"
#include "forms/form.h"
#include "games/pairs/spara_game.h"
#include "games/sudoku/sudoku_game.h"
#include "games/survival/surviv_game.h"
#include "platform/scene/game_object.h"
#include "screens/game_description.h"
#include "screens/lobby.h"
#include "screens/menu.h"
#include "screens/results.h"
#include "screens/select_game.h"

// The banner advert is not created yet, so the operations have no banner to show or hide.

namespace trio {
namespace {

void Show(Form& screen) {
    screen.gameObject().SetActive(true);
}

void Sound(std::string_view effect) {
    Messanger::SendMessage(Events::PlayEffect, SoundClips::Effect(effect));
}

}  // namespace

void FormsHelper::ToSparaGame() {
    // Built throws if the screen does not exist, and because it runs first, no sound is requested
    // in that case. The other operations that use Built keep the same order.
    Show(Built<SparaGame>());
    Sound(SoundClips::StartLvl);
}

void FormsHelper::ToSurvivGame() {
    Show(Built<SurvivGame>());
    Sound(SoundClips::StartLvl);
}

void FormsHelper::ToSudokuGame() {
    Show(Built<SudokuGame>());
    Sound(SoundClips::StartLvl);
}

void FormsHelper::ToSelectGame() {
    Show(Built<SelectGame>());
    Sound(SoundClips::Click);
}

void FormsHelper::ToResults() {
    Show(Built<Results>());
    Sound(SoundClips::Click);
}

void FormsHelper::ToMenu() {
    Show(Built<Menu>());
    Sound(SoundClips::GoToMenu);
}

void FormsHelper::ToHome() {
    Show(Built<Lobby>());
    Sound(SoundClips::GoToMenu);
}

void FormsHelper::ToGameDescription() {
    Show(Built<GameDescription>());
}

void FormsHelper::OnBack() {
    // Without a previous screen nothing is activated, but the sound is still requested.
    if (PreviousForm) {
        Show(*PreviousForm);
    }
    Sound(SoundClips::GoToMenu);
}

}  // namespace trio
