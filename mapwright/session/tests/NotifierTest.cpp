/*
 * Checks who hears a notice when subscriptions end, move or begin between notices and while one is
 * running. Each view writes to a shared list, so both the calls and their order are compared.
 */
#include "session/Notifier.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace mapwright {
namespace {

using Heard = std::vector<std::string>;

TEST(Notifier, CallsTheViewsThatStillLiveInTheOrderTheySubscribed) {
    Notifier<int> notifier;
    Heard heard;
    auto first = notifier.subscribe([&](int n) { heard.push_back("first " + std::to_string(n)); });
    std::optional<Subscription> second =
        notifier.subscribe([&](int n) { heard.push_back("second " + std::to_string(n)); });
    notifier.notify(1);
    // Destroying the subscription is what unsubscribes; the first view must go on hearing notices.
    second.reset();
    notifier.notify(2);
    EXPECT_EQ(heard, (Heard{"first 1", "second 1", "first 2"}));

    // A subscription moved on is still the one view, called once.
    Subscription moved = std::move(first);
    notifier.notify(3);
    EXPECT_EQ(heard.back(), "first 3");
    EXPECT_EQ(heard.size(), 4u);
}

TEST(Notifier, AViewGoneDuringANoticeIsNotCalledAndOneMadeDuringItHearsTheNextOne) {
    Notifier<> notifier;
    Heard heard;
    std::optional<Subscription> later;
    std::optional<Subscription> page;
    auto tab = notifier.subscribe([&] {
        heard.push_back("tab");
        // The tab subscribed first, so the page is dropped before its turn and must not be called.
        page.reset(); // the page goes while the notice runs
        // Subscribes once only; the new view misses the running notice and first hears the second.
        if (!later)
            later = notifier.subscribe([&] { heard.push_back("made late"); });
    });
    page = notifier.subscribe([&] { heard.push_back("page"); });
    notifier.notify();
    EXPECT_EQ(heard, (Heard{"tab"}));
    notifier.notify();
    EXPECT_EQ(heard, (Heard{"tab", "tab", "made late"}));
}

} // namespace
} // namespace mapwright
