#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace emoji_builder {

// The radius of every emoji's face in armature units (the game loads them at 0.01, so 3.22 local
// units, the size of the emoji's collider).
constexpr double kFaceRadius = 322;

// The skeleton data of one emoji of the manifest (assets/emoji/README.md): an armature named after
// the emoji's animation, its face centred on the catalogue offset, its parts on bones, and an
// "animation0" that loops its bounces, blinks and the moves the manifest lists. Throws
// std::runtime_error naming the emoji and member for a manifest entry it cannot use.
nlohmann::ordered_json BuildSkeleton(const nlohmann::ordered_json& emoji, double frameRate);

// The pictures the emoji shows, each once, in the order first shown.
std::vector<std::string> PicturesOf(const nlohmann::ordered_json& emoji);

}  // namespace emoji_builder
