/*
 * Puts the localised share text and the market link on the clipboard, one under the other, and
 * confirms it with a notice only when the copy succeeded.
 */
#include "screens/share_game.h"

#include "core/audio_players.h"
#include "core/helper.h"
#include "core/localization_manager.h"
#include "core/sound_clips.h"
#include "platform/system/desktop.h"
#include "widgets/notice.h"

namespace trio {

void ShareGame(platform::Scene& scene) {
    const std::string text = LocalizationManager::GetString("menu", "shareText").value_or("") +
                             "\r\n" + Helper::GetMarketLink();
    PlayEffect(SoundClips::Click);
    // The click has sounded by now, whether or not the copy works.
    if (platform::Desktop::CopyToClipboard(text)) {
        Notice::Show(scene, LocalizationManager::GetString("menu", "shareCopied").value_or(""));
    }
}

}  // namespace trio
