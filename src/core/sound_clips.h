#pragma once

#include <array>
#include <string>
#include <string_view>

namespace trio {

// The names of the game's audio resources, so that no caller spells one. A sound is asked for by
// its path below the audio folder, a folder path followed by a name: "effects/click".
struct SoundClips {
    // The resource folder that every sound path is below: "effects/click" is the resource
    // "Audio/effects/click".
    static constexpr std::string_view Folder = "Audio/";
    static constexpr std::string_view PathToMusic = "music/";
    static constexpr std::string_view PathToEffects = "effects/";

    // The music playlist, played in this order and then from the start again.
    static constexpr std::array<std::string_view, 10> GameMusics = {
        "looped_sound1", "looped_sound2", "looped_sound3", "looped_sound4", "looped_sound5",
        "looped_sound6", "looped_sound7", "looped_sound8", "looped_sound9", "nolooped_sound1",
    };

    static constexpr std::string_view Acceptably = "acceptably";
    static constexpr std::string_view BadFall = "bad_fall";
    static constexpr std::string_view BadFall2 = "bad_fall2";
    static constexpr std::string_view BlockSmiles = "block_smiles";
    static constexpr std::string_view BreakingOnThorns = "breaking_on_thorns";
    static constexpr std::string_view Click = "click";
    static constexpr std::string_view DragAndDrop = "drag_and_drop";
    static constexpr std::string_view Event = "event";
    static constexpr std::string_view GetPause = "get_pause";
    static constexpr std::string_view GetPoints = "get_points";
    static constexpr std::string_view PermissiblePair = "permissible_pair";
    static constexpr std::string_view SmilesRow = "smiles_row";
    static constexpr std::string_view StartLvl = "start_lvl";
    static constexpr std::string_view TimeNear = "time_near";
    static constexpr std::string_view TimeOver = "time_over";
    static constexpr std::string_view TimeOver2 = "time_over2";
    static constexpr std::string_view Unacceptably = "unacceptably";
    static constexpr std::string_view GoToMenu = "menu";

    // The path of a track or an effect: Music("looped_sound1") is "music/looped_sound1".
    static std::string Music(std::string_view name) {
        return std::string(PathToMusic) + std::string(name);
    }
    static std::string Effect(std::string_view name) {
        return std::string(PathToEffects) + std::string(name);
    }
};

}  // namespace trio
