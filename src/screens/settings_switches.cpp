/*
 * Flips the music and effects settings by message and shows their state on the screen's two
 * labels. The labels are read back from Helper and not from the value sent, so both are correct
 * after either switch.
 */
#include "screens/settings_switches.h"

#include <string_view>

#include "core/audio_players.h"
#include "core/helper.h"
#include "core/localization_manager.h"
#include "core/messanger.h"
#include "core/sound_clips.h"
#include "forms/form.h"
#include "platform/ui/text.h"

namespace trio {
namespace {

// Both menus take the words from the settings menu's table.
void ShowSwitchLabel(const Form& screen, const char* element, bool active) {
    const std::string_view word = active ? "txtEnabled" : "txtDisabled";
    screen.GetElement<platform::Text>(element).SetText(
        LocalizationManager::GetString("menu", word).value_or(""));
}

}  // namespace

void ShowSwitchLabels(const Form& screen) {
    ShowSwitchLabel(screen, "txtMusicCheck", Helper::IsMusicActive());
    ShowSwitchLabel(screen, "txtEffectsCheck", Helper::IsEffectsActive());
}

void SwitchMusic(const Form& screen) {
    // The message has to be acted on before SendMessage returns, or the labels would still show
    // the old setting.
    Messanger::SendMessage(Events::SetMusicActive, !Helper::IsMusicActive());
    ShowSwitchLabels(screen);
    PlayEffect(SoundClips::Click);
}

void SwitchEffects(const Form& screen) {
    Messanger::SendMessage(Events::SetEffectsActive, !Helper::IsEffectsActive());
    // Asked again after the message, so this is the new setting: turning effects off stays silent.
    if (Helper::IsEffectsActive()) {
        PlayEffect(SoundClips::Click);
    }
    ShowSwitchLabels(screen);
}

}  // namespace trio
