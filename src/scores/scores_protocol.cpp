/*
 * Checks a proposed player name and returns it trimmed, or nothing when a leaderboard could not
 * show it. PlayerNameOf walks the trimmed bytes one code point at a time: NextCodePoint decodes
 * one and moves the offset past it, IsControl refuses the unprintable ones, and the count is held
 * against the limit at the end.
 */
#include "scores/scores_protocol.h"

namespace scores {
namespace {

// The length of the UTF-8 sequence that begins with `lead`, 0 when it begins none.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    // 0xc0 and 0xc1 are left out, as they could only begin overlong forms of ASCII.
    if (lead >= 0xc2 && lead <= 0xdf) {
        return 2;
    }
    if (lead >= 0xe0 && lead <= 0xef) {
        return 3;
    }
    if (lead >= 0xf0 && lead <= 0xf4) {
        return 4;
    }
    return 0;
}

// Decodes the code point at `at`, or returns false for a malformed, overlong or surrogate one.
bool NextCodePoint(std::string_view text, std::size_t& at, char32_t& codePoint) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = SequenceLength(lead);
    if (length == 0 || at + length > text.size()) {
        return false;
    }
    // The mask keeps the lead's payload bits: for 0xc3 0xa9 it is 0x1f, which leaves 3, and the
    // next byte makes it 0xe9.
    codePoint = length == 1 ? lead : lead & (0x7f >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xc0) != 0x80) {
            return false;
        }
        codePoint = (codePoint << 6) | (next & 0x3f);
    }
    // Indexed by length: 0xe0 0x80 0x80 decodes to 0, below 0x800, and is refused as overlong.
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < kSmallest[length] || codePoint > 0x10ffff ||
        (codePoint >= 0xd800 && codePoint <= 0xdfff)) {
        return false;
    }
    at += length;
    return true;
}

bool IsControl(char32_t codePoint) {
    return codePoint < 0x20 || (codePoint >= 0x7f && codePoint < 0xa0) || codePoint == 0x2028 ||
           codePoint == 0x2029;
}

}  // namespace

std::optional<std::string> PlayerNameOf(std::string_view name) {
    // Nothing is found in an empty name or one of spaces alone.
    const auto first = name.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    name = name.substr(first, name.find_last_not_of(' ') - first + 1);
    std::size_t codePoints = 0;
    for (std::size_t at = 0; at < name.size(); ++codePoints) {
        char32_t codePoint = 0;
        if (!NextCodePoint(name, at, codePoint) || IsControl(codePoint)) {
            return std::nullopt;
        }
    }
    if (codePoints > kMaxNameCodePoints) {
        return std::nullopt;
    }
    return std::string(name);
}

}  // namespace scores
