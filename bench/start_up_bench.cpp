/*
 * Measures the game's launch from outside, by spawning it as a child process with its stderr on a
 * pipe and reading that log until the loading-done line appears. The elapsed seconds become the
 * benchmark's manual iteration time, and a negative value ends the run with an error.
 */
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_scene.h"

extern char** environ;

namespace {

// The game beside this benchmark.
std::filesystem::path GameExecutable() {
    // The link names the running benchmark itself, so the working directory does not matter.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "emoji-trio";
}

// Seconds from starting the game's process until it logs that its screens are laid out, or a
// negative number when it ends without saying so.
double SecondsToLoadingDone(const std::filesystem::path& dataDir) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    const std::string game = GameExecutable().string();
    const std::string data = dataDir.string();
    std::vector<char*> arguments = {const_cast<char*>(game.c_str()),
                                    const_cast<char*>("--headless"),
                                    const_cast<char*>("--seconds"),
                                    const_cast<char*>("10"),
                                    const_cast<char*>("--data-dir"),
                                    const_cast<char*>(data.c_str()),
                                    nullptr};
    // Started before the spawn, so that creating the process counts too.
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, game.c_str(), &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // With this copy of the write end left open, fgets would never see end of file if the game
    // exited early, and the loop would hang.
    close(pipeEnds[1]);
    double seconds = -1;
    if (spawned == 0) {
        FILE* log = fdopen(pipeEnds[0], "r");
        char line[1024];
        while (std::fgets(line, sizeof line, log)) {
            // A prefix match, since fgets keeps the newline.
            if (std::string(line).starts_with(app::kLoadingDoneLine)) {
                seconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                break;
            }
        }
        kill(child, SIGTERM);
        // Closes the pipe's read end as well; done before the wait, so that a game still logging
        // cannot block on a full pipe.
        std::fclose(log);
        waitpid(child, nullptr, 0);
    } else {
        close(pipeEnds[0]);
    }
    return seconds;
}

// From the start of the game's process until every screen is built and laid out (the splash's
// two seconds aside), at 1080 × 1920 headless, with a new player's empty progress.
void BM_StartUpToLoadingDone(benchmark::State& state) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "emoji-trio-bench-XXXXXX").string();
    // mkdtemp fills in the X's in place, so pattern then names the new folder.
    if (mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    for (auto _ : state) {
        // Does nothing on the first pass, when the folder does not exist yet.
        std::filesystem::remove_all(std::filesystem::path(pattern) / "progress");
        const double seconds = SecondsToLoadingDone(std::filesystem::path(pattern) / "progress");
        if (seconds < 0) {
            state.SkipWithError("the game did not report its screens laid out");
            break;
        }
        // Takes seconds whatever the display unit: 0.8 is reported as 800 ms.
        state.SetIterationTime(seconds);
    }
    std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_StartUpToLoadingDone)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
