#include "levelfile/SandboxWatchdog.h"

#include <csignal>

#include <chrono>

namespace mapwright {
namespace {

double secondsOf(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The watchdog of the run on this thread, for the signal handler.
thread_local SandboxWatchdog* current = nullptr;

int signalNumber() {
    return SIGRTMIN + 7;
}

} // namespace

SandboxWatchdog::SandboxWatchdog(double seconds, std::function<void()> expired)
    : watched_(pthread_self()), seconds_(seconds), expired_(std::move(expired)), outer_(current) {
    static std::once_flag installed;
    std::call_once(installed, [] {
        struct sigaction action {};
        action.sa_handler = onSignal;
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        sigaction(signalNumber(), &action, nullptr);
    });
    if (pthread_getcpuclockid(watched_, &clock_) != 0)
        clock_ = CLOCK_PROCESS_CPUTIME_ID;
    current = this;
    thread_ = std::thread([this, start = secondsOf(clock_)] {
        std::unique_lock lock(mutex_);
        // A few dozen looks a second: the stop comes that much after the limit.
        while (!wake_.wait_for(lock, std::chrono::milliseconds(20), [this] { return done_; }))
            if (secondsOf(clock_) - start > seconds_) {
                due_ = true;
                pthread_kill(watched_, signalNumber());
                return;
            }
    });
}

SandboxWatchdog::~SandboxWatchdog() {
    {
        std::lock_guard lock(mutex_);
        done_ = true;
    }
    wake_.notify_one();
    thread_.join();
    current = outer_;
}

// A signal sent for a run that has ended since finds nothing due.
void SandboxWatchdog::onSignal(int) {
    SandboxWatchdog* watchdog = current;
    if (watchdog && watchdog->due_.exchange(false))
        watchdog->expired_();
}

} // namespace mapwright
