/*
 * Limits how often each caller may proceed, without a timer: Allow works out the refill from the
 * time since the caller's last request, then takes one request if a whole one is there. One mutex
 * covers the buckets and the sweep threshold.
 */
#include "scores/rate_limiter.h"

#include <algorithm>

namespace scores {
namespace {

// With 20 per second and a burst of 40, a bucket of 10 holds 20 after half a second and stops at
// 40.
double Refilled(const RateLimit& limit, double requests, std::chrono::duration<double> elapsed) {
    return std::min(limit.burst, requests + elapsed.count() * limit.perSecond);
}

}  // namespace

bool RateLimiter::Allow(std::string_view caller, Clock::time_point now) {
    std::lock_guard lock(mutex_);
    if (buckets_.size() >= forgetAt_) {
        ForgetFullBuckets(now);
    }
    auto [found, added] = buckets_.try_emplace(std::string(caller), Bucket{limit_.burst, now});
    Bucket& bucket = found->second;
    bucket.requests = Refilled(limit_, bucket.requests, now - bucket.filled);
    bucket.filled = now;
    if (bucket.requests < 1) {
        return false;
    }
    bucket.requests -= 1;
    return true;
}

void RateLimiter::ForgetFullBuckets(Clock::time_point now) {
    std::erase_if(buckets_, [&](const auto& entry) {
        const Bucket& bucket = entry.second;
        // Dropping a full bucket loses nothing, as a returning caller starts with a full one.
        return Refilled(limit_, bucket.requests, now - bucket.filled) >= limit_.burst;
    });
    // Busy callers stay; the next sweep waits until as many again have come.
    forgetAt_ = std::max<std::size_t>(1024, buckets_.size() * 2);
}

}  // namespace scores
