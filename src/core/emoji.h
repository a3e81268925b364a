#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene/vector.h"

namespace trio {

// The fifteen emoji that every game plays with. The names are data too: an animated emoji's
// object is named "anim" followed by its kind's name.
enum class Emoji : std::int32_t {
    VeryUnhappy = 0,
    GrinsTeeth = 1,
    Surprised = 2,
    LaughsInSurprise = 3,
    LookingUp = 4,
    ShowingTongue = 5,
    WickedSmirk = 6,
    LaughWithTears = 7,
    Wink = 8,
    LoveKiss = 9,
    LeadsTongue = 10,
    CatFace = 11,
    LibuDai = 12,
    InLove = 13,
    Lol = 14,
};

inline constexpr int kEmojiCount = 15;

// "Wink" for Emoji::Wink. Throws std::out_of_range naming the value for one outside 0 to 14.
std::string_view EmojiName(Emoji emoji);

// The kind a name reads as: a kind's name, or a name of digits read as its number (the pairs
// game names its emoji by number). None when it is neither, or a number outside 0 to 14.
std::optional<Emoji> EmojiNamed(std::string_view name);

// Where an emoji's animation lives and where its circular collider is centred.
struct EmojiInfo {
    EmojiInfo(std::string name, std::string_view textureName, std::string_view skeletonName,
              platform::Vec2 offset)
        : Name(std::move(name)),
          Texture("Animations/" + Name + "/" + std::string(textureName)),
          Skelet("Animations/" + Name + "/" + std::string(skeletonName)),
          Offset(offset) {}

    // The folder of its files, the name its data is loaded under and its armature's name.
    std::string Name;
    std::string Texture;    // resource path of the atlas description
    std::string Skelet;     // resource path of the skeleton data
    platform::Vec2 Offset;  // the collider's centre, in the emoji's local units
};

// The catalogue: one entry per kind, in the order they were added.
class EmojiDictionary {
  public:
    using Entry = std::pair<Emoji, EmojiInfo>;

    explicit EmojiDictionary(std::vector<Entry> entries) : entries_(std::move(entries)) {}

    // Throws std::out_of_range naming the value when the kind has no entry.
    const EmojiInfo& at(Emoji emoji) const;
    std::size_t size() const { return entries_.size(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

  private:
    std::vector<Entry> entries_;
};

}  // namespace trio
