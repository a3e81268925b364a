#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/color.h"
#include "platform/render/image_mesh.h"
#include "platform/scene/alignment.h"
#include "platform/ui/aspect_ratio_fitter.h"

namespace trio {

// The values of form description attributes. Numbers are written the same way whatever the
// player's locale: an optional sign, digits, "." and an optional exponent. Each returns nothing
// for text it does not accept.
std::optional<float> ParseFormNumber(std::string_view text);
std::optional<std::int32_t> ParseFormInteger(std::string_view text);
// "true" or "false" in any letter case.
std::optional<bool> ParseFormBool(std::string_view text);
// Red, green, blue and alpha from 0 to 255, separated by "/"; parts after the fourth are unused.
std::optional<platform::Color> ParseFormColor(std::string_view text);
// A name of the list or its number in it.
std::optional<platform::ImageType> ParseImageType(std::string_view text);
std::optional<platform::Alignment> ParseTextAlignment(std::string_view text);
std::optional<platform::AspectMode> ParseFitterMode(std::string_view text);

// The parts of `text` between the separators, empty ones included.
std::vector<std::string> SplitAll(std::string_view text, char separator);
// The same without the empty parts.
std::vector<std::string> SplitNonEmpty(std::string_view text, char separator);

}  // namespace trio
