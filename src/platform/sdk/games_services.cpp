/*
 * Runs leaderboard calls on a worker thread and hands their results back to the main thread. Each
 * public call queues a job; the worker runs it against the backend and gets back a closure holding
 * the outcome, which DeliverCallbacks later runs on its caller's thread. The mutex guards the job
 * queue, the finished list, the pending count and the stop flag, and one condition variable
 * signals changes in both directions. DeliverCallbacks must be called regularly, or no caller
 * hears back.
 */
#include "platform/sdk/games_services.h"

#include "platform/scene/log.h"

namespace platform {

// The backend must not be null, as its kind is read here. Members are initialised in the order of
// their declaration, so the thread has to be declared after everything Work uses.
GamesServices::GamesServices(std::unique_ptr<LeaderboardBackend> backend, bool awaitEachFrame)
    : backend_(std::move(backend)),
      kind_(backend_->Kind()),
      awaitEachFrame_(awaitEachFrame),
      worker_([this] { Work(); }) {}

// Queued jobs are dropped, but one already running is waited for by the join, so a slow backend
// call delays destruction. Callbacks not yet delivered never run.
GamesServices::~GamesServices() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    changed_.notify_all();
    worker_.join();
    if (current_ == this) {
        current_ = nullptr;
    }
}

void GamesServices::InitializeInstance(const ClientConfiguration& configuration) {
    configuration_ = configuration;
}

void GamesServices::Authenticate(std::function<void(bool)> callback) {
    Request([this, callback = std::move(callback)]() -> std::function<void()> {
        std::optional<std::string> failure;
        try {
            backend_->SignIn();
        } catch (const std::exception& error) {
            // Caught on the worker, where an escaping exception would end the process; the text
            // travels on to the main thread instead.
            failure = error.what();
        }
        return [this, failure, callback] {
            // The log is the main thread's: the worker hands its failures over with the result.
            if (failure) {
                Log::Warning("GAMES SERVICES cannot sign in: " + *failure);
            }
            // Written in the delivered closure, not by the worker, and before the callback, which
            // may therefore already rely on it.
            authenticated_ = !failure;
            callback(authenticated_);
        };
    });
}

void GamesServices::LoadScores(const std::string& board,
                               std::function<void(const ScoreData&)> callback) {
    Debug("GAMES SERVICES loading the player's score on " + board);
    Request([this, board, callback = std::move(callback)]() -> std::function<void()> {
        ScoreData data;
        std::string failure;
        try {
            data.playerScore = backend_->PlayerScore(board);
            // Tells a player without a score (ok, with playerScore empty) from a load that failed.
            data.ok = true;
        } catch (const std::exception& error) {
            failure = error.what();
        }
        // The closure copies what it needs, because the job that made it is gone by the time it
        // runs.
        return [board, data, failure, callback] {
            if (!data.ok) {
                Log::Warning("GAMES SERVICES cannot load the scores of " + board + ": " + failure);
            }
            callback(data);
        };
    });
}

void GamesServices::ReportScore(std::int64_t value, const std::string& board,
                                std::function<void(bool)> callback) {
    Debug("GAMES SERVICES reporting " + std::to_string(value) + " to " + board);
    Request([this, value, board, callback = std::move(callback)]() -> std::function<void()> {
        std::optional<std::string> failure;
        try {
            backend_->Report(board, value);
        } catch (const std::exception& error) {
            failure = error.what();
        }
        return [board, failure, callback] {
            if (failure) {
                Log::Warning("GAMES SERVICES cannot report to " + board + ": " + *failure);
            }
            callback(!failure);
        };
    });
}

void GamesServices::ShowLeaderboardUI(const std::string& board) {
    Request([this, board]() -> std::function<void()> {
        try {
            LeaderboardPage page = backend_->Page(board, kViewRows);
            return [this, page = std::move(page)] {
                // The viewer is looked at on delivery, not when the page was asked for; with none
                // set the page is dropped.
                if (viewer_) {
                    viewer_->ShowLeaderboard(page);
                }
            };
        } catch (const std::exception& error) {
            return [board, failure = std::string(error.what())] {
                Log::Warning("GAMES SERVICES cannot show the leaderboard " + board + ": " +
                             failure);
            };
        }
    });
}

void GamesServices::DeliverCallbacks() {
    std::vector<std::function<void()>> finished;
    {
        std::unique_lock lock(mutex_);
        if (awaitEachFrame_) {
            // The count includes the job being run, which an empty queue alone would miss.
            changed_.wait(lock, [this] { return pending_ == 0; });
        }
        // Taken out under the lock and run without it, because a callback may make another
        // request, which locks the same mutex. Results that finish meanwhile wait for the next
        // call.
        finished.swap(finished_);
    }
    for (const auto& callback : finished) {
        callback();
    }
}

void GamesServices::Request(Job job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        ++pending_;
    }
    changed_.notify_all();
}

// One job runs at a time, in the order asked, so a load requested after Authenticate runs once the
// sign-in attempt is over.
void GamesServices::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) {
            return;
        }
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Unlocked while the backend works, so that the main thread can go on queueing and
        // collecting.
        lock.unlock();
        std::function<void()> callback = job();
        lock.lock();
        // The result is stored and the count lowered under one lock, so a waiter that sees 0
        // pending also finds every result.
        finished_.push_back(std::move(callback));
        --pending_;
        changed_.notify_all();
    }
}

// Called before a request is queued, on the caller's thread, which keeps logging off the worker.
void GamesServices::Debug(const std::string& line) const {
    if (debugLog_) {
        Log::Info(line);
    }
}

}  // namespace platform
