#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReminderGate.h"
#include "UseMonitor.h"
#include "WorkingHours.h"

namespace {

using idlezarep::DayList;
using idlezarep::InsideWorkingHours;
using idlezarep::LocalMoment;
using idlezarep::ReadDayList;
using idlezarep::ReadTimeList;
using idlezarep::TimeRange;
using idlezarep::WorkingHours;

constexpr int Mon = 0, Tue = 1, Wed = 2, Thu = 3, Fri = 4, Sat = 5, Sun = 6;
constexpr int At(int hour, int minute) { return hour * 60 + minute; }
constexpr std::uint8_t Days(std::initializer_list<int> days) {
  std::uint8_t mask = 0;
  for (int day : days) mask = static_cast<std::uint8_t>(mask | (1u << day));
  return mask;
}

TEST(ReadDayList, Table) {
  const struct {
    const char* text;
    std::uint8_t days;
    bool readable;
  } cases[] = {
      {"", idlezarep::kEveryDay, true},
      {"  ", idlezarep::kEveryDay, true},
      {"Mon-Fri", Days({Mon, Tue, Wed, Thu, Fri}), true},
      {"Mon;Wed;Sat-Sun", Days({Mon, Wed, Sat, Sun}), true},
      {"Fri-Mon", Days({Fri, Sat, Sun, Mon}), true},
      {"sun-tue", Days({Sun, Mon, Tue}), true},
      {" mon - wed ; ; FRI ", Days({Mon, Tue, Wed, Fri}), true},
      {"Wed-Wed", Days({Wed}), true},
      {"Mon-Sun", idlezarep::kEveryDay, true},
      {"Tue-Mon", idlezarep::kEveryDay, true},
      {"Thu;Thu", Days({Thu}), true},
      // Passed over as a whole: every day, whatever came before.
      {"Mon;Tuesday", idlezarep::kEveryDay, false},
      {"Mon,Tue", idlezarep::kEveryDay, false},
      {"Mon-", idlezarep::kEveryDay, false},
      {"-Fri", idlezarep::kEveryDay, false},
      {"Mon-Wed-Fri", idlezarep::kEveryDay, false},
      {";;", idlezarep::kEveryDay, false},
      {"Mo", idlezarep::kEveryDay, false},
      {"星期一", idlezarep::kEveryDay, false},
  };
  for (const auto& c : cases) {
    const DayList list = ReadDayList(c.text);
    EXPECT_EQ(list.days, c.days) << c.text;
    EXPECT_EQ(list.problem.empty(), c.readable) << c.text << ": " << list.problem;
  }
  EXPECT_EQ(ReadDayList("Mon;Tuesday").problem, "\"Tuesday\" is not a day (Mon, Tue, Wed, Thu, Fri, Sat or Sun)");
}

TEST(ReadTimeList, Table) {
  using Ranges = std::vector<TimeRange>;
  const struct {
    const char* text;
    Ranges ranges;
    bool readable;
  } cases[] = {
      {"", {}, true},
      {"09:00-12:00;13:30-18:00", {{At(9, 0), At(12, 0)}, {At(13, 30), At(18, 0)}}, true},
      {"22:00-02:00", {{At(22, 0), At(2, 0)}}, true},
      {" 9:05 - 17:45 ;", {{At(9, 5), At(17, 45)}}, true},
      {"00:00-24:00", {{0, 1440}}, true},
      {"18:00-00:00", {{At(18, 0), 0}}, true},
      {"20:00-24:00", {{At(20, 0), 1440}}, true},
      {"23:59-00:00", {{At(23, 59), 0}}, true},
      // Passed over as a whole.
      {"09:00-12:00;13:30", {}, false},
      {"9-17", {}, false},
      {"09:00-09:00", {}, false},
      {"00:00-00:00", {}, false},
      {"24:00-02:00", {}, false},
      {"09:00-24:01", {}, false},
      {"25:00-26:00", {}, false},
      {"09:60-10:00", {}, false},
      {"09:0-10:00", {}, false},
      {"009:00-10:00", {}, false},
      {"09.00-10.00", {}, false},
      {"+9:00-10:00", {}, false},
      {";", {}, false},
  };
  for (const auto& c : cases) {
    const auto list = ReadTimeList(c.text);
    EXPECT_EQ(list.ranges, c.ranges) << c.text;
    EXPECT_EQ(list.problem.empty(), c.readable) << c.text << ": " << list.problem;
  }
  EXPECT_EQ(ReadTimeList("09:00-09:00").problem, "\"09:00-09:00\" cannot be read: it has no length");
  EXPECT_EQ(ReadTimeList("9-17").problem, "\"9-17\" is not a range of times (HH:MM-HH:MM)");
  EXPECT_EQ(ReadTimeList("08:00-12:00;25:00-26:00").problem,
            "\"25:00-26:00\" cannot be read: its start is not a time of day from 00:00 to 23:59");
  EXPECT_EQ(ReadTimeList("08:00-24:30").problem,
            "\"08:00-24:30\" cannot be read: its end is not a time of day from 00:00 to 24:00");
}

WorkingHours Hours(const char* days, const char* times) { return {ReadDayList(days), ReadTimeList(times)}; }

TEST(InsideWorkingHours, Table) {
  const struct {
    const char* days = nullptr;
    const char* times = nullptr;
    LocalMoment now;
    bool inside = false;
  } cases[] = {
      // clang-format off: a table, a case a row
      {"", "", {Sun, At(3, 0)}, true},
      {"Mon-Fri", "", {Fri, At(23, 59)}, true},
      {"Mon-Fri", "", {Sat, At(0, 0)}, false},
      {"", "09:00-12:00;13:30-18:00", {Wed, At(9, 0)}, true},
      {"", "09:00-12:00;13:30-18:00", {Wed, At(11, 59)}, true},
      {"", "09:00-12:00;13:30-18:00", {Wed, At(12, 0)}, false},
      {"", "09:00-12:00;13:30-18:00", {Wed, At(13, 29)}, false},
      {"", "09:00-12:00;13:30-18:00", {Wed, At(13, 30)}, true},
      {"", "09:00-12:00;13:30-18:00", {Wed, At(8, 59)}, false},
      {"Mon-Fri", "09:00-18:00", {Sat, At(10, 0)}, false},
      {"Mon;Wed;Sat-Sun", "09:00-18:00", {Sun, At(10, 0)}, true},
      {"Mon;Wed;Sat-Sun", "09:00-18:00", {Tue, At(10, 0)}, false},
      {"Fri-Mon", "", {Sun, At(10, 0)}, true},
      {"Fri-Mon", "", {Thu, At(10, 0)}, false},
      // Past midnight: the range belongs to the day it starts on.
      {"Mon-Fri", "22:00-02:00", {Fri, At(23, 0)}, true},
      {"Mon-Fri", "22:00-02:00", {Sat, At(1, 59)}, true},
      {"Mon-Fri", "22:00-02:00", {Sat, At(2, 0)}, false},
      {"Mon-Fri", "22:00-02:00", {Sat, At(22, 0)}, false},
      {"Mon-Fri", "22:00-02:00", {Mon, At(1, 0)}, false},
      {"Mon-Fri", "22:00-02:00", {Tue, At(1, 0)}, true},
      {"Sun", "22:00-02:00", {Mon, At(0, 30)}, true},
      {"Mon", "22:00-02:00", {Mon, At(0, 30)}, false},
      {"", "18:00-00:00", {Tue, At(23, 59)}, true},
      {"", "18:00-00:00", {Tue, At(0, 0)}, false},
      {"Sat", "20:00-24:00", {Sat, At(23, 59)}, true},
      {"Sat", "20:00-24:00", {Sun, At(0, 0)}, false},
      // A value passed over is every day, or the whole day.
      {"Monday-Friday", "09:00-10:00", {Sun, At(9, 30)}, true},
      {"Monday-Friday", "09:00-10:00", {Sun, At(10, 30)}, false},
      {"Mon", "9-17", {Mon, At(3, 0)}, true},
      {"Mon", "9-17", {Tue, At(12, 0)}, false},
      // clang-format on
  };
  for (const auto& c : cases)
    EXPECT_EQ(InsideWorkingHours(Hours(c.days, c.times), c.now), c.inside)
        << c.days << " / " << c.times << " at " << idlezarep::DescribeMoment(c.now);
}

TEST(WorkingHours, AlwaysOnlyWithoutDaysAndTimes) {
  EXPECT_TRUE(idlezarep::Always(Hours("", "")));
  EXPECT_TRUE(idlezarep::Always(Hours("Mon-Sun", "")));
  EXPECT_TRUE(idlezarep::Always(Hours("Monday", "9-17"))) << "both passed over";
  EXPECT_FALSE(idlezarep::Always(Hours("Mon-Fri", "")));
  EXPECT_FALSE(idlezarep::Always(Hours("", "00:00-24:00"))) << "a range is asked, though it covers the day";
}

TEST(WorkingHours, Describe) {
  EXPECT_EQ(idlezarep::DescribeDays(ReadDayList("Mon-Fri").days), "Mon-Fri");
  EXPECT_EQ(idlezarep::DescribeDays(ReadDayList("Fri-Mon").days), "Mon; Fri-Sun");
  EXPECT_EQ(idlezarep::DescribeDays(ReadDayList("Wed;Mon").days), "Mon; Wed");
  EXPECT_EQ(idlezarep::DescribeDays(ReadDayList("").days), "every day");
  EXPECT_EQ(idlezarep::DescribeTimes(ReadTimeList("9:00-12:00; 22:00-02:00").ranges), "09:00-12:00; 22:00-02:00");
  EXPECT_EQ(idlezarep::DescribeTimes({}), "the whole day");
  EXPECT_EQ(idlezarep::DescribeMoment({Thu, At(7, 5)}), "Thu 07:05");
}

// Ticks through the counting, the working hours and the reminder gate, as
// the main form drives them: at each tick the wall clock is read afresh.
// Returns the ticks (from 1) at which a reminder came, with the use minutes.
struct Shown {
  int tick;
  std::int32_t use;
  bool operator==(const Shown&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Shown& s) { return out << "{" << s.tick << ", " << s.use << "}"; }

struct Minute {
  LocalMoment clock;
  bool input = true;
  char busy = '.';  // '.' free, 's' a soft reason, 'h' a hard one
};

std::vector<Shown> RunTicks(const WorkingHours& hours, const std::vector<Minute>& minutes, std::int32_t work,
                            std::int32_t rest, std::int32_t repeat = 0, bool* heldAtEnd = nullptr) {
  idlezarep::UseCounters counters;
  idlezarep::ReminderGate gate;
  gate.SetRepeatMinutes(repeat);
  std::vector<Shown> shown;
  for (std::size_t i = 0; i < minutes.size(); ++i) {
    const Minute& m = minutes[i];
    const auto outcome = idlezarep::CountTick(counters, 0, m.input, work, rest);
    if (!InsideWorkingHours(hours, m.clock)) {
      gate.Outside(outcome);
      continue;
    }
    const auto reason = m.busy == 's'   ? idlezarep::BusyReason::Soft
                        : m.busy == 'h' ? idlezarep::BusyReason::Hard
                                        : idlezarep::BusyReason::None;
    if (gate.ShowNow(outcome, m.input, true, [reason] { return reason; }))
      shown.push_back({static_cast<int>(i + 1), counters.UseMinutes});
  }
  if (heldAtEnd) *heldAtEnd = gate.Held();
  return shown;
}

// `n` minutes with input, the clock going on from `start` a minute a tick.
std::vector<Minute> From(int weekday, int minute, int n, char busy = '.') {
  std::vector<Minute> minutes;
  for (int i = 0; i < n; ++i) {
    const int at = minute + i;
    minutes.push_back({{(weekday + at / 1440) % 7, at % 1440}, true, busy});
  }
  return minutes;
}
std::vector<Minute> operator+(std::vector<Minute> a, const std::vector<Minute>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(WorkingHoursTicks, ADueReminderOutsideIsDroppedAndUseStillCounts) {
  // Use from 08:40: the reminder due at 60 (09:39) is inside; one due at
  // 20 minutes (08:59) would be outside.
  const WorkingHours hours = Hours("", "09:00-12:00");
  EXPECT_EQ(RunTicks(hours, From(Mon, At(8, 40), 61), 60, 5), (std::vector<Shown>{{60, 60}}));
  // With 15: due at 15 (08:54) outside and dropped, not held: the first
  // inside comes at the stretch's next due minute, 30 (09:09).
  EXPECT_EQ(RunTicks(hours, From(Mon, At(8, 40), 31), 15, 5), (std::vector<Shown>{{30, 30}}));
}

TEST(WorkingHoursTicks, AReminderDueAtTheEdges) {
  const WorkingHours hours = Hours("", "09:00-12:00");
  // Due exactly at 09:00: inside. Due exactly at 12:00: outside.
  EXPECT_EQ(RunTicks(hours, From(Mon, At(8, 1), 60), 60, 5), (std::vector<Shown>{{60, 60}}));
  EXPECT_EQ(RunTicks(hours, From(Mon, At(8, 0), 60), 60, 5), (std::vector<Shown>{}));
  EXPECT_EQ(RunTicks(hours, From(Mon, At(11, 1), 60), 60, 5), (std::vector<Shown>{}));
  EXPECT_EQ(RunTicks(hours, From(Mon, At(11, 0), 60), 60, 5), (std::vector<Shown>{{60, 60}}));
}

TEST(WorkingHoursTicks, OneStillWaitingWhenTheHoursEndIsDropped) {
  const WorkingHours hours = Hours("", "09:00-12:00");
  // Due at 11:58 behind a hard reason that lasts past noon: dropped at the
  // first tick outside, and not shown when the reason ends at 12:05.
  bool held = true;
  const auto minutes = From(Mon, At(10, 59), 59) + From(Mon, At(11, 58), 5, 'h') + From(Mon, At(12, 3), 10);
  EXPECT_EQ(RunTicks(hours, minutes, 60, 5, 0, &held), (std::vector<Shown>{}));
  EXPECT_FALSE(held);
  // The same reason ending before noon: it comes.
  const auto shorter = From(Mon, At(10, 59), 59) + From(Mon, At(11, 58), 1, 'h') + From(Mon, At(11, 59), 5);
  EXPECT_EQ(RunTicks(hours, shorter, 60, 5), (std::vector<Shown>{{61, 61}}));
}

TEST(WorkingHoursTicks, ARangeOverMidnightAndADayOff) {
  const WorkingHours hours = Hours("Mon-Fri", "22:00-02:00");
  // Friday night into Saturday: 23:30 and 00:30 inside, 02:30 outside.
  EXPECT_EQ(RunTicks(hours, From(Fri, At(22, 30), 241), 60, 5), (std::vector<Shown>{{60, 60}, {120, 120}, {180, 180}}));
  // Sunday night into Monday: Sunday is a day off, so its night is too.
  EXPECT_EQ(RunTicks(hours, From(Sun, At(22, 30), 241), 60, 5), (std::vector<Shown>{}));
}

TEST(WorkingHoursTicks, AClockChangeBetweenTwoTicksAppliesAtOnce) {
  const WorkingHours hours = Hours("", "09:00-17:00");
  // Use from 15:30; before the 30th tick the clock is set an hour on (a
  // time zone change, daylight saving time): the 60th tick comes at 17:59,
  // outside, and its reminder is dropped.
  auto minutes = From(Mon, At(15, 30), 29) + From(Mon, At(17, 29), 31);
  EXPECT_EQ(RunTicks(hours, minutes, 60, 5), (std::vector<Shown>{}));
  // From 16:30, set an hour back: the 60th tick comes at 16:29, inside.
  minutes = From(Mon, At(16, 30), 29) + From(Mon, At(15, 59), 31);
  EXPECT_EQ(RunTicks(hours, minutes, 60, 5), (std::vector<Shown>{{60, 60}}));
  // A jump onto another day, into a day off.
  minutes = From(Fri, At(15, 30), 29) + From(Sat, At(16, 0), 31);
  EXPECT_EQ(RunTicks(Hours("Mon-Fri", ""), minutes, 60, 5), (std::vector<Shown>{}));
}

TEST(WorkingHoursTicks, RepeatsStopOutsideAndComeBackOnTheirMinutes) {
  // Shown at 60 (09:59), repeats every 25: 85 at 10:24 outside (10:10-10:30
  // off), 110 at 10:49 inside.
  const WorkingHours hours = Hours("", "09:00-10:10;10:30-12:00");
  EXPECT_EQ(RunTicks(hours, From(Mon, At(9, 0), 111), 60, 5, 25), (std::vector<Shown>{{60, 60}, {110, 110}}));
}

}  // namespace
