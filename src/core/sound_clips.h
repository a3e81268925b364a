#pragma once

#include <array>
#include <string_view>

namespace trio {

// The names of the game's audio resources, so that no caller spells one.
struct SoundClips {
    // The music playlist, played in this order and then from the start again.
    static constexpr std::array<std::string_view, 10> GameMusics = {
        "looped_sound1", "looped_sound2", "looped_sound3", "looped_sound4", "looped_sound5",
        "looped_sound6", "looped_sound7", "looped_sound8", "looped_sound9", "nolooped_sound1",
    };
};

}  // namespace trio
