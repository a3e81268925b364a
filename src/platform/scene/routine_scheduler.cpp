/*
 * Runs the routines of behaviours: a routine takes its first step as soon as it is started, and
 * later passes resume it when its wait is over. Stopping only marks an entry as finished;
 * RemoveFinished erases the marked entries, and only while running_ is 0. That counter goes up
 * around each pass and each step, and steps can nest, so entries keep their index while routine
 * code is on the stack.
 */
#include "platform/scene/routine_scheduler.h"

#include <algorithm>
#include <limits>

#include "platform/scene/behaviour.h"
#include "platform/scene/exception_barrier.h"
#include "platform/scene/game_object.h"
#include "platform/scene/log.h"
#include "platform/scene/time.h"

namespace platform {

void RoutineScheduler::Start(Behaviour& owner, Routine routine) {
    if (!owner.gameObject().activeInHierarchy()) {
        Log::Error("Cannot start a routine of " + owner.TypeName() + " on hidden object " +
                   owner.gameObject().Path());
        return;
    }
    entries_.push_back({&owner, std::move(routine)});
    Step(entries_.size() - 1);
    RemoveFinished();
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
    for (auto& entry : entries_) {
        if (entry.owner == &owner) {
            entry.finished = true;
        }
    }
    RemoveFinished();
}

void RoutineScheduler::ResumeReady() {
    const std::uint64_t frame = Time::frameCount();
    const double time = Time::time();
    // Routines started during the pass wait for a later frame, so the pass stops at the ones
    // that were there when it began.
    const std::size_t count = entries_.size();
    ++running_;
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].finished) {
            continue;
        }
        Behaviour& owner = *entries_[i].owner;
        bool ready = false;
        // Assumed until the check returns, so an exception from it leaves the flag set and ends
        // the routine.
        bool failed = true;
        RunGuarded(&owner.gameObject(), &owner, "routine wait", [&] {
            ready = entries_[i].routine.ReadyToResume(frame, time);
            failed = false;
        });
        if (failed) {
            entries_[i].finished = true;
        } else if (ready && !entries_[i].finished) {
            Step(i);
        }
    }
    --running_;
    RemoveFinished();
}

std::size_t RoutineScheduler::CountOf(const Behaviour& owner) const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [&](auto& e) {
        return e.owner == &owner && !e.finished;
    }));
}

double RoutineScheduler::NextDueTime() const {
    const double now = Time::time();
    // Stays infinite when there is no unfinished entry.
    double due = std::numeric_limits<double>::infinity();
    for (const Entry& entry : entries_) {
        if (!entry.finished) {
            due = std::min(due, entry.routine.DueTime(now));
        }
    }
    return due;
}

void RoutineScheduler::Clear() {
    for (auto& entry : entries_) {
        entry.finished = true;
    }
    RemoveFinished();
}

void RoutineScheduler::Step(std::size_t index) {
    // The owner lives outside entries_, so this reference survives a reallocation; the entry
    // itself is looked up by index each time, as the routine may start others and grow the vector.
    Behaviour& owner = *entries_[index].owner;
    bool failed = true;
    ++running_;
    RunGuarded(&owner.gameObject(), &owner, "routine", [&] {
        entries_[index].routine.Resume();
        failed = false;
    });
    --running_;
    if (failed || entries_[index].routine.done()) {
        entries_[index].finished = true;
    }
}

void RoutineScheduler::RemoveFinished() {
    // A pass counts 1, a step within it 2, and a routine started by that step 3; erasing waits
    // until all have returned.
    if (running_ == 0) {
        std::erase_if(entries_, [](const Entry& entry) { return entry.finished; });
    }
}

}  // namespace platform
