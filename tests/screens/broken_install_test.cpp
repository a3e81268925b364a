/*
 * Runs the whole game headless on damaged resources and checks that it ends on an error screen
 * instead of crashing or hanging. Each entry of the table breaks one file and says which screen
 * fails, for what reason and under what title. The fixture builds a resource folder in a temporary
 * directory and applies the damage before the game starts. The outcome is read from the exit code,
 * the game clock and the state file the run leaves behind.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "app/game_run.h"
#include "app/game_scene.h"
#include "core/messanger.h"
#include "platform/resources/resources.h"
#include "platform/scene/time.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

using testing_support::ReadFile;
using testing_support::TempDir;

// Nested("Layer", "", 2) gives <Layer><Layer></Layer></Layer>. Loops do the work, so even a depth
// of 100000 uses no stack in the test itself.
std::string Nested(const std::string& outer, const std::string& inner, int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text += "<" + outer + ">";
    }
    text += inner;
    for (int i = 0; i < depth; ++i) {
        text += "</" + outer + ">";
    }
    return text;
}

// A resource of the game damaged the way a broken install or a careless edit damages it.
struct Damage {
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    const char* language;
    // A plain function pointer, so the lambdas in the table cannot capture anything and work only
    // from the root they are given.
    void (*apply)(const fs::path& root);
    // The screen that cannot be built, and the reason given for it.
    const char* screen;
    // Looked for as a part of the message, so a piece of it is enough; the title below has to
    // match in full.
    const char* reason;
    const char* title;
};

const Damage kDamages[] = {
    {"LobbyMissing", "en", [](const fs::path& root) { fs::remove(root / "Forms/5625/Lobby.xml"); },
     "Forms.Lobby", "no description in the complete set Forms/5625 builds it",
     "The game cannot start"},
    {"LobbyMalformed", "ru",
     [](const fs::path& root) {
         // The tag breaks off after 19 characters of Form and 6 of Layer, which is where column 26
         // in the expected reason comes from.
         std::ofstream(root / "Forms/5625/Lobby.xml") << "<Form name=\"Lobby\"><Layer\n";
     },
     "Forms.Lobby", "Forms/5625/Lobby: line 1, column 26: Error parsing start element tag",
     "Игра не может запуститься"},
    {"LobbyNested100000Deep", "en",
     [](const fs::path& root) {
         std::ofstream(root / "Forms/5625/Lobby.xml")
             << "<Form name=\"Lobby\">" << Nested("Layer", "", 100000) << "</Form>";
     },
     "Forms.Lobby", "elements are nested more than 64 deep", "The game cannot start"},
    {"LobbyWrapped100000Deep", "en",
     [](const fs::path& root) {
         // Here the nesting comes before the Form is reached, whereas the case above has it inside
         // the Form.
         std::ofstream(root / "Forms/5625/Lobby.xml")
             << Nested("Panel", "<Form name=\"Lobby\"/>", 100000);
     },
     "Forms.Lobby", "elements are nested more than 64 deep before the Form",
     "The game cannot start"},
    {"TruncatedUiContainer", "en",
     [](const fs::path& root) {
         // Read in full before the next line, because opening the same file for writing empties
         // it.
         const std::string bytes = ReadFile(root / "Sprites/ui.bytes");
         std::ofstream(root / "Sprites/ui.bytes", std::ios::binary) << bytes.substr(0, 200);
     },
     "Forms.Lobby", "sprite container \"Sprites/ui\" is shorter than its count says",
     "The game cannot start"},
    {"MenuBroken", "en",
     [](const fs::path& root) {
         // The lobby is left whole here: one screen that cannot be built is enough to stop the
         // start.
         std::ofstream(root / "Forms/5625/Menu.xml") << "<Form name=\"Menu\"><Row color=\"x\"/>";
     },
     "Forms.Menu", "Forms/5625/Menu", "The game cannot start"},
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of Damage. Without
// it a failure would print the struct's raw bytes.
void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

class BrokenInstallTest : public testing::TestWithParam<Damage> {
  protected:
    // The game's resources with the folders that get damaged copied, the others linked.
    fs::path DamagedResources() {
        const fs::path root = dir_ / "resources";
        fs::create_directory(root);
        for (const auto& entry : fs::directory_iterator(platform::Resources::DefaultRoot())) {
            const fs::path name = entry.path().filename();
            // Damage is done in place, and through a link it would reach the real resources. A new
            // entry that damages another folder needs that folder added here.
            if (name == "Forms" || name == "Sprites") {
                fs::copy(entry.path(), root / name, fs::copy_options::recursive);
            } else {
                fs::create_symlink(entry.path(), root / name);
            }
        }
        GetParam().apply(root);
        return root;
    }

    TempDir dir_;
};

INSTANTIATE_TEST_SUITE_P(Damages, BrokenInstallTest, testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(BrokenInstallTest, EndsOnTheErrorScreenSayingWhichScreenAndWhyAndExitsAtOnce) {
    app::Options options;
    options.headless = true;
    options.seed = 1;
    options.language = GetParam().language;
    options.dataDir = dir_.path();
    options.resources = DamagedResources();
    // Long past the splash, should the run wait on the screens.
    options.seconds = 20;
    options.state = dir_ / "state.json";
    EXPECT_EQ(app::RunGame(options, app::BuildGameScene), 1);
    trio::Messanger::Clear();
    // The clock is still readable after the run, and far below the 20 seconds the run was allowed.
    EXPECT_LT(platform::Time::time(), 0.5) << "a headless run ends once the error is drawn";

    const auto state = nlohmann::json::parse(ReadFile(*options.state));
    EXPECT_EQ(state["shown"], nlohmann::json::array());
    EXPECT_EQ(state["texts"]["ErrorScreen/Title"], GetParam().title);
    // Gives, for example, "Forms.Lobby: ", which both the details on screen and the log line must
    // contain.
    const std::string problem = std::string(GetParam().screen) + ": ";
    const std::string details = state["texts"]["ErrorScreen/Details"];
    EXPECT_NE(details.find(problem), std::string::npos) << details;
    EXPECT_NE(details.find(GetParam().reason), std::string::npos) << details;
    // One error line has to carry both the screen and the reason; other errors may stand beside
    // it.
    bool said = false;
    for (const std::string line : state["errors"]) {
        said = said || (line.starts_with("The game cannot start: screen " + problem) &&
                        line.find(GetParam().reason) != std::string::npos);
    }
    EXPECT_TRUE(said) << state["errors"];
}

}  // namespace
