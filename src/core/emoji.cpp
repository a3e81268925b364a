/*
 * Converts between emoji kinds and their names, and looks up a kind's catalogue entry by searching
 * the entries in order. Values without a name or an entry throw, while unreadable names give an
 * empty result.
 */
#include "core/emoji.h"

#include <array>
#include <charconv>
#include <stdexcept>

namespace trio {
namespace {

// The position is the enum value, so the order must match Emoji.
constexpr std::array<std::string_view, kEmojiCount> kNames{
    "VeryUnhappy", "GrinsTeeth",    "Surprised",   "LaughsInSurprise",
    "LookingUp",   "ShowingTongue", "WickedSmirk", "LaughWithTears",
    "Wink",        "LoveKiss",      "LeadsTongue", "CatFace",
    "LibuDai",     "InLove",        "Lol",
};

[[noreturn]] void NoSuchEmoji(Emoji emoji) {
    throw std::out_of_range("there is no emoji of value " +
                            std::to_string(static_cast<std::int32_t>(emoji)));
}

}  // namespace

std::string_view EmojiName(Emoji emoji) {
    const auto value = static_cast<std::int32_t>(emoji);
    if (value < 0 || value >= kEmojiCount) {
        NoSuchEmoji(emoji);
    }
    return kNames[value];
}

std::optional<Emoji> EmojiNamed(std::string_view name) {
    for (std::size_t index = 0; index < kNames.size(); ++index) {
        if (kNames[index] == name) {
            return static_cast<Emoji>(index);
        }
    }
    int number = -1;
    const char* end = name.data() + name.size();
    const auto [stop, error] = std::from_chars(name.data(), end, number);
    // The whole name must be a number in range: "8" gives Wink, while "8a" and "15" give none.
    if (name.empty() || error != std::errc() || stop != end || number < 0 ||
        number >= kEmojiCount) {
        return std::nullopt;
    }
    return static_cast<Emoji>(number);
}

const EmojiInfo& EmojiDictionary::at(Emoji emoji) const {
    // If a kind was added twice, its first entry wins.
    for (const Entry& entry : entries_) {
        if (entry.first == emoji) {
            return entry.second;
        }
    }
    NoSuchEmoji(emoji);
}

}  // namespace trio
