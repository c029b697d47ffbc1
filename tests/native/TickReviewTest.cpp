#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "HookRestarts.h"
#include "LastInput.h"
#include "TickReview.h"

namespace {

using idlezarep::ClockReading;
using idlezarep::HookRestarts;
using idlezarep::HooksHeard;
using idlezarep::TickFindings;
using idlezarep::TickReview;

constexpr std::uint64_t kMinute = 60000;
constexpr std::uint64_t kWrap = 1ull << 32;  // the 32-bit last input time starts again from 0

// A reading with the last input time known; `awake` defaults to running with the tick count.
ClockReading At(std::uint64_t sinceStart, std::uint32_t lastInput, std::uint64_t awake = 0) {
  return {sinceStart, awake ? awake : sinceStart, lastInput, true};
}

TEST(LastInput, InputSinceTheEarlierReading) {
  const std::uint64_t t = 5000000;
  const std::uint64_t w = 7 * kWrap - 10000;  // ten seconds before the 32-bit time wraps, days after start-up
  const auto low = [](std::uint64_t ms) { return static_cast<std::uint32_t>(ms); };
  const struct {
    const char* what = nullptr;
    ClockReading previous, now;
    bool input = false;
    std::uint32_t age = 0;
  } cases[] = {
      {"unchanged", At(t, 4000000), At(t + kMinute, 4000000), false, 1060000},
      {"input in the minute", At(t, 4000000), At(t + kMinute, t + 30000), true, 30000},
      {"input stamped at the earlier reading", At(t, 4000000), At(t + kMinute, t), false, 60000},
      {"input a millisecond after it", At(t, 4000000), At(t + kMinute, t + 1), true, 59999},
      {"input at the reading itself", At(t, 4000000), At(t + kMinute, t + kMinute), true, 0},
      {"across the wrap: input after it", At(w, low(w - 5000)), At(w + kMinute, 20000), true, 30000},
      {"across the wrap: input before it", At(w, low(w - 5000)), At(w + kMinute, low(w + 2000)), true, 58000},
      {"across the wrap: stamped before the earlier reading", At(w, low(w - 5000)), At(w + kMinute, low(w - 1)), false,
       60001},
      {"across the wrap: unchanged", At(w, low(w - 5000)), At(w + kMinute, low(w - 5000)), false, 65000},
      {"no input for 60 days: unchanged, whatever the age says", At(t + 60ull * 86400000, low(t)),
       At(t + 60ull * 86400000 + kMinute, low(t)), false, static_cast<std::uint32_t>(60ull * 86400000 + kMinute)},
      {"standby of 30 days, input just before the tick", At(t, 4000000),
       At(t + 30ull * 86400000, low(t + 30ull * 86400000 - 900)), true, 900},
      {"standby of 30 days, none", At(t, 4000000), At(t + 30ull * 86400000, 4000000), false,
       static_cast<std::uint32_t>(30ull * 86400000 + t - 4000000)},
      {"the earlier reading without it", {t, t, 0, false}, At(t + kMinute, t + 30000), false, 30000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(idlezarep::InputSince(c.previous, c.now), c.input) << c.what;
    EXPECT_EQ(idlezarep::LastInputAge(c.now), c.age) << c.what;
  }
  ClockReading unknown = At(t + kMinute, t + 30000);
  unknown.lastInputKnown = false;
  EXPECT_FALSE(idlezarep::InputSince(At(t, 4000000), unknown));
}

TEST(TickReview, OneTickFromTheClocksAndWhatTheHooksHeard) {
  const std::uint64_t t = 9000000;
  const std::uint32_t before = 8000000;  // the last input before the first reading
  const std::uint64_t w = 3 * kWrap - 20000;
  const HooksHeard nothing{true, false, false};
  const HooksHeard mouse{true, true, false};
  const HooksHeard keys{true, false, true};
  const HooksHeard unwatched{false, false, false};
  const struct {
    const char* what = nullptr;
    ClockReading previous, now;
    HooksHeard heard;
    TickFindings expected;
  } cases[] = {
      {"a minute without input", At(t, before), At(t + kMinute, before), nothing, {0, false, false}},
      {"a minute with input the mouse client heard",
       At(t, before),
       At(t + kMinute, t + 2000),
       mouse,
       {0, false, false}},
      {"a minute whose only notification was a key release",
       At(t, before),
       At(t + kMinute, t + 2000),
       keys,
       {0, false, false}},
      {"input no client heard", At(t, before), At(t + kMinute, t + 2000), nothing, {0, true, true}},
      {"input no client heard, a moment before the tick",
       At(t, before),
       At(t + kMinute, t + kMinute - 100),
       nothing,
       {0, true, false}},
      {"input unheard while a client is not running",
       At(t, before),
       At(t + kMinute, t + 2000),
       unwatched,
       {0, false, false}},
      {"ten minutes without input", At(t, before), At(t + 10 * kMinute, before), nothing, {9, false, false}},
      {"ten minutes with input, heard", At(t, before), At(t + 10 * kMinute, t + 300000), keys, {0, false, false}},
      {"ten minutes with input, unheard", At(t, before), At(t + 10 * kMinute, t + 300000), nothing, {0, true, true}},
      {"a gap just under two minutes", At(t, before), At(t + 2 * kMinute - 1, before), nothing, {0, false, false}},
      {"a gap of two minutes", At(t, before), At(t + 2 * kMinute, before), nothing, {1, false, false}},
      {"ten minutes, the last input unknown",
       {t, t, 0, false},
       {t + 10 * kMinute, t + 10 * kMinute, 0, false},
       nothing,
       {0, false, false}},
      {"an hour asleep, no input: counted once",
       At(t, before),
       At(t + 61 * kMinute, before, t + kMinute),
       nothing,
       {60, false, false}},
      {"an hour asleep, woken by a key",
       At(t, before),
       At(t + 61 * kMinute, t + 61 * kMinute - 5000, t + kMinute),
       keys,
       {60, false, false}},
      {"ten minutes without input, three of them asleep",
       At(t, before),
       At(t + 10 * kMinute, before, t + 7 * kMinute),
       nothing,
       {9, false, false}},
      {"ten minutes without input across the wrap",
       At(w, static_cast<std::uint32_t>(w - 7000)),
       At(w + 10 * kMinute, static_cast<std::uint32_t>(w - 7000)),
       nothing,
       {9, false, false}},
      {"input across the wrap, unheard",
       At(w, static_cast<std::uint32_t>(w - 7000)),
       At(w + kMinute, 15000),
       nothing,
       {0, true, true}},
  };
  for (const auto& c : cases) {
    TickReview review;
    review.Start(c.previous);
    const TickFindings found = review.Take(c.now, c.heard);
    EXPECT_EQ(found.idleMinutes, c.expected.idleMinutes) << c.what;
    EXPECT_EQ(found.missedInput, c.expected.missedInput) << c.what;
    EXPECT_EQ(found.restartHooks, c.expected.restartHooks) << c.what;
  }
}

TEST(TickReview, ALongGapIsCountedOnceAndLaterTicksGoOnFromIt) {
  TickReview review;
  const HooksHeard nothing{true, false, false};
  review.Start(At(1000000, 900000));
  EXPECT_EQ(review.Take(At(1000000 + 30 * kMinute, 900000), nothing).idleMinutes, 29);
  EXPECT_EQ(review.Take(At(1000000 + 31 * kMinute, 900000), nothing).idleMinutes, 0);
  EXPECT_EQ(review.Take(At(1000000 + 34 * kMinute, 900000), nothing).idleMinutes, 2);
}

TEST(TickReview, TheFirstTickLooksForInputOnlyAfterTheHooksStarted) {
  // Input while the program starts, before its hooks run, is no miss; the
  // time since the timer was armed still counts for the gap.
  TickReview review;
  const HooksHeard nothing{true, false, false};
  review.Start(At(1000000, 900000));
  review.HooksStarted(At(1000400, 1000300));
  const TickFindings found = review.Take(At(1000000 + 3 * kMinute, 1000300), nothing);
  EXPECT_FALSE(found.missedInput);
  EXPECT_EQ(found.idleMinutes, 2);
}

// The display's state as the system reports it, and the tick's findings.
TEST(TickReview, MinutesWithTheDisplayOffAreIdleWhateverInputTheGapHolds) {
  using enum idlezarep::DisplayState;
  const std::uint64_t t = 9000000;
  const std::uint32_t before = 8000000;
  const HooksHeard nothing{true, false, false};
  const HooksHeard keys{true, false, true};
  // The wake key, a moment before the overdue tick at `ms` after the previous one.
  const auto wokenBy = [&](std::uint64_t ms) { return At(t + ms, static_cast<std::uint32_t>(t + ms - 900)); };
  struct Change {
    idlezarep::DisplayState state;
    std::uint64_t at;  // after the previous tick
  };
  const struct {
    const char* what = nullptr;
    std::initializer_list<Change> changes;
    ClockReading now;
    HooksHeard heard;
    std::int32_t idle = 0;
  } cases[] = {
      {"off four minutes, woken by a key", {{Off, 30000}, {On, 270000}}, wokenBy(5 * kMinute), keys, 4},
      {"the same without the display's word: a slow program", {}, wokenBy(5 * kMinute), keys, 0},
      {"dimmed is not off", {{Dimmed, 30000}, {On, 270000}}, wokenBy(5 * kMinute), keys, 0},
      {"three and a half minutes off: three", {{Off, 30000}, {On, 240000}}, wokenBy(5 * kMinute), keys, 3},
      {"still off at the tick", {{Off, 30000}}, wokenBy(5 * kMinute), keys, 4},
      {"a repeated off keeps its start", {{Off, 30000}, {Off, 200000}, {On, 270000}}, wokenBy(5 * kMinute), keys, 4},
      {"off less than a minute", {{Off, 30000}, {On, 89000}}, wokenBy(5 * kMinute), keys, 0},
      {"an hour asleep with the display off: counted once",
       {{Off, 20000}, {On, 61 * kMinute - 2000}},
       At(t + 61 * kMinute, static_cast<std::uint32_t>(t + 61 * kMinute - 900), t + kMinute),
       keys,
       60},
      // Without input the tick counts as idle itself: one minute fewer.
      {"off five minutes, the last input unknown",
       {{Off, 0}},
       {t + 5 * kMinute, t + 5 * kMinute, 0, false},
       nothing,
       4},
      {"off five minutes, no input: the gap says as much", {{Off, 0}}, At(t + 5 * kMinute, before), nothing, 4},
      // The last input time unknown, the clients heard input: the tick has
      // input and is no idle minute, so all five count.
      {"off five minutes, the last input unknown, a key heard",
       {{Off, 0}},
       {t + 5 * kMinute, t + 5 * kMinute, 0, false},
       keys,
       5},
      {"off five minutes, the last input unknown, the mouse heard",
       {{Off, 0}},
       {t + 5 * kMinute, t + 5 * kMinute, 0, false},
       {true, true, false},
       5},
  };
  for (const auto& c : cases) {
    TickReview review;
    review.Start(At(t, before));
    for (const Change& change : c.changes) review.DisplayChanged(change.state, t + change.at);
    EXPECT_EQ(review.Take(c.now, c.heard).idleMinutes, c.idle) << c.what;
  }
}

// A program that goes on ticking while the display is off (a desktop's
// display timeout) counts each of those minutes once, at its own tick.
TEST(TickReview, TheDisplayOffAcrossTicksIsCountedOnce) {
  TickReview review;
  const HooksHeard nothing{true, false, false};
  const HooksHeard keys{true, false, true};
  std::uint64_t now = 5000000;
  const std::uint32_t before = 4000000;
  review.Start(At(now, before));
  review.DisplayChanged(idlezarep::DisplayState::Off, now + 10000);
  for (int i = 0; i < 10; ++i) {
    now += kMinute + (i % 2 ? 500 : 0);  // a late timer now and then
    EXPECT_EQ(review.Take({now, now, 0, false}, nothing).idleMinutes, 0) << "tick " << i;
  }
  review.DisplayChanged(idlezarep::DisplayState::On, now + 50000);
  now += kMinute;
  EXPECT_EQ(review.Take(At(now, static_cast<std::uint32_t>(now - 9000)), keys).idleMinutes, 0);
}

// A sleep's part-minute is carried to later ticks, so that short sleeps add
// up, but not past a tick where the display or a gap counted as many minutes
// or more: the part was inside those (or the tick's own) and must not
// surface again.
TEST(TickReview, ASleepsPartMinuteIsNotCarriedPastMinutesAnotherSignalCounted) {
  using enum idlezarep::DisplayState;
  const HooksHeard nothing{true, false, false};
  const HooksHeard keys{true, false, true};
  const struct {
    const char* what = nullptr;
    std::uint64_t offAt = 0, onAt = 0;  // the display's span, after the previous tick; none when equal
    std::uint64_t awakeAfterMs = 0;     // awake between the sleep and the first tick
    bool input = false;                 // at the first tick: a key woke the machine
    std::int32_t first = 0, second = 0;
  } cases[] = {
      {"a 4:50 sleep inside 5:02 with the display off", 10000, 312000, 8000, true, 5, 0},
      {"the same sleep without the display's word: the sleep counts and carries", 0, 0, 8000, true, 4, 1},
      {"the same sleep in a longer gap without input: the gap counts it", 0, 0, 68000, false, 5, 0},
      {"the display off for 2:10 of it: the sleep counts and carries", 10000, 140000, 8000, true, 4, 1},
      {"inside 5:02 with the display off, no input at the tick: as many minutes, the tick's own covers the rest", 10000,
       312000, 8000, false, 4, 0},
      {"the same sleep in a 5:14 gap without input: as many minutes, the tick's own covers the rest", 0, 0, 8000, false,
       4, 0},
  };
  for (const auto& c : cases) {
    const std::uint64_t t = 9000000;
    std::uint64_t since = t, awake = t;
    const std::uint32_t before = 8000000;
    const auto reading = [&](bool input) {
      return ClockReading{since, awake, input ? static_cast<std::uint32_t>(since - 900) : before, true};
    };
    TickReview review;
    review.Start(reading(false));
    if (c.offAt != c.onAt) {
      review.DisplayChanged(Off, t + c.offAt);
      review.DisplayChanged(On, t + c.onAt);
    }
    // 0:16 awake, 4:50 asleep, awake again until the first tick.
    since += 16000 + 290000 + c.awakeAfterMs;
    awake += 16000 + c.awakeAfterMs;
    EXPECT_EQ(review.Take(reading(c.input), c.input ? keys : nothing).idleMinutes, c.first) << c.what;
    // A minute of use with a 15 s sleep in it.
    since += kMinute + 15000;
    awake += kMinute;
    EXPECT_EQ(review.Take(reading(true), keys).idleMinutes, c.second) << c.what;
  }
}

// The missed minutes (1-based) at which the hooks are put back.
std::vector<int> Restarts(HookRestarts& restarts, int misses) {
  std::vector<int> at;
  for (int i = 1; i <= misses; ++i)
    if (restarts.Missed()) at.push_back(i);
  return at;
}

TEST(HookRestarts, BackOffWhileTheHooksKeepMissingAndStartAfreshOnceTheyHear) {
  HookRestarts restarts;
  // Every missed minute all day: the restarts come further apart, at most
  // about an hour apart.
  EXPECT_EQ(Restarts(restarts, 400), (std::vector<int>{1, 3, 6, 11, 20, 37, 70, 135, 200, 265, 330, 395}));
  restarts.Heard();
  EXPECT_EQ(Restarts(restarts, 6), (std::vector<int>{1, 3, 6}));
}

TEST(TickReview, MinutesWithoutInputAndHeardMinutesTellTheBackOffApart) {
  TickReview review;
  std::uint64_t now = 5000000;
  std::uint32_t lastInput = 4000000;
  review.Start(At(now, lastInput));
  const auto minute = [&](bool input, HooksHeard heard) {
    now += kMinute;
    if (input) lastInput = static_cast<std::uint32_t>(now - 10000);
    return review.Take(At(now, lastInput), heard).restartHooks;
  };
  const HooksHeard nothing{true, false, false};
  EXPECT_TRUE(minute(true, nothing));
  EXPECT_FALSE(minute(false, nothing)) << "no input, no miss";
  EXPECT_FALSE(minute(true, nothing)) << "the second miss in a row waits";
  EXPECT_TRUE(minute(true, nothing));
  EXPECT_FALSE(minute(true, {true, true, false})) << "heard";
  EXPECT_TRUE(minute(true, nothing)) << "after a heard minute a miss is answered at once";
}

}  // namespace
