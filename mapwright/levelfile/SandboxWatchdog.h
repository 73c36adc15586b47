#pragma once

#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <ctime>
#include <functional>
#include <mutex>
#include <thread>

namespace mapwright {

// Watches the processor time of the thread that made it, from a thread of its
// own. When the time passes `seconds` it interrupts the watched thread with a
// signal, and `expired` runs there, in the signal handler, once: it may only
// do what a signal handler may (lua_sethook is made for it). A level can make
// one Lua instruction long (a comparison of two 100 MB texts), where no count
// of instructions reaches in time; the limiter's answer stops the level at
// its next instruction. Stops watching when destroyed.
class SandboxWatchdog {
public:
    SandboxWatchdog(double seconds, std::function<void()> expired);
    ~SandboxWatchdog();
    SandboxWatchdog(const SandboxWatchdog&) = delete;
    SandboxWatchdog& operator=(const SandboxWatchdog&) = delete;

private:
    static void onSignal(int);
    void watch();

    clockid_t clock_{};
    pthread_t watched_{};
    double seconds_;
    std::function<void()> expired_;
    std::atomic<bool> due_ = false;
    SandboxWatchdog* outer_ = nullptr;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::thread thread_;
};

} // namespace mapwright
