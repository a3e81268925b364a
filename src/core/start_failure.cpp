/*
 * Builds the text of the error screen from the hint and the problems, and logs each problem on the
 * way. A string missing from the table falls back on English or on the caller's hint.
 */
#include "core/start_failure.h"

#include "core/localization_manager.h"
#include "platform/scene/log.h"
#include "platform/ui/error_screen.h"

namespace trio {

void ShowStartFailure(platform::Scene& scene, std::string_view hintKey, std::string_view hint,
                      const std::vector<std::string>& problems) {
    std::string list;
    for (const std::string& problem : problems) {
        // The break goes before each problem but the first, so the list has no empty line at
        // either end.
        list += (list.empty() ? "" : "\n") + problem;
        platform::Log::Error("The game cannot start: " + problem);
    }
    const std::string title =
        LocalizationManager::GetString("errorScreen", "title").value_or("The game cannot start");
    const std::string shownHint =
        LocalizationManager::GetString("errorScreen", hintKey).value_or(std::string(hint));
    platform::ErrorScreen::Show(scene, title, shownHint + "\n\n" + list);
}

}  // namespace trio
