#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace platform {

// A routine is a coroutine owned by a behaviour that waits across frames:
//
//   Routine Blink() {
//       co_await WaitSeconds(2);
//       co_await WaitUntil([this] { return ready; });
//       co_await NextFrame();
//   }
//   StartRoutine(Blink());
//
// It runs at once up to its first wait and is then resumed by the scene, after the frame steps,
// once its wait is over. A wait that has to wait is never over in the frame in which it began, so
// a loop of waits cannot spin within one frame; a WaitUntil whose condition already holds does
// not wait at all. Hiding or destroying its owner stops it.
class Routine {
  public:
    struct Wait {
        enum class Kind { NextFrame, Seconds, Until };
        Kind kind = Kind::NextFrame;
        double until = 0;
        std::function<bool()> condition;
        std::uint64_t sinceFrame = 0;
    };

    struct promise_type {
        Wait wait;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool done() const { return !handle_ || handle_.done(); }
    // Whether the wait is over in the frame `frame` at game time `time`; runs a WaitUntil
    // condition, which may throw.
    bool ReadyToResume(std::uint64_t frame, double time) const;
    // The game time at which the wait may be over: now for the next frame, never for a finished
    // routine, and never for a condition, which only a frame that runs for another reason tests.
    double DueTime(double now) const;
    // Runs up to the next wait or the end; rethrows what the body threw.
    void Resume();

  private:
    explicit Routine(Handle handle) : handle_(handle) {}

    Handle handle_;
};

// Waits `seconds` of game time.
struct WaitSeconds {
    explicit WaitSeconds(double seconds) : seconds(seconds) {}

    double seconds;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

// Waits until `condition` holds, tested now and then once per frame.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> condition) : condition(std::move(condition)) {}

    std::function<bool()> condition;

    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle routine);
    void await_resume() const noexcept {}
};

// Waits for the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

}  // namespace platform
