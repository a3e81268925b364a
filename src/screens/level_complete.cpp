/*
 * Shows the result of a won level and carries out the choice made there. Start looks up the four
 * value texts, FormShow fills them and activates the screen, and the button handlers act on
 * whichever game GameRegistry::Shown returns at the moment of the click. Save and exit and restart
 * hide this screen before they open another; the next button passes the screen to the game's own
 * `next` instead. Between clicks, Frame keeps the music off while an interstitial is watched.
 */
#include "screens/level_complete.h"

#include <string>

#include "core/audio_players.h"
#include "core/events.h"
#include "core/helper.h"
#include "core/localization_manager.h"
#include "core/messanger.h"
#include "core/sound_clips.h"
#include "forms/form_registry.h"
#include "platform/scene/game_object.h"
#include "platform/ui/outline.h"
#include "platform/ui/text.h"
#include "screens/forms_helper.h"
#include "screens/lobby.h"
#include "screens/restarts.h"
#include "widgets/game_registry.h"

namespace trio {
namespace {

// The divisor is a float on purpose: 43 / 255.0f is about 0.17, while 43 / 255 in integers would
// be 0.
constexpr platform::Color kSaveAndExitOutline{43 / 255.0f, 29 / 255.0f, 92 / 255.0f, 0.14f};

}  // namespace

void LevelComplete::Register() {
    FormRegistry::RegisterForm<LevelComplete>(
        "LevelComplete", {{"OnClickNext", &LevelComplete::OnClickNext},
                          {"OnClickSaveAndExit", &LevelComplete::OnClickSaveAndExit},
                          {"OnClickRestart", &LevelComplete::OnClickRestart}});
}

void LevelComplete::Wake() {
    SingleScreen::Wake();
    subscriptions_.Subscribe(Events::UpdateAnchors,
                             Handler::Of<&LevelComplete::OnUpdateAnchors>(this));
    subscriptions_.Subscribe(Events::SwitchLanguage,
                             Handler::Of<&LevelComplete::OnSwitchLanguage>(this));
}

void LevelComplete::Start() {
    scoreText = &GetElement<platform::Text>("Score");
    levelText = &GetElement<platform::Text>("Level");
    errorsText = &GetElement<platform::Text>("Errors");
    timeText = &GetElement<platform::Text>("Time");
    // The handler ignores its message, so an empty one is enough to label the captions for the
    // first time.
    OnSwitchLanguage({});
    Started = true;
}

void LevelComplete::OnUpdateAnchors(const MessageArg&) {
    auto& outline = GetElement<platform::Outline>("btnSaveAndExit");
    outline.effectDistance = {4, -4};
    // In the tone and strength of the other buttons' drop shadows, not a dark rim of its own.
    outline.effectColor = kSaveAndExitOutline;
    gameObject().SetActive(false);
}

void LevelComplete::FormShow(std::int32_t level, std::int32_t score, std::int32_t errors,
                             std::int32_t spentTimePiece) {
    // A start step that failed on a broken description left the texts unknown.
    if (scoreText && levelText && errorsText && timeText) {
        levelText->SetText(std::to_string(level));
        errorsText->SetText(std::to_string(errors));
        // A score of 120 becomes "120 " followed by the scoreCount word; if that string is
        // missing, the number still shows.
        scoreText->SetText(std::to_string(score) + " " +
                           LocalizationManager::GetString(formKey, "scoreCount").value_or(""));
        timeText->SetText(Helper::Game::GetWordResultByTime(spentTimePiece).value_or(""));
    }
    // Activated even when the texts are unknown, so the player still gets the buttons that lead
    // on.
    gameObject().SetActive(true);
    PlayEffect(SoundClips::GetPoints);
}

void LevelComplete::Frame() {
    // IsInterstitialDone holds the state seen last, so each branch runs once per change and not on
    // every frame. It starts true; when watching begins it turns false and the music goes off, and
    // when watching ends it turns true again and the music may return.
    if (Helper::IsWatchingInterstitial && IsInterstitialDone) {
        IsInterstitialDone = false;
        // Read before the message below turns the music off; read later, it would no longer tell
        // what to restore.
        musicActive = Helper::IsMusicActive();
        if (musicActive) {
            Messanger::SendMessage(Events::SetMusicActive, false);
        }
    } else if (!Helper::IsWatchingInterstitial && !IsInterstitialDone) {
        IsInterstitialDone = true;
        if (musicActive) {
            Messanger::SendMessage(Events::SetMusicActive, true);
        }
    }
}

void LevelComplete::OnClickNext() {
    PlayEffect(SoundClips::Click);
    if (const GameRecord* game = GameRegistry::Shown()) {
        // This handler does not hide the screen itself. With no game shown, the click only makes
        // its sound.
        game->next(*this);
    }
}

void LevelComplete::OnClickSaveAndExit() {
    PlayEffect(SoundClips::Click);
    if (const GameRecord* game = GameRegistry::Shown()) {
        game->saveAndLeave();
    }
    // From here on the steps run with or without a shown game, so the player reaches the lobby
    // either way.
    gameObject().SetActive(false);
    Built<Lobby>().gameObject().SetActive(true);
    FormsHelper::BannerOff();
}

void LevelComplete::OnClickRestart() {
    GrantKeyWhenNone();
    gameObject().SetActive(false);
    PlayEffect(SoundClips::Click);
    // The level is played again from what the progress keeps: the win is not counted yet.
    if (const GameRecord* game = GameRegistry::Shown()) {
        FormsHelper::ToGame(*game);
    }
}

}  // namespace trio
