#pragma once

#include <functional>
#include <utility>

namespace mapwright {

template <class...> class Notifier;

// Keeps a view subscribed to a Notifier while it lives; a view keeps one for
// each notifier it listens to, of whatever kind.
class Subscription {
public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            cancel();
            cancel_ = std::exchange(other.cancel_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { cancel(); }

private:
    template <class...> friend class Notifier;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    void cancel() {
        if (cancel_)
            std::exchange(cancel_, nullptr)();
    }

    std::function<void()> cancel_;
};

} // namespace mapwright
