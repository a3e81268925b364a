#include "core/music_playlist.h"

#include "core/game_constants.h"
#include "platform/scene/random.h"

namespace trio {

bool IsLoopedTrack(std::string_view name) {
    return name.starts_with("looped");
}

int DrawLoopedPlays(double seconds) {
    const auto length = static_cast<float>(seconds);
    // A clip with no samples is over as soon as it starts; endless plays of it would hold the
    // playlist on it, and the divisions would not give a number.
    if (!(length > 0)) {
        return 1;
    }
    const auto fewest =
        static_cast<int>(static_cast<float>(GameConstants::MinLoopedAudioSeconds) / length);
    const auto most =
        static_cast<int>(static_cast<float>(GameConstants::MaxLoopedAudioSeconds) / length);
    return platform::Random::Range(fewest, most + 1);
}

}  // namespace trio
