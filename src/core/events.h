#pragma once

#include <cstdint>

namespace trio {

// The messages of the game's bus. The ids are fixed numbers (they appear in logs), so a member
// never changes its value; 10, 12 and 13 are free.
enum class Events : std::int32_t {
    UpdateAnchors = 0,
    GameLoadingDone = 1,
    SwitchLanguage = 2,
    SetMusicActive = 3,      // boolean: whether music plays
    SetEffectsActive = 4,    // boolean: whether sound effects play
    PlayMusic = 5,           // text: music path
    PlayEffect = 6,          // text: effect path, e.g. "effects/click"
    PlayTimeNearEffect = 7,  // text: effect path
    StopTimeNearEffect = 8,
    LoopEffectOff = 9,
    ErrorOccured = 11,
    UpdateBalance = 14,
    ReloadScore = 15,
    VideoRewarded = 16,
    AdFailedToLoad = 17,
    AdClosed = 18,
    SmilesInField = 19,
    PlayWalkingEffect = 20,
    StopWalkingEffect = 21,
};

constexpr std::int32_t EventId(Events event) {
    return static_cast<std::int32_t>(event);
}

}  // namespace trio
