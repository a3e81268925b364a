/*
 * Reads and writes the player's settings and progress as integers in the progress store, keeping
 * no copy here, so a getter sees the latest value set. Switches are stored as 1 or 0, and the
 * getters pass the default that stands for a key not yet written.
 */
#include "core/game_constants.h"
#include "core/helper.h"
#include "core/progress_keys.h"
#include "core/sound_clips.h"

namespace trio {
namespace {

using progress::Prefixed;
using progress::Store;

constexpr std::string_view kMusicActive = "music_active";
constexpr std::string_view kSoundActive = "sound_active";
constexpr std::string_view kIndexGameMusics = "IndexGameMusics";
constexpr std::string_view kBalance = "balance";
constexpr std::string_view kDescriptionShown = "description_shown_";

constexpr int kTracks = static_cast<int>(SoundClips::GameMusics.size());

}  // namespace

// With no stored value the default of 1 means music is on; any stored value but 0 also reads as
// on.
bool Helper::IsMusicActive() {
    return Store().GetInt(kMusicActive, 1) != 0;
}

void Helper::SetMusicActive(bool active) {
    Store().SetInt(kMusicActive, active ? 1 : 0);
}

bool Helper::IsEffectsActive() {
    return Store().GetInt(kSoundActive, 1) != 0;
}

void Helper::SetEffectsActive(bool active) {
    Store().SetInt(kSoundActive, active ? 1 : 0);
}

int Helper::GetIndexGameMusics() {
    return Store().GetInt(kIndexGameMusics, 0);
}

// Steps on by one and wraps after the last track: with three tracks, 1 becomes 2 and 2 becomes 0.
void Helper::SetNextIndexGameMusics() {
    const int index = GetIndexGameMusics();
    // A stored index outside the playlist (a damaged store) starts it again as well.
    Store().SetInt(kIndexGameMusics, index >= 0 && index < kTracks - 1 ? index + 1 : 0);
}

int Helper::GetBalance() {
    return Store().GetInt(kBalance, GameConstants::DefaultBalance);
}

void Helper::SetBalance(int balance) {
    Store().SetInt(kBalance, balance);
}

std::string Helper::GetBalanceText() {
    return "x " + std::to_string(GetBalance());
}

// The game's name completes the key, so "spara" has its own flag under "description_shown_spara".
bool Helper::DescriptionShown(std::string_view game) {
    return Store().GetInt(Prefixed(kDescriptionShown, game), 0) != 0;
}

void Helper::SetDescriptionShown(std::string_view game, bool value) {
    Store().SetInt(Prefixed(kDescriptionShown, game), value ? 1 : 0);
}

}  // namespace trio
