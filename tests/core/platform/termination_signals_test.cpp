/*
 * Sends this process SIGTERM, then SIGINT, either of which would end it by default, and expects
 * each to arrive once as a Qt signal.
 */
#include "core/platform/termination_signals.h"

#include <QSignalSpy>

#include <csignal>

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Upper limit in milliseconds; the wait ends as soon as the signal arrives.
constexpr int Wait = 60000;

} // namespace

TEST(TerminationSignals, ASignalSentToTheProcessArrivesAndEndsNothing)
{
    for (int sent : {SIGTERM, SIGINT}) {
        TerminationSignals termination;
        QSignalSpy received(&termination, &TerminationSignals::received);
        ASSERT_EQ(::kill(::getpid(), sent), 0);
        ASSERT_TRUE(received.wait(Wait)) << sent;
        ASSERT_EQ(received.size(), 1);
        EXPECT_EQ(received[0][0].toInt(), sent);
    }
}
