#include "levelfile/SandboxWatchdog.h"

#include <pthread.h>

#include <chrono>

namespace mapwright {
namespace {

double secondsOf(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

} // namespace

SandboxWatchdog::SandboxWatchdog(double seconds, std::function<void()> expired)
    : seconds_(seconds), expired_(std::move(expired)) {
    if (pthread_getcpuclockid(pthread_self(), &clock_) != 0)
        clock_ = CLOCK_PROCESS_CPUTIME_ID;
    start_ = secondsOf(clock_);
    thread_ = std::thread([this] { watch(); });
}

SandboxWatchdog::~SandboxWatchdog() {
    {
        std::lock_guard lock(mutex_);
        done_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

double SandboxWatchdog::used() const {
    return secondsOf(clock_) - start_;
}

// Looks a few dozen times a second: a stop comes that much after the limit.
void SandboxWatchdog::watch() {
    std::unique_lock lock(mutex_);
    while (!wake_.wait_for(lock, std::chrono::milliseconds(20), [this] { return done_; })) {
        if (used() > seconds_) {
            expired_();
            return;
        }
    }
}

} // namespace mapwright
