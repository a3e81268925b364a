#pragma once

#include <cstddef>
#include <vector>

#include "platform/scene/routine.h"

namespace platform {

class Behaviour;

// The routines running in a scene. A routine's frame is destroyed only while no routine runs, so
// a routine may stop itself (by hiding its object) and simply never be resumed again.
class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    void Start(Behaviour& owner, Routine routine);
    void StopAll(const Behaviour& owner);
    // One pass: resumes every routine whose wait is over.
    void ResumeReady();
    std::size_t CountOf(const Behaviour& owner) const;
    // The earliest game time at which a routine may resume (see Routine::DueTime).
    double NextDueTime() const;
    void Clear();

  private:
    struct Entry {
        Behaviour* owner;
        Routine routine;
        bool finished = false;
    };

    // Runs one step of entry `index`; an exception ends the routine and is logged.
    void Step(std::size_t index);
    void RemoveFinished();

    std::vector<Entry> entries_;
    int running_ = 0;
};

}  // namespace platform
