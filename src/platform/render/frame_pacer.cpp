#include "platform/render/frame_pacer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

int WholeMilliseconds(std::chrono::duration<double> span) {
    return static_cast<int>(std::ceil(std::max(0.0, span.count()) * 1000));
}

}  // namespace

FramePacer::FramePacer(int refreshRate) : period_(1.0 / std::max(1, refreshRate)) {}

void FramePacer::Rest(bool frameChanged, double secondsUntilDue) {
    const std::chrono::duration<double> spent = Clock::now() - frameStart_;
    // A frame that took most of a period was held by the display already (or is slow); only a
    // quick one waits for the rest of its period, so that input arriving in a burst cannot
    // drive frames faster than they are shown.
    if (spent < period_ * 0.9) {
        SDL_Delay(WholeMilliseconds(period_ - spent));
    }
    if (!frameChanged) {
        const double rest = std::clamp(secondsUntilDue, 0.0, kLongestRest);
        const std::chrono::duration<double> left =
            std::chrono::duration<double>(rest) - (Clock::now() - frameStart_);
        if (left.count() > 0) {
            // Leaves the event in the queue for the next frame to read.
            SDL_WaitEventTimeout(nullptr, WholeMilliseconds(left));
        }
    }
    frameStart_ = Clock::now();
}

}  // namespace platform
