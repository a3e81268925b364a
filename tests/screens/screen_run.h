#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "app/game_run.h"
#include "app/game_scene.h"
#include "core/messanger.h"
#include "support/fresh_state.h"
#include "support/temp_dir.h"

namespace testing_support {

// The whole game run headless from a fresh store (seed 1) through a script, read back through the
// state file that its last line writes.
struct ScreenRun {
    nlohmann::json state;
    int exitStatus = -1;

    // The texts of shown elements named `name`, wherever they lie.
    std::vector<std::string> TextsOf(const std::string& name) const {
        std::vector<std::string> found;
        for (const auto& [path, text] : state["texts"].items()) {
            if (path == name || path.ends_with("/" + name)) {
                found.push_back(text.get<std::string>());
            }
        }
        return found;
    }
    // The one shown text of that name; empty when there is none or more than one.
    std::string TextOf(const std::string& name) const {
        const auto texts = TextsOf(name);
        return texts.size() == 1 ? texts.front() : std::string();
    }
};

// Runs `script` as it stands, from the start of the game, then writes the state; `options` give
// what else the run is asked (the screen, the language, the adverts).
inline ScreenRun RunWholeScript(const std::string& script, app::Options options) {
    TempDir dir;
    const auto statePath = dir / "state.json";
    options.headless = true;
    options.seed = 1;
    options.dataDir = dir.path();
    options.script = dir.Write("run.script", script + "\nstate " + statePath.string() + "\nquit\n");
    ScreenRun run;
    StartAsAFreshProcess();
    run.exitStatus = app::RunGame(options, app::BuildGameScene);
    trio::Messanger::Clear();
    // A run that fails its script ends before its state line.
    if (std::filesystem::exists(statePath)) {
        run.state = nlohmann::json::parse(ReadFile(statePath));
    }
    return run;
}

inline ScreenRun RunWholeScript(const std::string& script, const std::string& language = "en",
                                int width = 1080, int height = 1920) {
    app::Options options;
    options.language = language;
    options.width = width;
    options.height = height;
    return RunWholeScript(script, options);
}

// Runs `script` once the splash has left.
inline ScreenRun RunScreens(const std::string& script, const std::string& language = "en",
                            int width = 1080, int height = 1920) {
    return RunWholeScript("wait 2.1\n" + script, language, width, height);
}

// One of the repository's scripts in tests/scripts/, each a whole game from the splash on.
inline std::string RepositoryScript(const std::string& name) {
    return ReadFile(std::filesystem::path(EMOJI_TRIO_TEST_SCRIPTS) / name);
}

// Runs one of them, then the lines `then`.
inline ScreenRun RunRepositoryScript(const std::string& name, const std::string& then = "",
                                     const std::string& language = "en", int width = 1080,
                                     int height = 1920) {
    return RunWholeScript(RepositoryScript(name) + "\n" + then, language, width, height);
}

}  // namespace testing_support
