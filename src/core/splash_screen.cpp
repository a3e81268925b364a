/*
 * Brings the game up behind a turning logo and then takes itself off the screen. Start loads the
 * texts and checks the configuration and the emoji animations; only when nothing is at fault does
 * it activate XMLRenderer. The Loading routine, started before that work, waits until gameLoaded
 * is set by the GameLoadingDone message, and then hides the splash.
 */
#include "core/splash_screen.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/helper.h"
#include "core/localization_manager.h"
#include "core/start_failure.h"
#include "platform/scene/game_object.h"
#include "platform/scene/log.h"
#include "platform/scene/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"

namespace trio {

void SplashScreen::Wake() {
    // Multi-touch needs no switching off: the platform follows one pointer only.
    subscriptions_.Subscribe(Events::GameLoadingDone,
                             Handler::Of<&SplashScreen::OnGameLoadingDone>(this));
    platform::GameObject* logo = gameObject().Find("Logo");
    platform::GameObject* caption = gameObject().Find("Loading");
    if (!logo || !caption) {
        throw std::logic_error("the splash needs its children Logo and Loading");
    }
    smile = &logo->MakeRect();
    // A caption without a Text is accepted and stays as it is; only a missing child throws.
    loadingText = caption->GetBehaviour<platform::Text>();
    if (loadingText) {
        loadingText->SetText(Helper::GetLangCode() == "ru" ? "Загрузка" : "Loading");
    }
}

void SplashScreen::Start() {
    StartRoutine(Loading());
    // Each on its own: a string table that cannot be read leaves the configuration whole, and
    // the game then shows its texts' keys.
    try {
        // The texts come first because ShowStartFailure looks up its title and hint in them.
        LocalizationManager::InitLocalization();
    } catch (const std::exception& error) {
        platform::Log::Error(std::string("The texts cannot be loaded: ") + error.what());
    }
    std::vector<std::string> faults;
    try {
        Helper::InitConfig();
    } catch (const std::exception& error) {
        // The fault is collected, not thrown on, so that the animations are still checked and the
        // player sees both kinds of damage at once.
        faults.push_back(error.what());
    }
    const std::vector<std::string> animations = Helper::CheckEmojiAnimations(gameObject().scene());
    faults.insert(faults.end(), animations.begin(), animations.end());
    if (!faults.empty()) {
        // The screens are never built: none of the games could be played.
        ShowStartFailure(gameObject().scene(), "brokenFiles",
                         "Some of its files are damaged; reinstalling the game mends them.",
                         faults);
        return;
    }
    XMLRenderer->SetActive(true);
}

void SplashScreen::Frame() {
    if (smile) {
        // The minus sign makes the turn clockwise: an advance of 0.02 s turns the logo by -4
        // degrees.
        smile->Rotate(-speed * turnClock.Advance(platform::Time::deltaTime()));
    }
}

void SplashScreen::OnGameLoadingDone(const MessageArg&) {
    if (auto* canvas = gameObject().GetBehaviour<platform::Canvas>()) {
        canvas->overrideSorting = true;
        canvas->sortingLayerName = "Foreground";
    }
    gameLoaded = true;
}

platform::Routine SplashScreen::Loading() {
    co_await platform::WaitSeconds(2);
    // The flag remembers a message that came during the two seconds, so it is not missed and this
    // wait ends at once.
    co_await platform::WaitUntil([this] { return gameLoaded; });
    Messanger::SendMessage(Events::UpdateBalance);
    gameObject().SetActive(false);
    BG->sortingLayerName = "Background";
}

}  // namespace trio
