/*
 * Holds the steps that restarting a game shares, and the whole restart of a survival run built on
 * them.
 */
#include "screens/restarts.h"

#include "core/events.h"
#include "core/helper.h"
#include "core/messanger.h"
#include "forms/form.h"
#include "games/survival/surviv_game.h"
#include "screens/forms_helper.h"

namespace trio {

void GrantKeyWhenNone() {
    if (Helper::GetBalance() == 0) {
        Helper::SetBalance(1);
        Messanger::SendMessage(Events::UpdateBalance);
    }
}

// Calling an empty std::function throws std::bad_function_call, hence the test.
void RunIfSet(const std::function<void()>& commands) {
    if (commands) {
        commands();
    }
}

void RestartSurvivalRun() {
    SurvivGame& survival = Built<SurvivGame>();
    // The deferred commands of the last level run before RestartGame begins the run again.
    RunIfSet(survival.GameOverCommands);
    survival.RestartGame();
    survival.needDestroyFragments = true;
    Helper::Game::ResetViewRewardedVideo(SurvivGame::GameName);
    FormsHelper::ToSurvivGame();
}

}  // namespace trio
