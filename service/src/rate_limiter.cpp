/*
 * Limits requests per key with token buckets that refill over time, under one mutex.
 */
#include "service/rate_limiter.h"

#include <algorithm>

namespace tessaro::service {
namespace {

// Buckets kept before the full ones are forgotten: a full bucket is a fresh one.
constexpr std::size_t MostBuckets = 100000;

}  // namespace

bool RateLimiter::Allow(const std::string& key, Clock::time_point now) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (buckets_.size() > MostBuckets) {
        for (auto it = buckets_.begin(); it != buckets_.end();) {
            const double seconds = std::chrono::duration<double>(now - it->second.at).count();
            // Forgetting a full bucket changes no answer, since a new key starts full as well.
            it = it->second.tokens + seconds * perSecond_ >= burst_ ? buckets_.erase(it)
                                                                    : std::next(it);
        }
    }
    auto [it, fresh] = buckets_.try_emplace(key, Bucket{burst_, now});
    Bucket& bucket = it->second;
    if (!fresh) {
        const double seconds = std::chrono::duration<double>(now - bucket.at).count();
        // With perSecond_ 2 and burst_ 5, an empty bucket holds 3 tokens after 1.5 s and 5 after a
        // minute. A time earlier than the last adds nothing.
        bucket.tokens = std::min(burst_, bucket.tokens + std::max(0.0, seconds) * perSecond_);
        bucket.at = now;
    }
    if (bucket.tokens < 1.0) return false;
    bucket.tokens -= 1.0;
    return true;
}

}  // namespace tessaro::service
