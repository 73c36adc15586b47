#pragma once

#include <condition_variable>
#include <ctime>
#include <functional>
#include <mutex>
#include <thread>

namespace mapwright {

// Watches the processor time of the thread that made it, from a thread of its
// own, and calls `expired` once, on that thread, when the time passes
// `seconds`. A level can make one Lua instruction or library call long (a
// comparison of two 100 MB texts), where no count of instructions reaches in
// time; the limiter's answer to `expired` stops the level at its next
// instruction. Stops watching when destroyed.
class SandboxWatchdog {
public:
    SandboxWatchdog(double seconds, std::function<void()> expired);
    ~SandboxWatchdog();
    SandboxWatchdog(const SandboxWatchdog&) = delete;
    SandboxWatchdog& operator=(const SandboxWatchdog&) = delete;

    // Processor seconds the watched thread has used since the watchdog started.
    double used() const;

private:
    void watch();

    clockid_t clock_{};
    double start_ = 0;
    double seconds_;
    std::function<void()> expired_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::thread thread_;
};

} // namespace mapwright
