/*
 * Parses attribute text into numbers, booleans, colours and enum values, and splits lists. The
 * parsers report bad text as an empty optional instead of throwing, and they accept a text only as
 * a whole. Colours and enum values are built on the number parsers, so they share their rules on
 * spaces and signs.
 */
#include "forms/form_values.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

namespace trio {
namespace {

// The index of `text` among `names`, or its decimal number when below their count.
template <class Enum, std::size_t N>
std::optional<Enum> ParseNamed(std::string_view text,
                               const std::array<std::string_view, N>& names) {
    // Names must match exactly, while the numeric form may have spaces around it. Among the image
    // types both "Sliced" and " 1 " give value 1, and "4" gives nothing because there are only
    // four names.
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == text) {
            return static_cast<Enum>(i);
        }
    }
    const auto number = ParseFormInteger(text);
    if (number && *number >= 0 && static_cast<std::size_t>(*number) < N) {
        return static_cast<Enum>(*number);
    }
    return std::nullopt;
}

// The position in each of these lists is cast straight to the enum, so the order has to follow the
// enum's values.
constexpr std::array<std::string_view, 4> kImageTypes = {"Simple", "Sliced", "Tiled", "Filled"};
constexpr std::array<std::string_view, 9> kAlignments = {
    "UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
    "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
constexpr std::array<std::string_view, 5> kFitterModes = {
    "None", "WidthControlsHeight", "HeightControlsWidth", "FitInParent", "EnvelopeParent"};

std::string_view Trimmed(std::string_view text) {
    // The cast matters because std::isspace is undefined for negative char values.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

std::optional<float> ParseFormNumber(std::string_view text) {
    text = Trimmed(text);
    // from_chars accepts a leading minus but not a plus.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
    }
    // from_chars would also take "inf" and "nan", which are no numbers of a description.
    const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
    // The first character after the sign must be a digit or a point, so "-.5" goes on to
    // from_chars and "-inf" stops here.
    if (digits.empty() ||
        !(std::isdigit(static_cast<unsigned char>(digits.front())) || digits.front() == '.')) {
        return std::nullopt;
    }
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Requiring the end of the text rejects "12px", and the error code catches values out of
    // float's range such as "1e50".
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::int32_t> ParseFormInteger(std::string_view text) {
    text = Trimmed(text);
    if (text.starts_with('+')) {
        text.remove_prefix(1);
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A fraction stops the parse early, so "1.0" is no integer; a value beyond 32 bits is reported
    // as an error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<bool> ParseFormBool(std::string_view text) {
    auto equals = [text](std::string_view word) {
        // The four-iterator form also compares lengths, so "tru" does not match. Only the text is
        // lowered, so the words passed in must be lower case.
        return std::equal(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == b;
        });
    };
    if (equals("true")) {
        return true;
    }
    if (equals("false")) {
        return false;
    }
    return std::nullopt;
}

std::optional<platform::Color> ParseFormColor(std::string_view text) {
    // Empty parts are kept so that "255//0/255" fails on its second channel instead of shifting
    // the later ones forward.
    const std::vector<std::string> parts = SplitAll(text, '/');
    if (parts.size() < 4) {
        return std::nullopt;
    }
    std::array<float, 4> channels{};
    for (std::size_t i = 0; i < channels.size(); ++i) {
        const auto value = ParseFormNumber(parts[i]);
        if (!value) {
            return std::nullopt;
        }
        // "255/51/0/255" becomes 1, 0.2, 0, 1.
        channels[i] = *value / 255;
    }
    return platform::Color{channels[0], channels[1], channels[2], channels[3]};
}

std::optional<platform::ImageType> ParseImageType(std::string_view text) {
    return ParseNamed<platform::ImageType>(text, kImageTypes);
}

std::optional<platform::Alignment> ParseTextAlignment(std::string_view text) {
    return ParseNamed<platform::Alignment>(text, kAlignments);
}

std::optional<platform::AspectMode> ParseFitterMode(std::string_view text) {
    return ParseNamed<platform::AspectMode>(text, kFitterModes);
}

std::vector<std::string> SplitAll(std::string_view text, char separator) {
    std::vector<std::string> parts;
    while (true) {
        const auto at = text.find(separator);
        // Without a further separator `at` is npos and substr takes the whole rest. So "a//b"
        // gives "a", "", "b", and an empty text gives one empty part.
        parts.emplace_back(text.substr(0, at));
        if (at == std::string_view::npos) {
            return parts;
        }
        text.remove_prefix(at + 1);
    }
}

std::vector<std::string> SplitNonEmpty(std::string_view text, char separator) {
    std::vector<std::string> parts = SplitAll(text, separator);
    std::erase_if(parts, [](const std::string& part) { return part.empty(); });
    return parts;
}

}  // namespace trio
