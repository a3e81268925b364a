/*
 * Turns a JSON configuration value into a 32-bit integer, or into a text saying why it is none.
 * ReadConfigInteger chooses by JSON type: integers are range-checked, fractions are rounded first,
 * and strings go through ParseDecimal. A result holds either a value or a reason, never both.
 */
#include "core/config_integer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace trio {
namespace {

using Limits = std::numeric_limits<std::int32_t>;

// A fixed list does not depend on the locale and takes negative chars, unlike std::isspace.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Works from the floor, so negatives follow the same rule: -2.5 has floor -3 and fraction 0.5, and
// as -3 is odd the result is -2. A NaN passes through as NaN and is refused by Fitted.
double RoundHalfToEven(double value) {
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction != 0.5) {
        return fraction < 0.5 ? below : below + 1;
    }
    return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

template <class Number>
ConfigInteger Fitted(Number number, const Json& value) {
    // Written so that a NaN fails too.
    if (!(number >= Number(Limits::min()) && number <= Number(Limits::max()))) {
        return {std::nullopt, Shown(value) + " does not fit in 32 bits"};
    }
    return {static_cast<std::int32_t>(number), {}};
}

}  // namespace

ConfigInteger ReadConfigInteger(const Json& value) {
    // Must come before the signed test, which is true for unsigned numbers too: read as a signed
    // 64-bit number, 18446744073709551615 would become -1 and seem to fit.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        return number > std::uint64_t(Limits::max())
                   ? ConfigInteger{std::nullopt, Shown(value) + " does not fit in 32 bits"}
                   : ConfigInteger{static_cast<std::int32_t>(number), {}};
    }
    if (value.is_number_integer()) {
        return Fitted(value.get<std::int64_t>(), value);
    }
    if (value.is_number_float()) {
        return Fitted(RoundHalfToEven(value.get<double>()), value);
    }
    if (value.is_string()) {
        if (const auto number = ParseDecimal(value.get_ref<const std::string&>())) {
            return {number, {}};
        }
        return {std::nullopt, Shown(value) + " is not a decimal integer"};
    }
    return {std::nullopt, std::string(KindOf(value)) + " is not an integer"};
}

std::optional<std::int32_t> ParseDecimal(std::string_view text) {
    text = Trimmed(text);
    // from_chars takes a minus sign but no plus sign.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        // Without this, "+-5" would be read as -5 once its plus is gone.
        if (text.starts_with('-')) {
            return std::nullopt;
        }
    }
    const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), IsDigit)) {
        return std::nullopt;
    }
    std::int32_t number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    // The characters are known to be digits here, so this catches numbers too large for 32 bits,
    // such as "2147483648".
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return number;
}

}  // namespace trio
