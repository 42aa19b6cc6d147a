/*
 * Checks that raised signals can be polled for on a descriptor and are then taken one by one in
 * the order raised, with 0 once none is left.
 */
#include "posix/signal_wake.h"

#include <gtest/gtest.h>

#include <csignal>
#include <poll.h>

namespace {

TEST(SignalWake, EachSignalBecomesOneReadableNumber) {
    ASSERT_TRUE(posix::routeSignalsToPipe({SIGTERM, SIGINT, SIGHUP}));
    ASSERT_GE(posix::signalPipeFd(), 0);
    EXPECT_EQ(posix::takeSignal(), 0); // nothing waits, and nothing blocks

    ::raise(SIGHUP);
    ::raise(SIGTERM);
    pollfd p{posix::signalPipeFd(), POLLIN, 0};
    EXPECT_EQ(::poll(&p, 1, 1000), 1);
    EXPECT_EQ(posix::takeSignal(), SIGHUP);
    EXPECT_EQ(posix::takeSignal(), SIGTERM);
    EXPECT_EQ(posix::takeSignal(), 0);
}

} // namespace
