#include <gtest/gtest.h>

#include <cstdint>

#include "SuspendedTime.h"

namespace {

using idlezarep::ClockReading;
using idlezarep::SuspendedTime;

constexpr std::uint64_t kMinute = 60000;

// Two clocks that start apart, as the system's do: the one that runs
// through sleep and the one that stops.
struct Clocks {
  std::uint64_t sinceStart = 123456789, awake = 123000000;
  void Work(std::uint64_t ms) {
    sinceStart += ms;
    awake += ms;
  }
  void Sleep(std::uint64_t ms) { sinceStart += ms; }
  ClockReading Now() const { return {sinceStart, awake}; }
};

TEST(SuspendedTime, WorkingTimeIsNoSuspension) {
  Clocks clocks;
  SuspendedTime suspended;
  suspended.Start(clocks.Now());
  for (int i = 0; i < 5; ++i) {
    clocks.Work(kMinute);
    EXPECT_EQ(suspended.TakeMinutes(clocks.Now()), 0);
  }
  // A message loop held up for an hour: still no suspension.
  clocks.Work(60 * kMinute);
  EXPECT_EQ(suspended.TakeMinutes(clocks.Now()), 0);
}

TEST(SuspendedTime, WholeMinutesAsleepAreTakenOnce) {
  Clocks clocks;
  SuspendedTime suspended;
  suspended.Start(clocks.Now());
  clocks.Work(30000);
  clocks.Sleep(60 * kMinute);
  clocks.Work(30000);
  EXPECT_EQ(suspended.TakeMinutes(clocks.Now()), 60);
  clocks.Work(kMinute);
  EXPECT_EQ(suspended.TakeMinutes(clocks.Now()), 0);
}

TEST(SuspendedTime, PartsOfAMinuteAreCarriedNotLost) {
  Clocks clocks;
  SuspendedTime suspended;
  suspended.Start(clocks.Now());
  const struct {
    std::uint64_t sleepMs;
    std::int32_t minutes;
  } steps[] = {
      {40000, 0},            // 40 s
      {40000, 1},            // 80 s: one minute, 20 s carried
      {kMinute - 20000, 1},  // 20 + 40 s
      {150000, 2},           // 2.5 minutes, 30 s carried
      {29999, 0},            // 59.999 s
      {1, 1},
  };
  for (const auto& s : steps) {
    clocks.Sleep(s.sleepMs);
    clocks.Work(kMinute);
    EXPECT_EQ(suspended.TakeMinutes(clocks.Now()), s.minutes) << s.sleepMs;
  }
}

TEST(SuspendedTime, ClockJitterIsNoSuspensionAndTakesNothing) {
  // The two clocks tick at different resolutions; their difference can go
  // back a little. That neither counts nor eats into a carried part.
  Clocks clocks;
  SuspendedTime suspended;
  suspended.Start(clocks.Now());
  clocks.Sleep(59990);
  EXPECT_EQ(suspended.TakeMinutes(clocks.Now()), 0);
  clocks.awake += 16;  // the other clock read a tick later
  EXPECT_EQ(suspended.TakeMinutes(clocks.Now()), 0);
  clocks.awake -= 16;
  clocks.Sleep(10);
  EXPECT_EQ(suspended.TakeMinutes(clocks.Now()), 1);

  // Readings whose difference drops below the start (the stopping clock a
  // little ahead): nothing, and no wrap-around into a huge sleep.
  SuspendedTime other;
  const ClockReading start{1000, 1000};
  other.Start(start);
  EXPECT_EQ(other.TakeMinutes({1000, 1016}), 0);
  EXPECT_EQ(other.TakeMinutes({100000, 100016}), 0);
}

TEST(SuspendedTime, ASleepOfYearsIsClampedToTheCounter) {
  Clocks clocks;
  SuspendedTime suspended;
  suspended.Start(clocks.Now());
  clocks.Sleep(5000ull * 365 * 24 * 60 * kMinute);  // 5000 years
  EXPECT_EQ(suspended.TakeMinutes(clocks.Now()), 2147483647);
}

}  // namespace
