#pragma once

#include <string_view>

namespace trio {

// A track whose name begins with "looped" is made to loop seamlessly and plays several times in
// a row; any other plays once per turn of the playlist.
bool IsLoopedTrack(std::string_view name);

// How many times in a row a looped track of `seconds` plays: a uniform draw from
// MinLoopedAudioSeconds / seconds to MaxLoopedAudioSeconds / seconds, both truncated and both
// included, so that it fills one to three minutes. A track longer than the minimum can draw 0.
int DrawLoopedPlays(double seconds);

}  // namespace trio
