#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ReminderGate.h"
#include "UseMonitor.h"

namespace {

using idlezarep::CountMinute;
using idlezarep::ReminderText;
using idlezarep::UseCounters;

const std::string kTail = "，要注意休息活动一下，有利于颈椎和腰椎健康。";

TEST(ReminderText, MatchesTheTable) {
  const struct {
    std::int32_t minutes;
    std::string text;
  } cases[] = {
      {60, "你已经连续使用电脑1小时" + kTail},       {90, "你已经连续使用电脑1小时30分钟" + kTail},
      {30, "你已经连续使用电脑0小时30分钟" + kTail}, {125, "你已经连续使用电脑2小时5分钟" + kTail},
      {0, "你已经连续使用电脑0小时" + kTail},        {1, "你已经连续使用电脑0小时1分钟" + kTail},
      {120, "你已经连续使用电脑2小时" + kTail},
  };
  for (const auto& c : cases) EXPECT_EQ(ReminderText(c.minutes), c.text) << c.minutes;
  EXPECT_STREQ(idlezarep::kReminderTitle, "健康提示");
}

// Runs ticks described by a string ('1' input, '0' idle) and returns, for
// each tick (1-based), the use minutes of every reminder that fell due.
struct Reminder {
  int tick;
  std::int32_t useMinutes;
  bool operator==(const Reminder&) const = default;
};
std::vector<Reminder> RunTicks(const std::string& activity, std::int32_t work, std::int32_t rest,
                               UseCounters* end = nullptr) {
  UseCounters counters;
  std::vector<Reminder> due;
  for (std::size_t i = 0; i < activity.size(); ++i)
    if (CountMinute(counters, activity[i] == '1', work, rest))
      due.push_back({static_cast<int>(i + 1), counters.UseMinutes});
  if (end) *end = counters;
  return due;
}

TEST(CountMinute, DefaultsWithInputEveryMinuteRemindAt60And120) {
  const auto due = RunTicks(std::string(130, '1'), 60, 5);
  ASSERT_EQ(due, (std::vector<Reminder>{{60, 60}, {120, 120}}));
  EXPECT_EQ(ReminderText(due[1].useMinutes), "你已经连续使用电脑2小时" + kTail);
}

TEST(CountMinute, FourIdleMinutesInsideAStretchAreNotCounted) {
  // 30 minutes of use, 4 idle, 30 more: the reminder for 60 comes at tick 64.
  UseCounters end;
  const auto due = RunTicks(std::string(30, '1') + "0000" + std::string(30, '1'), 60, 5, &end);
  EXPECT_EQ(due, (std::vector<Reminder>{{64, 60}}));
  EXPECT_EQ(end.UseMinutes, 60);
}

TEST(CountMinute, IdleTicksOnAMultipleShowNothing) {
  // Use stands at 60 after the reminder; the idle ticks that follow repeat nothing.
  EXPECT_EQ(RunTicks(std::string(60, '1') + "0000", 60, 5), (std::vector<Reminder>{{60, 60}}));
  // With work 2, use 2 is a multiple while idle: no reminder at the idle ticks.
  EXPECT_EQ(RunTicks("11000", 2, 5), (std::vector<Reminder>{{2, 2}}));
}

TEST(CountMinute, FiveIdleMinutesEndTheStretch) {
  UseCounters counters;
  for (int i = 0; i < 30; ++i) CountMinute(counters, true, 60, 5);
  for (int i = 1; i <= 5; ++i) {
    CountMinute(counters, false, 60, 5);
    EXPECT_EQ(counters.UseMinutes, i < 5 ? 30 : 0) << "idle tick " << i;
  }
  CountMinute(counters, true, 60, 5);
  EXPECT_EQ(counters.UseMinutes, 1);
  EXPECT_EQ(counters.IdleMinutes, 0);
}

TEST(CountMinute, SettingsTable) {
  const struct {
    const char* what;
    std::string activity;
    std::int32_t work, rest;
    std::vector<Reminder> due;
  } cases[] = {
      {"work 1: every tick with input", "1101", 1, 5, {{1, 1}, {2, 2}, {4, 3}}},
      {"work -1 acts as 1", "1101", -1, 5, {{1, 1}, {2, 2}, {4, 3}}},
      {"work 30", std::string(61, '1'), 30, 5, {{30, 30}, {60, 60}}},
      {"work -30 acts as 30", std::string(61, '1'), -30, 5, {{30, 30}, {60, 60}}},
      {"rest 0: every tick with input is due at 0", "1101", 60, 0, {{1, 0}, {2, 0}, {4, 0}}},
      {"rest negative: the same", "1101", 60, -3, {{1, 0}, {2, 0}, {4, 0}}},
      {"work 0: never due, never divides", std::string(10, '1'), 0, 5, {}},
      {"work 0 and rest 0", "1010", 0, 0, {}},
      {"no input at all", std::string(130, '0'), 60, 5, {}},
      {"first tick shows nothing with work 60", "1", 60, 1, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(RunTicks(c.activity, c.work, c.rest), c.due) << c.what;
  EXPECT_EQ(ReminderText(1), "你已经连续使用电脑0小时1分钟" + kTail);
}

TEST(CountMinute, WorkZeroStillCounts) {
  UseCounters end;
  RunTicks("11100", 0, 5, &end);
  EXPECT_EQ(end.UseMinutes, 3);
  EXPECT_EQ(end.IdleMinutes, 2);
}

}  // namespace

namespace {

using idlezarep::BusyReason;
using idlezarep::CountTick;
using idlezarep::DecideReminder;
using idlezarep::ReminderStep;

// A tick after some whole minutes asleep, with input or without.
struct Tick {
  std::int32_t suspended;
  bool input;
};
std::vector<Tick> Use(int n) { return std::vector<Tick>(n, Tick{0, true}); }
std::vector<Tick> Idle(int n) { return std::vector<Tick>(n, Tick{0, false}); }
std::vector<Tick> operator+(std::vector<Tick> a, const std::vector<Tick>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// As RunTicks: the tick and use minutes of every reminder due.
std::vector<Reminder> RunWithSleep(const std::vector<Tick>& ticks, std::int32_t work, std::int32_t rest,
                                   UseCounters* end = nullptr) {
  UseCounters counters;
  std::vector<Reminder> due;
  for (std::size_t i = 0; i < ticks.size(); ++i)
    if (CountTick(counters, ticks[i].suspended, ticks[i].input, work, rest).due)
      due.push_back({static_cast<int>(i + 1), counters.UseMinutes});
  if (end) *end = counters;
  return due;
}

TEST(CountTick, AnHourAsleepAfter55MinutesOfUseIsABreak) {
  // Woken with a key press after lunch: the stretch starts again at 1, so
  // the reminder for 60 comes 60 ticks after waking, not 5.
  UseCounters end;
  const auto ticks = Use(55) + std::vector<Tick>{{60, true}} + Use(58);
  EXPECT_EQ(RunWithSleep(ticks, 60, 5, &end), (std::vector<Reminder>{}));
  EXPECT_EQ(end.UseMinutes, 59);
  EXPECT_EQ(RunWithSleep(ticks + Use(1), 60, 5), (std::vector<Reminder>{{115, 60}}));
}

TEST(CountTick, SleepTable) {
  const struct {
    const char* what;
    std::vector<Tick> ticks;
    std::int32_t work, rest;
    std::vector<Reminder> due;
    std::int32_t useAtEnd, idleAtEnd;
  } cases[] = {
      // clang-format off: a table, a case a row
      {"3 minutes asleep inside a stretch: it goes on, the input clears them",
       Use(30) + std::vector<Tick>{{3, true}} + Use(29), 60, 5, {{60, 60}}, 60, 0},
      {"3 asleep then the tick without input: 4 idle, the stretch goes on", Use(30) + std::vector<Tick>{{3, false}}, 60,
       5, {}, 30, 4},
      {"asleep minutes add to idle ones before: 2 idle + 3 asleep end it",
       Use(30) + Idle(2) + std::vector<Tick>{{3, true}}, 60, 5, {}, 1, 0},
      {"4 asleep then an idle tick: the 5th idle minute ends it", Use(30) + std::vector<Tick>{{4, false}}, 60, 5, {}, 0,
       5},
      {"exactly rest minutes asleep end it", Use(30) + std::vector<Tick>{{5, true}}, 60, 5, {}, 1, 0},
      {"asleep minutes that make up the hour bring no reminder", Use(55) + std::vector<Tick>{{5, true}}, 60, 10, {}, 56,
       0},
      {"asleep minutes on a multiple repeat no reminder", Use(60) + std::vector<Tick>{{2, false}}, 60, 5, {{60, 60}},
       60, 3},
      {"...nor with work 1", Use(2) + std::vector<Tick>{{3, false}}, 1, 5, {{1, 1}, {2, 2}}, 2, 4},
      {"a sleep of no whole minute changes nothing", Use(3) + std::vector<Tick>{{0, true}}, 2, 5, {{2, 2}, {4, 4}}, 4,
       0},
      {"rest 0: a sleep ends the stretch, the tick with input is due at 0", Use(2) + std::vector<Tick>{{7, true}}, 60,
       0, {{1, 0}, {2, 0}, {3, 0}}, 0, 0},
      {"rest negative: the same", std::vector<Tick>{{7, true}}, 60, -1, {{1, 0}}, 0, 0},
      {"work 0: never due, the sleep still counts", Use(3) + std::vector<Tick>{{9, false}}, 0, 5, {}, 0, 10},
      {"a sleep of years saturates the idle count", Use(3) + std::vector<Tick>{{2147483647, false}, {0, false}}, 60, 5,
       {}, 0, 2147483647},
      // clang-format on
  };
  for (const auto& c : cases) {
    UseCounters end;
    EXPECT_EQ(RunWithSleep(c.ticks, c.work, c.rest, &end), c.due) << c.what;
    EXPECT_EQ(end.UseMinutes, c.useAtEnd) << c.what;
    EXPECT_EQ(end.IdleMinutes, c.idleAtEnd) << c.what;
  }
}

TEST(CountTick, WithoutSleepItCountsAsCountMinute) {
  const std::string pattern = "1111011000001111100001111111";
  for (const std::int32_t rest : {5, 1, 0, -2}) {
    UseCounters a, b;
    for (char c : pattern) {
      const bool due = CountMinute(a, c == '1', 3, rest);
      EXPECT_EQ(CountTick(b, 0, c == '1', 3, rest).due, due);
      EXPECT_EQ(a.UseMinutes, b.UseMinutes);
      EXPECT_EQ(a.IdleMinutes, b.IdleMinutes);
    }
  }
}

TEST(CountTick, TellsWhenTheStretchEnded) {
  UseCounters counters;
  for (int i = 0; i < 10; ++i) EXPECT_FALSE(CountTick(counters, 0, true, 60, 5).stretchEnded);
  for (int i = 1; i <= 4; ++i) EXPECT_FALSE(CountTick(counters, 0, false, 60, 5).stretchEnded) << i;
  EXPECT_TRUE(CountTick(counters, 0, false, 60, 5).stretchEnded);  // 5th idle minute
  EXPECT_FALSE(CountTick(counters, 0, true, 60, 5).stretchEnded);  // a new stretch

  // Ended by a sleep, even when the tick itself brings input.
  EXPECT_TRUE(CountTick(counters, 5, true, 60, 5).stretchEnded);
  EXPECT_FALSE(CountTick(counters, 4, true, 60, 5).stretchEnded);
  // With rest 0 every tick ends the stretch it counts.
  EXPECT_TRUE(CountTick(counters, 0, true, 60, 0).stretchEnded);
}

TEST(DecideReminder, Table) {
  constexpr BusyReason kFree = BusyReason::None, kSoft = BusyReason::Soft, kHard = BusyReason::Hard;
  const struct {
    bool due, held, stretchGoing, input;
    BusyReason reason;
    ReminderStep step;
  } cases[] = {
      {false, false, true, true, kFree, ReminderStep::Nothing},
      {false, false, true, false, kHard, ReminderStep::Nothing},
      {false, false, false, false, kSoft, ReminderStep::Nothing},
      {true, false, true, true, kFree, ReminderStep::Show},
      {true, false, true, true, kSoft, ReminderStep::Hold},
      {true, false, true, true, kHard, ReminderStep::Hold},
      // A held one comes out when the person may be disturbed again...
      {false, true, true, true, kFree, ReminderStep::Show},
      {false, true, true, true, kSoft, ReminderStep::Hold},
      {false, true, true, true, kHard, ReminderStep::Hold},
      // ...but only to someone there: never at an idle tick.
      {false, true, true, false, kFree, ReminderStep::Hold},
      {false, true, true, false, kSoft, ReminderStep::Hold},
      // Dropped when the stretch ended: the person had a break.
      {false, true, false, false, kFree, ReminderStep::Drop},
      {false, true, false, true, kFree, ReminderStep::Drop},
      {false, true, false, false, kHard, ReminderStep::Drop},
      // The next one due while one is held: over a soft reason it comes
      // anyway, at most one waits; over a hard one they make one, later.
      {true, true, true, true, kFree, ReminderStep::Show},
      {true, true, true, true, kSoft, ReminderStep::Show},
      {true, true, true, true, kHard, ReminderStep::Hold},
      // Due at the very tick that ended the old stretch (rest 0 or less):
      // still the second in a row.
      {true, true, false, true, kFree, ReminderStep::Show},
      {true, true, false, true, kSoft, ReminderStep::Show},
      {true, true, false, true, kHard, ReminderStep::Hold},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DecideReminder(c.due, c.held, c.stretchGoing, c.input, c.reason), c.step)
        << c.due << c.held << c.stretchGoing << c.input << static_cast<int>(c.reason);
}

// A day's run of ticks through the counting and the reminder gate together,
// as the main form drives them: the minutes at which a popup comes. `busy`
// has a letter a tick: '.' free, 's' a soft reason, 'h' a hard one, 'l' the
// session locked or disconnected. `asked` counts the questions to the system.
std::vector<int> ShownAt(const std::string& input, const std::string& busy, std::int32_t work, std::int32_t rest,
                         int* asked = nullptr, std::int32_t repeat = 0) {
  UseCounters counters;
  idlezarep::ReminderGate gate;
  gate.SetRepeatMinutes(repeat);
  std::vector<int> shown;
  for (std::size_t i = 0; i < input.size(); ++i) {
    const bool in = input[i] == '1';
    const auto outcome = CountTick(counters, 0, in, work, rest);
    const auto whyBusy = [&] {
      if (asked) ++*asked;
      return busy[i] == 's' ? BusyReason::Soft : busy[i] == 'h' ? BusyReason::Hard : BusyReason::None;
    };
    if (gate.ShowNow(outcome, in, busy[i] != 'l', whyBusy)) shown.push_back(static_cast<int>(i + 1));
  }
  return shown;
}

TEST(ReminderGate, OverADay) {
  const struct {
    const char* what;
    std::string input, busy;
    std::int32_t work;
    std::vector<int> shown;
  } cases[] = {
      {"a covering window all along: every second reminder comes", "11111111", "ssssssss", 2, {4, 8}},
      {"a game all along: none", "11111111", "hhhhhhhh", 2, {}},
      {"the game ends: the reminders held come out as one", "1111111", "hhhhhh.", 2, {7}},
      {"free again at an idle tick: it waits for input", "1111011", "ssss...", 4, {6}},
      {"held over the call, then a break: dropped", "110000011", "ss.......", 2, {9}},
      {"a soft reason after a hard one still lets the second through", "1111", "hhss", 2, {4}},
      // Typing the PIN at the lock screen is input: the reminder waits for
      // the desktop, as long as it takes, and comes as one.
      {"due while locked, the PIN typed: it comes after the unlock", "11111", "..ll.", 3, {5}},
      {"locked past several due: one after the unlock", "111111111", ".lllllll.", 2, {9}},
      {"back at an idle tick: it waits for input", "1111011", "..ll...", 4, {6}},
      {"locked, then a break: dropped", "11100000", "..llllll", 3, {}},
      {"...and the new stretch reminds as usual", "11100000111", "..lllllll..", 3, {11}},
      {"unlocked into a game: still held", "11111", "..llh", 3, {}},
      {"unlocked under a soft reason: held until the next one due", "1111111", "..llsss", 3, {6}},
      {"the shell says nobody is there (hard): the same as locked", "11111", "..hh.", 3, {5}},
  };
  for (const auto& c : cases) EXPECT_EQ(ShownAt(c.input, c.busy, c.work, 5), c.shown) << c.what;
}

// The system is asked only when a reminder is due or held at a tick with
// input and someone can see the desktop: otherwise nothing could be shown.
TEST(ReminderGate, AsksTheSystemOnlyWhenItsAnswerMatters) {
  const struct {
    const char* what;
    std::string input, busy;
    int asked;
  } cases[] = {
      {"nothing due", "11", "..", 0},
      {"due at 3, free", "111", "...", 1},
      {"due at 3, held over idle ticks, then shown", "1110001", "hhh....", 2},
      {"due at 3 while locked, shown after the unlock", "11111", "..ll.", 1},
      {"held while locked all along", "111111", "..llll", 0},
  };
  for (const auto& c : cases) {
    int asked = 0;
    ShownAt(c.input, c.busy, 3, 5, &asked);
    EXPECT_EQ(asked, c.asked) << c.what;
  }
}

// Answers that come later than their tick, as the camera's does: the
// steps are '1' and '0' ticks with and without input, 'S' thirty minutes
// asleep before the next tick, 'x' the display going off or the session
// being locked, 'f' and 'c' the oldest question's answer coming (free, or
// a call going on). Returns the use minutes of the reminders shown.
std::vector<int> LateAnswers(const std::string& steps, std::int32_t work, std::int32_t repeat = 0) {
  UseCounters counters;
  idlezarep::ReminderGate gate;
  gate.SetRepeatMinutes(repeat);
  struct Question {
    std::uint64_t stamp;
    int useMinutes;
  };
  std::vector<Question> open;
  std::vector<int> shown;
  std::int32_t asleep = 0;
  for (const char step : steps) {
    if (step == 'S') {
      asleep += 30;
    } else if (step == 'x') {
      gate.Interrupt();
    } else if (step == 'f' || step == 'c') {
      // A gate that asks at fewer ticks than it should leaves an answer
      // with no question: say so, and replay the rest.
      if (open.empty()) {
        ADD_FAILURE() << "in '" << steps << "', an answer comes when no tick has asked";
        continue;
      }
      const Question question = open.front();
      open.erase(open.begin());
      if (gate.Answer(question.stamp, true, step == 'c' ? BusyReason::Soft : BusyReason::None))
        shown.push_back(question.useMinutes);
    } else {
      const bool in = step == '1';
      const auto outcome = CountTick(counters, std::exchange(asleep, 0), in, work, 5);
      if (gate.AsksTheSystem(outcome, in, true)) open.push_back({gate.Await(outcome, in), counters.UseMinutes});
      else if (gate.ShowNow(outcome, in, true, [] { return BusyReason::None; })) shown.push_back(counters.UseMinutes);
    }
  }
  return shown;
}

TEST(ReminderGate, AnAnswerAfterItsMomentDecidesNothing) {
  const struct {
    const char* what;
    std::string steps;
    std::int32_t work;
    std::vector<int> shown;
  } cases[] = {
      {"answered before the next tick: shown", "111f", 3, {3}},
      {"a call: held, and shown at the next tick with input that is free", "111c1f", 3, {4}},
      {"due, 30 minutes asleep, the wake tick, then the answer: nothing", "111S1f11", 3, {}},
      {"the answer before the wake tick: shown, for its own tick's minutes", "111fS1", 3, {3}},
      {"the display off before the answer: held, not lost", "111xf1f", 3, {4}},
      {"held by a late answer, then a break: dropped", "111xf000001", 3, {}},
      {"an answer after the next tick: the next one decides it", "1111ff", 3, {4}},
      {"every tick due, asleep between: only the wake tick's answer counts", "1S1ff", 1, {1}},
      {"a tick without input while the answer is out: held for the next with input", "1110f1f", 3, {4}},
  };
  for (const auto& c : cases) EXPECT_EQ(LateAnswers(c.steps, c.work), c.shown) << c.what;
  // A repeat counts from the one shown when its late answer came.
  // Due at 3, held over a call, shown at 4: the repeats every 2 come at 6
  // (the regular one too) and 8, not at 5 and 7.
  EXPECT_EQ(LateAnswers("111c1f11f11f", 3, 2), (std::vector<int>{4, 6, 8}));
}

TEST(DecideReminder, ARepeatIsDueAsAnyButNeverEndsASoftHold) {
  constexpr BusyReason kFree = BusyReason::None, kSoft = BusyReason::Soft, kHard = BusyReason::Hard;
  const struct {
    bool due, repeat, held, stretchGoing, input;
    BusyReason reason;
    ReminderStep step;
  } cases[] = {
      {false, true, false, true, true, kFree, ReminderStep::Show},
      {false, true, false, true, true, kSoft, ReminderStep::Hold},
      {false, true, false, true, true, kHard, ReminderStep::Hold},
      // Held over a soft reason: a repeat falling due does not let it out...
      {false, true, true, true, true, kSoft, ReminderStep::Hold},
      // ...the next regular one does, as before, and with a repeat beside it.
      {true, false, true, true, true, kSoft, ReminderStep::Show},
      {true, true, true, true, true, kSoft, ReminderStep::Show},
      {false, true, true, true, true, kFree, ReminderStep::Show},
      {false, true, true, true, true, kHard, ReminderStep::Hold},
      // Both at one tick: one reminder.
      {true, true, false, true, true, kFree, ReminderStep::Show},
      {true, true, false, true, true, kHard, ReminderStep::Hold},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DecideReminder(c.due, c.repeat, c.held, c.stretchGoing, c.input, c.reason), c.step)
        << c.due << c.repeat << c.held << c.stretchGoing << c.input << static_cast<int>(c.reason);
  // Without a repeat it decides as the five-argument form.
  for (const bool due : {false, true})
    for (const bool held : {false, true})
      for (const bool going : {false, true})
        for (const bool input : {false, true})
          for (const BusyReason reason : {kFree, kSoft, kHard})
            EXPECT_EQ(DecideReminder(due, false, held, going, input, reason),
                      DecideReminder(due, held, going, input, reason));
}

std::string Ones(int n) { return std::string(static_cast<std::size_t>(n), '1'); }
std::string Free(int n) { return std::string(static_cast<std::size_t>(n), '.'); }

TEST(ReminderGate, RepeatsUntilTheBreak) {
  const struct {
    const char* what;
    std::string input, busy;
    std::int32_t work, rest, repeat;
    std::vector<int> shown;
  } cases[] = {
      // clang-format off: a table, a case a row
      {"60 and 25: the regular ones keep their minutes", Ones(180), Free(180), 60, 5, 25,
       {60, 85, 110, 120, 145, 170, 180}},
      {"60 and 30: never two at one tick", Ones(180), Free(180), 60, 30, 30, {60, 90, 120, 150, 180}},
      {"0: as before", Ones(180), Free(180), 60, 5, 0, {60, 120, 180}},
      {"a repeat longer than the work minutes never comes", Ones(180), Free(180), 60, 5, 70, {60, 120, 180}},
      {"nothing before the first reminder", Ones(59), Free(59), 60, 5, 10, {}},
      {"a break ends the repeats", Ones(70) + "00000" + Ones(60), Free(135), 60, 5, 5, {60, 65, 70, 135}},
      {"idle minutes inside the stretch are not counted", Ones(62) + "000" + Ones(3), Free(68), 60, 5, 5, {60, 68}},
      {"shown late after a hold: counted from when it was shown", Ones(70), Free(59) + "hhh" + Free(8), 60, 5, 5,
       {63, 68}},
      {"a pause (or a lock) holds them, and they come out as one", Ones(100), Free(70) + std::string(20, 'l') + Free(10),
       60, 5, 5, {60, 65, 70, 91, 96}},
      {"a hard reason over repeats: one after it", Ones(100), Free(70) + std::string(20, 'h') + Free(10), 60, 5, 5,
       {60, 65, 70, 91, 96}},
      // clang-format on
  };
  for (const auto& c : cases) EXPECT_EQ(ShownAt(c.input, c.busy, c.work, c.rest, nullptr, c.repeat), c.shown) << c.what;
}

TEST(ReminderGate, ARepeatNeverShortensASoftHold) {
  // Held at 85 by a soft reason that lasts: the repeat at 110 does not let
  // it out; the regular one at 120 does, and the repeats go on from it.
  EXPECT_EQ(ShownAt(Ones(150), Free(84) + std::string(40, 's') + Free(26), 60, 5, nullptr, 25),
            (std::vector<int>{60, 120, 145}));
  // The same hold ending at 115: the one held comes out then.
  EXPECT_EQ(ShownAt(Ones(150), Free(84) + std::string(30, 's') + Free(36), 60, 5, nullptr, 25),
            (std::vector<int>{60, 115, 120, 145}));
  // A soft reason at every repeat: only the regular ones come, each a
  // full work period after the last one shown.
  EXPECT_EQ(ShownAt(Ones(180), Free(60) + std::string(120, 's'), 60, 5, nullptr, 25), (std::vector<int>{60, 120, 180}));
}

TEST(MinutesToNextReminder, Table) {
  const struct {
    std::int32_t use, work, rest, lastShown, repeat, next;
  } cases[] = {
      {0, 60, 5, -1, 0, 60},    {59, 60, 5, -1, 0, 1},     {60, 60, 5, 60, 0, 60},  {61, 60, 5, 60, 25, 24},
      {85, 60, 5, 85, 25, 25},  {110, 60, 5, 110, 25, 10}, {60, 60, 5, 60, 30, 30}, {60, 60, 5, -1, 25, 60},
      {63, 60, 5, 63, 5, 5},    {10, -15, 5, -1, 0, 5},    {10, 0, 5, 5, 5, -1},    {3, 60, 0, 3, 25, 1},
      {100, 60, 5, 63, 70, 20},
  };
  for (const auto& c : cases)
    EXPECT_EQ(idlezarep::MinutesToNextReminder(c.use, c.work, c.rest, c.lastShown, c.repeat), c.next)
        << c.use << " " << c.work << " " << c.rest << " " << c.lastShown << " " << c.repeat;
}

TEST(ReminderGate, TellsTheMinutesToTheNextReminderRepeatsIncluded) {
  UseCounters counters;
  idlezarep::ReminderGate gate;
  gate.SetRepeatMinutes(25);
  std::vector<std::int32_t> next;
  for (int tick = 1; tick <= 90; ++tick) {
    const auto outcome = CountTick(counters, 0, true, 60, 5);
    gate.ShowNow(outcome, true, true, [] { return BusyReason::None; });
    if (tick == 1 || tick == 60 || tick == 61 || tick == 85) next.push_back(gate.MinutesToNext(counters, 60, 5));
  }
  EXPECT_EQ(next, (std::vector<std::int32_t>{59, 25, 24, 25}));
  for (int tick = 0; tick < 5; ++tick) gate.ShowNow(CountTick(counters, 0, false, 60, 5), false, true, {});
  EXPECT_EQ(gate.LastShown(), -1) << "the break forgot the last one shown";
  EXPECT_EQ(gate.MinutesToNext(counters, 60, 5), 60);
}

}  // namespace
