/*
 * Runs the game headless on a damaged copy of its resources and checks that it either ends on the
 * error screen naming the cause or plays on with a line in the log. Each entry of the table pairs
 * a function that breaks the copy with the expected exit status, title and message, and one test
 * body runs for each entry. The fixture makes the copy and applies the damage before the run
 * starts. The run writes its state to a JSON file, which the checks read along with the captured
 * log. Runs expected to play on follow a script into the survival game, while the others get a
 * time limit.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "app/game_run.h"
#include "app/game_scene.h"
#include "core/messanger.h"
#include "platform/resources/resources.h"
#include "platform/scene/log.h"
#include "platform/scene/time.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

using testing_support::ReadFile;
using testing_support::TempDir;

// Builds the text in loops, so a depth of 100000 costs no recursion here. For example, "Layer"
// with an empty inner text and depth 2 gives <Layer><Layer></Layer></Layer>.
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

// Replaces whatever the file held. The temporary stream closes at the end of the statement, so the
// bytes are written out before the function returns.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Keeps the first `length` bytes, or the whole file if it is shorter. A JSON file cut to 500 bytes
// is reported at byte 501, just past its end, which is where the numbers in the table come from.
void Cut(const fs::path& path, std::size_t length) {
    WriteFile(path, ReadFile(path).substr(0, length));
}

// Rewrites a JSON resource with one change.
void EditJson(const fs::path& path, void (*edit)(nlohmann::ordered_json&)) {
    // The ordered variant keeps the keys in the file's own order, so apart from spacing only the
    // edited value differs.
    auto json = nlohmann::ordered_json::parse(ReadFile(path));
    edit(json);
    WriteFile(path, json.dump(2));
}

// The first bytes of a PNG whose header claims `side` x `side` pixels.
std::string PngHeader(std::uint32_t side) {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    // The length is passed explicitly because the text starts with zero bytes, at which a plain
    // conversion from a literal would stop.
    bytes += std::string("\0\0\0\x0dIHDR", 8);
    for (int i = 0; i < 2; ++i) {
        // PNG stores numbers with the highest byte first: 60000 is 0xEA60 and is written as 00 00
        // EA 60, once for the width and once for the height.
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes += static_cast<char>((side >> shift) & 0xff);
        }
    }
    // Eight bits per channel, colour with alpha, three zero fields, then four zero bytes in the
    // checksum's place. No pixel data follows, so the size in the header is all a reader can go
    // by.
    return bytes + std::string("\x08\x06\0\0\0\0\0\0\0", 9);
}

// A resource of the game damaged the way a broken install, a full disk or a careless edit
// damages it, and what the game does about it.
struct Damage {
    // Also used as the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    // The title is expected in this language, while the line below stays in English.
    const char* language;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*apply)(const fs::path& root);
    // 1: the error screen, with this title; 0: the games are played on.
    int exitStatus;
    // Null for a game that plays on, where it is not read.
    const char* title;
    // A part of the line that says what is wrong: after "The game cannot start: " in the log and
    // on the error screen, or anywhere in the log of a game played on.
    const char* line;
};

constexpr const char* kCannotStart = "The game cannot start";

// A failed start is expected to name one particular resource: the backdrop when everything is
// gone, the lobby when the whole set of screens is. Changing the order in which resources are
// loaded can therefore change the lines expected here.
const Damage kDamages[] = {
    {"LobbyMissing", "en", [](const fs::path& root) { fs::remove(root / "Forms/5625/Lobby.xml"); },
     1, kCannotStart,
     "screen Forms.Lobby: no description in the complete set Forms/5625 builds it"},
    {"LobbyMalformed", "ru",
     [](const fs::path& root) {
         // The Form tag takes 19 characters and <Layer six more, so the line break stands at
         // column 26, where the expected message points.
         std::ofstream(root / "Forms/5625/Lobby.xml") << "<Form name=\"Lobby\"><Layer\n";
     },
     1, "Игра не может запуститься",
     "screen Forms.Lobby: Forms/5625/Lobby: line 1, column 26: Error parsing start element tag"},
    {"LobbyNested100000Deep", "en",
     [](const fs::path& root) {
         std::ofstream(root / "Forms/5625/Lobby.xml")
             << "<Form name=\"Lobby\">" << Nested("Layer", "", 100000) << "</Form>";
     },
     1, kCannotStart, "elements are nested more than 64 deep"},
    {"LobbyWrapped100000Deep", "en",
     [](const fs::path& root) {
         // Here the nesting lies around the Form instead of inside it, and the expected line
         // differs from the entry above by its ending, "before the Form".
         std::ofstream(root / "Forms/5625/Lobby.xml")
             << Nested("Panel", "<Form name=\"Lobby\"/>", 100000);
     },
     1, kCannotStart, "elements are nested more than 64 deep before the Form"},
    {"TruncatedUiContainer", "en",
     [](const fs::path& root) { Cut(root / "Sprites/ui.bytes", 200); }, 1, kCannotStart,
     "screen Forms.Lobby: sprite container \"Sprites/ui\" is shorter than its count says"},
    {"MenuBroken", "en",
     [](const fs::path& root) {
         // The Form is left unclosed as well. The expected line stops at the file's name, so it
         // does not settle which fault is reported.
         std::ofstream(root / "Forms/5625/Menu.xml") << "<Form name=\"Menu\"><Row color=\"x\"/>";
     },
     1, kCannotStart, "screen Forms.Menu: Forms/5625/Menu"},
    {"CompleteSetOfScreensMissing", "en",
     [](const fs::path& root) { fs::remove_all(root / "Forms/5625"); }, 1, kCannotStart,
     "screen Forms.Lobby: no description in the complete set Forms/5625 builds it"},
    {"LogoMissing", "en", [](const fs::path& root) { fs::remove(root / "Sprites/logo.bytes"); }, 1,
     kCannotStart, "resource \"Sprites/logo\" not found"},
    {"LogoEmpty", "ru", [](const fs::path& root) { WriteFile(root / "Sprites/logo.bytes", ""); }, 1,
     kCannotStart, "sprite container \"Sprites/logo\" is too short to hold its count"},
    {"BackdropEmpty", "en",
     [](const fs::path& root) { WriteFile(root / "Sprites/backdrop.bytes", ""); }, 1, kCannotStart,
     "sprite container \"Sprites/backdrop\" is too short to hold its count"},
    {"ResourcesEmpty", "en",
     [](const fs::path& root) {
         // Empties the folder but keeps the folder itself. For the linked entries remove_all
         // deletes the link and not its target, so the game's own files stay.
         for (const auto& entry : fs::directory_iterator(root)) {
             fs::remove_all(entry.path());
         }
     },
     1, kCannotStart, "resource \"Sprites/backdrop\" not found"},
    {"AnimationEmptied", "en",
     [](const fs::path& root) { WriteFile(root / "Animations/1/1_ske.json", ""); }, 1, kCannotStart,
     "the animation of emoji VeryUnhappy: Animations/1/1_ske: byte 1: not JSON"},
    {"AnimationTruncated", "ru",
     [](const fs::path& root) { Cut(root / "Animations/4/4_ske.json", 500); }, 1,
     "Игра не может запуститься", "Animations/4/4_ske: byte 501: not JSON"},
    {"AnimationOfWrongTypes", "en",
     [](const fs::path& root) {
         EditJson(root / "Animations/7/7_ske.json",
                  [](auto& json) { json["armatures"][0]["name"] = 7; });
     },
     1, kCannotStart, "Animations/7/7_ske: armatures[0].name: a text belongs here"},
    {"AnimationAtFrameRate0", "en",
     [](const fs::path& root) {
         // The rate is changed at the top level of the file, yet the expected line names it under
         // the first armature.
         EditJson(root / "Animations/3/3_ske.json", [](auto& json) { json["frameRate"] = 0; });
     },
     1, kCannotStart, "Animations/3/3_ske: armatures[0].frameRate: must be above 0"},
    {"AnimationTextureMissing", "en",
     [](const fs::path& root) { fs::remove(root / "Animations/1/1_tex.png"); }, 1, kCannotStart,
     "resource \"Animations/1/1_tex.png\" not found"},
    {"AnimationTexture60000Square", "en",
     [](const fs::path& root) { WriteFile(root / "Animations/1/1_tex.png", PngHeader(60000)); }, 1,
     kCannotStart, "Animations/1/1_tex: width, height: the picture is 60000 x 60000"},
    {"AnimationAtlasAndTexture60000Square", "en",
     [](const fs::path& root) {
         // Atlas and picture claim the same size here, so a mismatch between them cannot be the
         // cause and the expected line goes on to the renderer's limit.
         WriteFile(root / "Animations/1/1_tex.png", PngHeader(60000));
         EditJson(root / "Animations/1/1_tex.json", [](auto& json) {
             json["width"] = 60000;
             json["height"] = 60000;
         });
     },
     1, kCannotStart,
     "Animations/1/1_tex: width, height: the picture is 60000 x 60000, more than the renderer"},
    {"ConfigMissing", "en", [](const fs::path& root) { fs::remove(root / "Configs/config.json"); },
     1, kCannotStart, "resource \"Configs/config\" not found"},
    {"ConfigEmpty", "ru", [](const fs::path& root) { WriteFile(root / "Configs/config.json", ""); },
     1, "Игра не может запуститься", "Configs/config: byte 1: not JSON"},
    {"ConfigTruncated", "en", [](const fs::path& root) { Cut(root / "Configs/config.json", 300); },
     1, kCannotStart, "Configs/config: byte 301: not JSON"},
    {"ConfigInvalidUtf8", "en",
     [](const fs::path& root) {
         // The text before the bad byte is 22 characters long, which puts it at byte 23. Dropping
         // the first character of the real file, its opening brace, lets the rest continue the
         // same object.
         WriteFile(root / "Configs/config.json",
                   "{\"links\": {\"market\": \"\xff\"}," +
                       ReadFile(root / "Configs/config.json").substr(1));
     },
     1, kCannotStart, "Configs/config: byte 23: not JSON: parse error at line 1, column 23"},
    {"ConfigSectionOfTheWrongType", "en",
     [](const fs::path& root) {
         EditJson(root / "Configs/config.json", [](auto& json) { json["survivConfig"] = "fast"; });
     },
     0, nullptr,
     "Configs/config: survivConfig: a string where an object belongs; using the shipped section"},
    {"ConfigSecondsTooLarge", "en",
     [](const fs::path& root) {
         // Only this one value falls back to the shipped 45, unlike the entry above, where the
         // whole section does.
         EditJson(root / "Configs/config.json",
                  [](auto& json) { json["survivConfig"]["startedSeconds"] = 1e23; });
     },
     0, nullptr, "does not fit in 32 bits; using the shipped 45"},
    {"ConfigLevelValueNotANumber", "en",
     [](const fs::path& root) {
         EditJson(root / "Configs/config.json",
                  [](auto& json) { json["survivConfig"]["level"]["1"]["thorns"] = "NaN"; });
     },
     0, nullptr,
     "survivConfig.level.1.thorns: \"NaN\" is not a decimal integer; using the shipped 0"},
    {"StringTableBroken", "en",
     [](const fs::path& root) { WriteFile(root / "Strings/en/strings.json", "{"); }, 0, nullptr,
     "The texts cannot be loaded: Strings/en/strings: byte 2: not JSON"},
};

// GoogleTest finds this function through the namespace of Damage and prints the name in its
// messages instead of the bytes of the struct.
void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

// The road into the survival game and its first tap.
constexpr const char* kIntoSurvival = R"(wait 2.1
wait-shown Forms.Lobby
tap btnPlay
wait-shown Forms.SelectGame
tap btnSurviv
wait-shown Forms.GameDescription
tap btnStartGame
wait-shown Forms.SurvivGame
wait 2
tap background
wait 0.5
)";

class BrokenInstallTest : public testing::TestWithParam<Damage> {
  protected:
    // The game's resources with the folders that get damaged copied, the others linked.
    fs::path DamagedResources() {
        const fs::path root = dir_ / "resources";
        fs::create_directory(root);
        for (const auto& entry : fs::directory_iterator(platform::Resources::DefaultRoot())) {
            const fs::path name = entry.path().filename();
            // These folders are shared with the real resources through links, so a damage must not
            // write inside them: the change would reach the originals.
            if (name == "Audio" || name == "Fonts") {
                fs::create_symlink(entry.path(), root / name);
            } else {
                fs::copy(entry.path(), root / name, fs::copy_options::recursive);
            }
        }
        // Applied last, once the copy is complete, so that copying cannot undo the damage.
        GetParam().apply(root);
        return root;
    }

    // Serves as the game's data folder and also holds the damaged resources, the state file and
    // the script.
    TempDir dir_;
};

INSTANTIATE_TEST_SUITE_P(Damages, BrokenInstallTest, testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(BrokenInstallTest, EndsOnTheErrorScreenSayingWhatAndWhyOrPlaysOnSayingWhat) {
    const Damage& damage = GetParam();
    app::Options options;
    options.headless = true;
    options.seed = 1;
    options.language = damage.language;
    options.dataDir = dir_.path();
    options.resources = DamagedResources();
    options.state = dir_ / "state.json";
    if (damage.exitStatus == 0) {
        options.script = dir_.Write("survival.script", kIntoSurvival);
    } else {
        // Long past the splash, should the run wait on the screens.
        options.seconds = 20;
    }
    // Must exist before the run starts, or lines logged during loading would be missed.
    platform::LogCapture log;
    EXPECT_EQ(app::RunGame(options, app::BuildGameScene), damage.exitStatus);
    // Messanger is static and outlives the run, so it is cleared to keep one entry from affecting
    // the next in the same process.
    trio::Messanger::Clear();
    // The state file is expected after a failed start too; if it is absent or not JSON, parsing
    // throws and the test fails.
    const auto state = nlohmann::json::parse(ReadFile(*options.state));

    if (damage.exitStatus == 0) {
        EXPECT_TRUE(log.Contains(damage.line)) << testing::PrintToString(log.Lines());
        // Stops the test when the key is absent, because reading a missing key from a const json
        // object is undefined.
        ASSERT_TRUE(state.contains("survival")) << state["shown"];
        EXPECT_FALSE(state["survival"]["rows"].empty()) << "the survival board is played";
        return;
    }
    // The clock still holds the time at which the run ended, so a run that used up its 20 seconds
    // would show here.
    EXPECT_LT(platform::Time::time(), 0.5) << "a headless run ends once the error is drawn";
    EXPECT_EQ(state["shown"], nlohmann::json::array());
    EXPECT_EQ(state["texts"]["ErrorScreen/Title"], damage.title);
    const std::string details = state["texts"]["ErrorScreen/Details"];
    EXPECT_NE(details.find(damage.line), std::string::npos) << details;
    bool said = false;
    for (const std::string line : state["errors"]) {
        // Both parts must be in the same error, so an unrelated line that happens to mention the
        // resource is not enough.
        said = said || (line.starts_with("The game cannot start: ") &&
                        line.find(damage.line) != std::string::npos);
    }
    EXPECT_TRUE(said) << state["errors"];
}

}  // namespace
