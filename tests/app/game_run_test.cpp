/*
 * Runs the game loop headless on small scenes made here and checks what comes out of it: the exit
 * status, the state file, the screenshot and the messages on standard error. Typically a test
 * writes a script into a temporary directory, RunGame plays it against the given scene builder,
 * and the scene records input as text on one label, which the state file carries back to the test.
 * The failure tests expect status 3, and the signal test runs the game in a child process so that
 * it can be stopped from outside.
 */
#include "app/game_run.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/screen_root.h"
#include "platform/ui/text.h"
#include "support/temp_dir.h"
#include "support/ui_builders.h"

namespace app {
namespace {

using testing_support::MakeBox;
using testing_support::MakeScreenCanvas;
using testing_support::ReadFile;
using testing_support::TempDir;

// Joins its two bases and adds nothing; BuildTestScene puts it on the object named Forms.Test,
// which the scripts wait for.
struct TestScreen : platform::Behaviour, platform::ScreenRoot {};

// A screen with a play button that writes on a label when clicked.
void BuildTestScene(platform::Scene& scene) {
    platform::Canvas& canvas = MakeScreenCanvas(scene, "Canvas");
    platform::GameObject& screen = scene.CreateObject("Forms.Test", &canvas.gameObject());
    screen.MakeRect().SetAnchorMin({0, 0});
    screen.rectTransform()->SetAnchorMax({1, 1});
    screen.AddBehaviour<TestScreen>();
    MakeBox(screen, "background", {0, 0, 1080, 1920}, platform::Color::FromBytes(40, 60, 120));
    // The button covers x 340 to 740 and y 800 to 1000, so its centre is (540, 900), the pixel
    // that the screenshot test reads.
    platform::Image& button =
        MakeBox(screen, "btnPlay", {340, 800, 400, 200}, platform::Color::FromBytes(250, 200, 40));
    platform::Image& label =
        MakeBox(screen, "txtResult", {140, 1200, 800, 200}, platform::Color::Clear());
    label.raycastTarget = false;
    auto& text = label.gameObject().AddBehaviour<platform::Text>();
    text.SetText("Waiting");
    text.fontSize = 80;
    text.alignment = platform::TextAnchor::MiddleCenter;
    label.gameObject().AddBehaviour<platform::Button>().SetInteractable(false);
    auto& play = button.gameObject().AddBehaviour<platform::Button>();
    // Without a transition the click leaves the button's colour as it is, which the exact colour
    // check relies on.
    play.transition = platform::Button::Transition::None;
    // The label is captured by reference and must live as long as the button can be clicked.
    play.AddListener([&text] { text.SetText("Clicked"); });
}

// Writes where the pointer went down and where it came up, in screen pixels (y up), and when the
// window lost or gained the focus.
struct PointerLog : platform::Behaviour {
    // Has to be set before the first Frame, which uses it unchecked.
    platform::Text* text = nullptr;
    // A pointer down replaces the whole text, while an up and the focus changes append to it, so
    // one press and release reads as "down 200,300 up 800,1600" whatever stood there before.
    // Positions are cut to whole pixels.
    void Frame() override {
        if (platform::Input::focusLostThisFrame()) {
            text->SetText(text->text() + " focus lost");
        }
        if (platform::Input::focusGainedThisFrame()) {
            text->SetText(text->text() + " focus gained");
        }
        for (const auto& event : platform::Input::pointerEvents()) {
            const auto at = std::to_string(static_cast<int>(event.position.x)) + "," +
                            std::to_string(static_cast<int>(event.position.y));
            if (event.kind == platform::Input::PointerEvent::Kind::Down) {
                text->SetText("down " + at);
            } else if (event.kind == platform::Input::PointerEvent::Kind::Up) {
                text->SetText(text->text() + " up " + at);
            }
        }
    }
};

// The test screen with an emoji's slot and a free cell to drag between.
void BuildDragScene(platform::Scene& scene) {
    BuildTestScene(scene);
    // The lookups here are dereferenced at once, so the test screen has to be built first.
    platform::GameObject& screen = *platform::FindScreen(scene, "Forms.Test");
    // The slot's centre is (200, 300) and the cell's is (800, 1600), the numbers the drag test
    // expects.
    MakeBox(screen, "slot", {100, 200, 200, 200}, platform::Color::FromBytes(200, 80, 80));
    MakeBox(screen, "cell", {700, 1500, 200, 200}, platform::Color::FromBytes(80, 200, 80));
    platform::GameObject& label = *screen.Find("txtResult");
    screen.AddBehaviour<PointerLog>().text = label.GetBehaviour<platform::Text>();
}

// The directory holds both the script and the game's data, so calls with one directory share the
// stored data and use the same script file name.
Options HeadlessWithScript(const TempDir& dir, const std::string& script) {
    Options options;
    options.headless = true;
    options.seed = 1;
    options.dataDir = dir.path();
    options.script = dir.Write("run.script", script);
    return options;
}

TEST(GameRun, AScriptedTapShowsItsResultInTheState) {
    TempDir dir;
    const auto state = dir / "state.json";
    const auto shot = dir / "shot.png";
    // The order matters: the tap needs the screen shown, and the wait gives the click time to
    // reach the label before the state and the screenshot are written.
    const Options options = HeadlessWithScript(dir,
                                               "wait-shown Forms.Test 1\n"
                                               "tap btnPlay\n"
                                               "wait 0.2\n"
                                               "state " +
                                                   state.string() +
                                                   "\n"
                                                   "screenshot " +
                                                   shot.string() +
                                                   "\n"
                                                   "quit\n");

    ASSERT_EQ(RunGame(options, BuildTestScene), 0);

    const auto json = nlohmann::json::parse(ReadFile(state));
    EXPECT_EQ(json["shown"], nlohmann::json::array({"Forms.Test"}));
    EXPECT_EQ(json["texts"]["Canvas/Forms.Test/txtResult"], "Clicked");
    EXPECT_EQ(json["store"], nlohmann::json::object());
    EXPECT_EQ(json["errors"], nlohmann::json::array());

    // The screenshot shows the scene: the button's colour at its centre (y from the top).
    SDL_Surface* picture = IMG_Load(shot.c_str());
    ASSERT_NE(picture, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    const auto* pixels = static_cast<const Uint8*>(rgba->pixels);
    // Scene y runs up while picture rows run down, so y 900 is row 1920 - 900 = 1020. At four
    // bytes a pixel, x 540 starts at byte 2160 of that row.
    const Uint8* centre = pixels + (1920 - 900) * rgba->pitch + 540 * 4;
    EXPECT_EQ(centre[0], 250);
    EXPECT_EQ(centre[1], 200);
    EXPECT_EQ(centre[2], 40);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(picture);
}

TEST(GameRun, AScriptedDragBetweenElementsRunsFromCentreToCentre) {
    TempDir dir;
    const auto state = dir / "state.json";
    const Options options =
        HeadlessWithScript(dir, "wait-shown Forms.Test 1\ndrag slot cell 0.3\nwait 0.1\nstate " +
                                    state.string() + "\nquit\n");

    ASSERT_EQ(RunGame(options, BuildDragScene), 0);

    const auto json = nlohmann::json::parse(ReadFile(state));
    EXPECT_EQ(json["texts"]["Canvas/Forms.Test/txtResult"], "down 200,300 up 800,1600");
}

TEST(GameRun, ScriptedFocusLinesReachTheGameAsTheWindowsFocusEvents) {
    TempDir dir;
    const auto state = dir / "state.json";
    const Options options = HeadlessWithScript(
        dir, "wait-shown Forms.Test 1\nfocus-lost\nwait 0.1\nfocus-gained\nwait 0.1\nstate " +
                 state.string() + "\nquit\n");

    ASSERT_EQ(RunGame(options, BuildDragScene), 0);

    const auto json = nlohmann::json::parse(ReadFile(state));
    // "Waiting" is still there because no pointer went down, and the order of the words shows the
    // order of the events.
    EXPECT_EQ(json["texts"]["Canvas/Forms.Test/txtResult"], "Waiting focus lost focus gained");
}

TEST(GameRun, AScriptLineThatCannotBeCarriedOutEndsTheRunWithStatus3) {
    TempDir dir;
    // An element that does not exist, a screen that is not shown within its timeout, an unknown
    // command, and drags with one end missing. The drag scene has both the slot and the cell, so
    // in each drag only the wrong name can fail.
    const char* scripts[] = {"tap btnNowhere\n", "wait-shown Forms.Missing 0.5\n", "hop 2\n",
                             "drag slot nowhere 0.2\n", "drag nowhere cell 0.2\n"};
    for (const char* script : scripts) {
        SCOPED_TRACE(script);
        EXPECT_EQ(RunGame(HeadlessWithScript(dir, script), BuildDragScene), 3);
    }
}

TEST(GameRun, AScriptThatCannotBeReadEndsTheRunWithStatus3AndSaysWhy) {
    TempDir dir;
    std::filesystem::create_directory(dir / "scripts");
    const std::pair<std::filesystem::path, std::string> cases[] = {
        {dir / "scripts",
         "cannot read the script " + (dir / "scripts").string() + ": it is a folder"},
        {dir / "missing.script", "cannot read the script " + (dir / "missing.script").string()},
    };
    for (const auto& [path, message] : cases) {
        SCOPED_TRACE(path);
        Options options = HeadlessWithScript(dir, "");
        options.script = path;
        testing::internal::CaptureStderr();
        EXPECT_EQ(RunGame(options, BuildTestScene), 3);
        // The whole of standard error is compared, so a further message would fail the test too.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "emoji-trio: " + message + "\n");
    }
}

TEST(GameRun, AStateScreenshotOrRecordingThatCannotBeWrittenEndsTheRunWithStatus3) {
    TempDir dir;
    // The parent folder does not exist, so no file can be created there.
    const std::filesystem::path nowhere = dir / "missing" / "out";
    // Pointers to members let one loop body set a different output option each time, while the
    // other two stay unset.
    const std::pair<std::optional<std::filesystem::path> Options::*, std::string> outputs[] = {
        {&Options::state, "state file "},
        {&Options::screenshot, "screenshot "},
        {&Options::record, "recording "},
    };
    for (const auto& [output, named] : outputs) {
        SCOPED_TRACE(named);
        Options options = HeadlessWithScript(dir, "wait 0.1\n");
        options.*output = nowhere;
        testing::internal::CaptureStderr();
        EXPECT_EQ(RunGame(options, BuildTestScene), 3);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("emoji-trio: cannot write the " + named + nowhere.string()),
                  std::string::npos)
            << said;
    }
}

TEST(GameRun, SigtermAndSigintEndTheGamePromptlyAndCleanly) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        // Each signal gets a new directory; otherwise the progress.db of the first run would end
        // the wait below at once.
        TempDir dir;
        const pid_t game = fork();
        // A failed fork has to stop the test here, because kill with -1 would signal every process
        // it may reach.
        ASSERT_NE(game, -1);
        if (game == 0) {
            // A headless run without a script or an end plays on until it is told to stop.
            Options options;
            options.headless = true;
            options.dataDir = dir.path();
            // _exit keeps the child from returning into the test runner or running its exit
            // handlers.
            _exit(RunGame(options, BuildTestScene));
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The store file is the sign that the game is starting; the pause after this loop gives
        // the rest of the start time to finish.
        while (!std::filesystem::exists(dir / "progress.db") &&
               std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        kill(game, signal);
        const auto told = std::chrono::steady_clock::now();
        int status = 0;
        // With WNOHANG waitpid returns 0 while the child still runs, so this polls every 10 ms
        // instead of blocking.
        while (waitpid(game, &status, WNOHANG) == 0 &&
               std::chrono::steady_clock::now() < told + std::chrono::seconds(20)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (!WIFEXITED(status) && !WIFSIGNALED(status)) {
            kill(game, SIGKILL);
            waitpid(game, &status, 0);
            FAIL() << "the game went on after the signal";
        }
        // The game has to catch the signal and return from RunGame; the default action would end
        // the process without an exit status.
        EXPECT_TRUE(WIFEXITED(status)) << "ended by the signal itself, the store left open";
        EXPECT_EQ(WEXITSTATUS(status), 0);
        // Closing takes a few seconds at most, under the sanitizers on a busy machine.
        EXPECT_LT(std::chrono::steady_clock::now() - told, std::chrono::seconds(10));
    }
}

}  // namespace
}  // namespace app
