#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace scores {

// How many requests one caller may make: `burst` at once, then `perSecond` on average.
struct RateLimit {
    double perSecond = 20;
    double burst = 40;
};

// A bucket of requests for each caller (an address, a token), refilled with time. Safe to share
// between threads. Callers that have been quiet long enough to have a full bucket are forgotten,
// so that many passing callers take no lasting memory.
class RateLimiter {
  public:
    using Clock = std::chrono::steady_clock;

    explicit RateLimiter(RateLimit limit) : limit_(limit) {}

    // Takes one request from the caller's bucket; false when it is empty.
    bool Allow(std::string_view caller, Clock::time_point now = Clock::now());

  private:
    struct Bucket {
        double requests;
        Clock::time_point filled;
    };

    void ForgetFullBuckets(Clock::time_point now);

    const RateLimit limit_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
    std::size_t forgetAt_ = 1024;
};

}  // namespace scores
