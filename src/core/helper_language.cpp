#include <algorithm>
#include <array>
#include <cctype>

#include "core/helper.h"
#include "platform/render/screen.h"

namespace trio {
namespace {

// Languages whose players read the Russian table: Russian, Ukrainian and Belarusian, in the two-
// and three-letter codes.
constexpr std::array<std::string_view, 6> kRussianReaders = {"ru", "uk", "be", "rus", "ukr", "bel"};

}  // namespace

std::string Helper::GetLangCode() {
    // The system language may come with a region or encoding ("ru-RU", "uk_UA.UTF-8"); only the
    // language counts.
    const std::string& system = platform::Screen::language();
    std::string language = system.substr(0, system.find_first_of("-_.@"));
    std::transform(language.begin(), language.end(), language.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const bool russian = std::find(kRussianReaders.begin(), kRussianReaders.end(), language) !=
                         kRussianReaders.end();
    return russian ? "ru" : "en";
}

}  // namespace trio
