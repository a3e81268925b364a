#include "platform/scene/routine.h"

#include <limits>

#include "platform/scene/time.h"

namespace platform {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) {
        handle_.destroy();
    }
}

bool Routine::ReadyToResume(std::uint64_t frame, double time) const {
    if (done()) {
        return false;
    }
    const Wait& wait = handle_.promise().wait;
    if (frame <= wait.sinceFrame) {
        return false;
    }
    switch (wait.kind) {
        case Wait::Kind::NextFrame:
            return true;
        case Wait::Kind::Seconds:
            return time >= wait.until;
        case Wait::Kind::Until:
            return wait.condition();
    }
    return false;
}

double Routine::DueTime(double now) const {
    if (done()) {
        return std::numeric_limits<double>::infinity();
    }
    const Wait& wait = handle_.promise().wait;
    switch (wait.kind) {
        case Wait::Kind::NextFrame:
            return now;
        case Wait::Kind::Seconds:
            return wait.until;
        case Wait::Kind::Until:
            break;
    }
    return std::numeric_limits<double>::infinity();
}

void Routine::Resume() {
    // The body may start routines, which can move this Routine in its owner's list; only the
    // handle is used once it runs.
    const Handle handle = handle_;
    handle.resume();
    if (handle.done() && handle.promise().exception) {
        std::rethrow_exception(std::exchange(handle.promise().exception, {}));
    }
}

namespace {

// Frame steps run with fixed-step times that add up with rounding errors: 120 steps of 1/60 may
// sum to a hair under 2.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

void WaitSeconds::await_suspend(Routine::Handle routine) const {
    routine.promise().wait = {Routine::Wait::Kind::Seconds,
                              Time::time() + seconds - kTimeTolerance,
                              {},
                              Time::frameCount()};
}

void WaitUntil::await_suspend(Routine::Handle routine) {
    routine.promise().wait = {Routine::Wait::Kind::Until, 0, std::move(condition),
                              Time::frameCount()};
}

void NextFrame::await_suspend(Routine::Handle routine) const {
    routine.promise().wait = {Routine::Wait::Kind::NextFrame, 0, {}, Time::frameCount()};
}

}  // namespace platform
