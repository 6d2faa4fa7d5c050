/*
 * Raises real signals in the test process to check that a QuitSignals object notes them in static
 * state while it lives and restores the earlier handlers when destroyed.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include "app/platform/QuitSignals.h"

namespace {

TEST(QuitSignalsTest, EachQuitSignalIsNotedForTheMainLoop) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    const QuitSignals signals;
    EXPECT_FALSE(QuitSignals::Requested());
    raise(signal);
    EXPECT_TRUE(QuitSignals::Requested()) << signal;
    EXPECT_EQ(QuitSignals::Received(), signal);
    // The note is static and outlives the object, so the next turn would otherwise start with
    // Requested already true.
    QuitSignals::Clear();
  }
}

TEST(QuitSignalsDeathTest, ASecondSignalEndsTheProgramAtOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Runs in a child process; the exit code names the second signal, 128 + 2 = 130 for SIGINT.
  EXPECT_EXIT(
      {
        const QuitSignals signals;
        raise(SIGTERM);
        raise(SIGINT);  // during the save the first one started
        std::abort();   // not reached
      },
      testing::ExitedWithCode(128 + SIGINT), "");
}

TEST(QuitSignalsTest, ThePreviousHandlersComeBack) {
  struct sigaction before {};
  sigaction(SIGTERM, nullptr, &before);
  { const QuitSignals signals; }
  struct sigaction after {};
  sigaction(SIGTERM, nullptr, &after);
  EXPECT_EQ(after.sa_handler, before.sa_handler);
}

}  // namespace
