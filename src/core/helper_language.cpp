#include <algorithm>
#include <array>
#include <cctype>

#include "core/events.h"
#include "core/helper.h"
#include "core/localization_manager.h"
#include "core/messanger.h"
#include "core/progress_keys.h"
#include "platform/render/screen.h"

namespace trio {
namespace {

// Languages whose players read the Russian table: Russian, Ukrainian and Belarusian, in the two-
// and three-letter codes.
constexpr std::array<std::string_view, 6> kRussianReaders = {"ru", "uk", "be", "rus", "ukr", "bel"};

// The language the player chose in the settings: none (the system's), English or Russian.
constexpr std::string_view kLanguage = "language";
enum class Choice { System = 0, English = 1, Russian = 2 };

Choice Chosen() {
    if (!ProgressStore::InUse()) {
        return Choice::System;
    }
    const int stored = progress::Store().GetInt(kLanguage, 0);
    return stored == 1 ? Choice::English : stored == 2 ? Choice::Russian : Choice::System;
}

}  // namespace

std::string Helper::GetLangCode() {
    if (const Choice choice = Chosen(); choice != Choice::System) {
        return choice == Choice::Russian ? "ru" : "en";
    }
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

void Helper::SwitchLanguage(std::string_view code) {
    progress::Store().SetInt(kLanguage,
                             static_cast<int>(code == "ru" ? Choice::Russian : Choice::English));
    LocalizationManager::InitLocalization();
    Messanger::SendMessage(Events::SwitchLanguage);
}

}  // namespace trio
