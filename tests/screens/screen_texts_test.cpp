/*
 * Checks the shipped form descriptions against the string tables: each element whose name starts
 * with "txt" needs a non-empty string under its screen's form key, in English and in Russian. The
 * test walks the Forms folder once per language, maps each file name to a form key and looks up
 * the names found in the file. It changes the resource root and the screen language, which are
 * shared by the whole process.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "core/localization_manager.h"
#include "games/pairs/spara_game.h"
#include "games/sudoku/sudoku_game.h"
#include "games/survival/surviv_game.h"
#include "platform/render/screen.h"
#include "platform/resources/resources.h"
#include "screens/game_description.h"
#include "screens/leaderboard.h"
#include "screens/level_complete.h"
#include "screens/level_failed.h"
#include "screens/lobby.h"
#include "screens/menu.h"
#include "screens/pause_menu.h"
#include "screens/results.h"
#include "screens/select_game.h"

namespace trio {
namespace {

namespace fs = std::filesystem;

// The names of the "txt" elements of a form description, wherever they lie in it.
std::vector<std::string> TextNames(const fs::path& description) {
    pugi::xml_document document;
    // ASSERT_TRUE cannot be used in a function that returns a value, so a file that fails to parse
    // is reported and the search goes on with whatever was read.
    EXPECT_TRUE(document.load_file(description.c_str())) << description;
    std::vector<std::string> names;
    for (const pugi::xpath_node& node : document.select_nodes("//*[starts-with(@name, 'txt')]")) {
        names.emplace_back(node.node().attribute("name").value());
    }
    return names;
}

// Every "txt" element of every shipped form description, in every aspect set, is a text of its
// screen's form in both string tables.
TEST(ScreenTexts, EveryTextElementOfEveryFormHasATextInBothLanguages) {
    // Keyed by file name without its extension. A new form description needs an entry here, or the
    // test fails on it.
    const std::map<std::string, std::string_view, std::less<>> formKeys = {
        {"Lobby", Lobby::formKey},
        {"SelectGame", SelectGame::formKey},
        {"GameDescription", GameDescription::formKey},
        {"Results", Results::formKey},
        {"Leaderboard", Leaderboard::formKey},
        {"LevelComplete", LevelComplete::formKey},
        {"LevelFailed", LevelFailed::formKey},
        {"Menu", Menu::formKey},
        {"PauseMenu", PauseMenu::formKey},
        {"SudokuGame", SudokuGame::formKey},
        {"SparaGame", SparaGame::formKey},
        {"SurvivGame", SurvivGame::formKey},
    };
    // Kept for the end of the test. The checks in between do not use ASSERT, so a failed one
    // cannot skip putting these back.
    const fs::path previousRoot = platform::Resources::Root();
    const std::string previousLanguage = platform::Screen::language();
    platform::Resources::SetRoot(platform::Resources::DefaultRoot());
    const fs::path forms = platform::Resources::Root() / "Forms";
    int descriptions = 0;
    for (const char* language : {"en", "ru"}) {
        using platform::Screen;
        // The language is set before the tables are initialised, so that they load for it; the
        // size and density stay as they were.
        Screen::Set(Screen::width(), Screen::height(), Screen::dpi(), language);
        LocalizationManager::InitLocalization();
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(forms)) {
            if (entry.path().extension() != ".xml") {
                continue;
            }
            ++descriptions;
            // The folder plays no part in the lookup: Forms/5625/Lobby.xml gives "Lobby", as it
            // would in another aspect set.
            const auto formKey = formKeys.find(entry.path().stem().string());
            if (formKey == formKeys.end()) {
                ADD_FAILURE() << entry.path() << ": no screen of that name";
                continue;
            }
            for (const std::string& name : TextNames(entry.path())) {
                const auto text = LocalizationManager::GetString(formKey->second, name);
                EXPECT_TRUE(text && !text->empty())
                    << language << ": " << fs::relative(entry.path(), forms).string() << ": "
                    << formKey->second << "." << name;
            }
        }
    }
    // Files are counted once per language, so 17 descriptions make 34. Without this floor an empty
    // folder would pass with nothing checked.
    EXPECT_GE(descriptions, 2 * 17) << "the form descriptions were not found in " << forms;
    platform::Screen::Set(platform::Screen::width(), platform::Screen::height(),
                          platform::Screen::dpi(), previousLanguage);
    platform::Resources::SetRoot(previousRoot);
}

}  // namespace
}  // namespace trio
