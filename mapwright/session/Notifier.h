#pragma once

#include "session/Subscription.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace mapwright {

// Tells the views of one part of the session that it changed. A view
// subscribes when it is made and keeps the Subscription as long as it lives,
// so a tab page made late subscribes late, and a view that is gone is never
// called, whichever of the two goes first.
template <class... Args> class Notifier {
    struct Entry {
        std::function<void(Args...)> callback;
        bool active = true;
    };
    using Entries = std::vector<std::shared_ptr<Entry>>;

public:
    Notifier() = default;
    // A notifier belongs to the part it tells about; a copy would tell nobody.
    Notifier(const Notifier&) = delete;
    Notifier& operator=(const Notifier&) = delete;

    [[nodiscard]] Subscription subscribe(std::function<void(Args...)> callback) {
        auto entry = std::make_shared<Entry>(Entry{std::move(callback)});
        entries_->push_back(entry);
        return Subscription([weak = std::weak_ptr<Entries>(entries_), entry] {
            entry->active = false;
            if (const auto entries = weak.lock())
                std::erase(*entries, entry);
        });
    }

    // Calls the views in the order they subscribed. A view that subscribes
    // meanwhile hears from the next change on; one that goes meanwhile is not
    // called any more.
    void notify(Args... args) const {
        if (entries_->empty())
            return;
        const Entries now = *entries_;
        for (const auto& entry : now)
            if (entry->active)
                entry->callback(args...);
    }

private:
    std::shared_ptr<Entries> entries_ = std::make_shared<Entries>();
};

} // namespace mapwright
