/*
 * Tops up an empty key balance to one key, and replays a level by ending the old run before the
 * new one starts.
 */
#include "screens/restarts.h"

#include "core/events.h"
#include "core/helper.h"
#include "core/messanger.h"
#include "screens/forms_helper.h"
#include "widgets/game_record.h"

namespace trio {

void GrantKeyWhenNone() {
    if (Helper::GetBalance() == 0) {
        Helper::SetBalance(1);
        Messanger::SendMessage(Events::UpdateBalance);
    }
}

void RestartLevel(const GameRecord& game) {
    // The result is unused; the call comes first so that the game's screen is there before endRun
    // and `restart`.
    BuiltScreen(game);
    game.endRun();
    if (game.restart) {
        game.restart();
    }
    Helper::Game::ResetViewRewardedVideo(game.name);
    FormsHelper::ToGame(game);
}

}  // namespace trio
