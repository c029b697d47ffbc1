#include <gtest/gtest.h>

#include <string>
#include <vector>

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
      {60, "你已经连续使用电脑1小时" + kTail},
      {90, "你已经连续使用电脑1小时30分钟" + kTail},
      {30, "你已经连续使用电脑0小时30分钟" + kTail},
      {125, "你已经连续使用电脑2小时5分钟" + kTail},
      {0, "你已经连续使用电脑0小时" + kTail},
      {1, "你已经连续使用电脑0小时1分钟" + kTail},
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
    if (CountMinute(counters, activity[i] == '1', work, rest)) due.push_back({static_cast<int>(i + 1), counters.UseMinutes});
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
