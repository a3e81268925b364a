#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/json_text.h"

namespace trio {

// The configuration's resource, as its messages name it.
inline constexpr std::string_view kConfigResource = "Configs/config";

// What a configuration value stands for as an integer, or why it stands for none.
struct ConfigInteger {
    std::optional<std::int32_t> value;
    std::string why;
};

// A JSON integer as it is, a number with a fraction rounded to the nearest integer (halves to
// the even one: 45.5 is 46, 44.5 is 44), or a string holding a decimal integer. The result must
// fit in 32 bits.
ConfigInteger ReadConfigInteger(const Json& value);

// A decimal integer with an optional sign; blanks around it are allowed, as in "4 x 3".
std::optional<std::int32_t> ParseDecimal(std::string_view text);

}  // namespace trio
