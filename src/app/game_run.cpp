#include "app/game_run.h"

#include <csignal>
#include <iostream>

#include "platform/scene/log.h"
#include "platform/scene/random.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"

namespace app {
namespace {

volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int) {
    stopRequested = 1;
}

}  // namespace

int RunGame(const Options& options) {
    if (!options.headless) {
        std::cerr << "emoji-trio: this build has no window yet; run it with --headless\n";
        return 2;
    }
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    if (options.seed) {
        platform::Random::Seed(*options.seed);
    }

    platform::Scene scene;
    platform::FrameClock clock(platform::FrameClock::kDefaultFixedStep);
    while (!stopRequested && (!options.seconds || platform::Time::time() < *options.seconds)) {
        scene.RunFrame(clock.NextDelta());
    }
    platform::Log::Info("Stopped after " + std::to_string(platform::Time::frameCount()) +
                        " frames");
    return 0;
}

}  // namespace app
