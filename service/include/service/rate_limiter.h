#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace tessaro::service {

// So many requests a second for each key (an address, a token), with a
// burst: a bucket of `burst` that fills at `perSecond`. Safe across threads.
class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;
    RateLimiter(double perSecond, double burst) : perSecond_(perSecond), burst_(burst) {}

    // Whether `key` may make a request now (and takes it from its bucket).
    bool Allow(const std::string& key, Clock::time_point now = Clock::now());

private:
    struct Bucket {
        double tokens = 0;
        Clock::time_point at;
    };
    double perSecond_;
    double burst_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace tessaro::service
