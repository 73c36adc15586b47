/*
 * Passes failing and succeeding callables to platform::runEvent and checks its result and the
 * messages a RecordingReporter collects.
 */
#include "platform/Reporter.h"

#include "platform/tests/RecordingReporter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <stdexcept>
#include <vector>

namespace {

// Whatever an event throws ends that event with a message; nothing reaches
// the window toolkit, which would end the program.
TEST(RunEvent, EveryFailureEndsTheEventWithAMessage) {
    platform::test::RecordingReporter reporter;
    int steps = 0;
    EXPECT_TRUE(platform::runEvent(reporter, [&] { ++steps; }));
    EXPECT_FALSE(platform::runEvent(reporter, [&] { throw platform::Error("Cannot create file x.ini"); }));
    // at(3) on an empty vector throws std::out_of_range; its wording belongs to the library, so
    // the test just asks for some text.
    EXPECT_FALSE(platform::runEvent(reporter, [&] { (void)std::vector<int>().at(3); }));
    // An int is no std::exception and carries no text, hence "Unknown failure".
    EXPECT_FALSE(platform::runEvent(reporter, [&] { throw 7; }));
    EXPECT_FALSE(platform::runEvent(reporter, [&] { throw std::bad_alloc(); }));
    EXPECT_FALSE(platform::runEvent(reporter, [&] {
        throw std::filesystem::filesystem_error("cannot list", std::make_error_code(std::errc::permission_denied));
    }));
    EXPECT_EQ(steps, 1);
    // Six events ran; the successful one adds no message.
    ASSERT_EQ(reporter.messages.size(), 5u);
    EXPECT_EQ(reporter.messages[0], "Cannot create file x.ini");
    EXPECT_FALSE(reporter.messages[1].empty());
    EXPECT_EQ(reporter.messages[2], "Unknown failure");
}

} // namespace
