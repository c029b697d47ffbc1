// A pause asked for from outside: the start's arguments, the requests as the
// main form reads them, and the pause against the minute tick.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "ReminderGate.h"
#include "ReminderPause.h"
#include "Requests.h"
#include "UseMonitor.h"

namespace {

using idlezarep::ReadCommandLine;
using idlezarep::ReminderPause;
using idlezarep::Request;
using idlezarep::RequestKind;
using idlezarep::StartCommand;

TEST(ReadCommandLine, ReadsThePauseTheResumeAndTheStatusAndNothingElse) {
  const struct {
    std::vector<std::string> arguments;
    StartCommand::Kind kind;
    RequestKind request;
    std::uint32_t minutes;
  } cases[] = {
      {{}, StartCommand::Run, RequestKind::Stop, 0},
      {{"--pause", "60"}, StartCommand::Hand, RequestKind::Pause, 60},
      {{"--pause", "1"}, StartCommand::Hand, RequestKind::Pause, 1},
      {{"--pause", "1440"}, StartCommand::Hand, RequestKind::Pause, 1440},
      {{"--pause", "0060"}, StartCommand::Hand, RequestKind::Pause, 60},
      {{"--resume"}, StartCommand::Hand, RequestKind::Resume, 0},
      {{"--status"}, StartCommand::Hand, RequestKind::Status, 0},
      {{"--restarted"}, StartCommand::Run, RequestKind::Stop, 0},
      {{"--restarted", "--pause", "5"}, StartCommand::Bad, RequestKind::Stop, 0},
      {{"--pause", "5", "--restarted"}, StartCommand::Bad, RequestKind::Stop, 0},
      {{"--status", "now"}, StartCommand::Bad, RequestKind::Stop, 0},
      {{"--STATUS"}, StartCommand::Bad, RequestKind::Stop, 0},
      {{"--status", "--pause", "5"}, StartCommand::Bad, RequestKind::Stop, 0},
      {{"--pause"}, StartCommand::Bad, RequestKind::Stop, 0},
      {{"--pause", ""}, StartCommand::Bad, RequestKind::Stop, 0},
      {{"--pause", "0"}, StartCommand::Bad, RequestKind::Stop, 0},
      {{"--pause", "1441"}, StartCommand::Bad, RequestKind::Stop, 0},
      {{"--pause", "abc"}, StartCommand::Bad, RequestKind::Stop, 0},
      {{"--pause", "12abc"}, StartCommand::Bad, RequestKind::Stop, 0},
      {{"--pause", " 5"}, StartCommand::Bad, RequestKind::Stop, 0},
      {{"--pause", "5 "}, StartCommand::Bad, RequestKind::Stop, 0},
      {{"--pause", "+5"}, StartCommand::Bad, RequestKind::Stop, 0},
      {{"--pause", "-5"}, StartCommand::Bad, RequestKind::Stop, 0},
      {{"--pause", "4294967356"}, StartCommand::Bad, RequestKind::Stop, 0},  // 2^32 + 60
      {{"--pause", "99999999999999999999999"}, StartCommand::Bad, RequestKind::Stop, 0},
      {{"--pause", "60", "60"}, StartCommand::Bad, RequestKind::Stop, 0},
      {{"--pause=60"}, StartCommand::Bad, RequestKind::Stop, 0},
      {{"--resume", "now"}, StartCommand::Bad, RequestKind::Stop, 0},
      {{"--PAUSE", "60"}, StartCommand::Bad, RequestKind::Stop, 0},
      {{"/pause", "60"}, StartCommand::Bad, RequestKind::Stop, 0},
      {{"--stop"}, StartCommand::Bad, RequestKind::Stop, 0},
      {{"60"}, StartCommand::Bad, RequestKind::Stop, 0},
      {{""}, StartCommand::Bad, RequestKind::Stop, 0},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const auto& a : c.arguments) shown += "[" + a + "]";
    const StartCommand command = ReadCommandLine(c.arguments);
    EXPECT_EQ(command.kind, c.kind) << shown;
    if (command.kind != StartCommand::Hand) continue;
    EXPECT_EQ(command.request.kind, c.request) << shown;
    EXPECT_EQ(command.request.minutes, c.minutes) << shown;
  }
}

TEST(Requests, WhatIsWrittenIsReadBack) {
  for (const Request request :
       {Request{RequestKind::Stop}, Request{RequestKind::Pause, 1}, Request{RequestKind::Pause, 1440},
        Request{RequestKind::Resume}, Request{RequestKind::PauseState}, Request{RequestKind::Status},
        Request{RequestKind::StatusState}}) {
    const idlezarep::RequestData data = idlezarep::WriteRequest(request);
    const auto read = idlezarep::ReadRequest(data.kind, data.size, data.size ? &data.minutes : nullptr);
    if (!read) {
      ADD_FAILURE() << "not read back: " << static_cast<int>(request.kind);
      continue;
    }
    EXPECT_EQ(read->kind, request.kind);
    EXPECT_EQ(read->minutes, request.minutes);
  }
}

// Whatever another program sends: only a request exactly as written is read.
TEST(Requests, ReadsNothingMalformed) {
  std::uint32_t sixty = 60, zero = 0, tooLong = 1441, huge = 0xFFFFFFFF;
  unsigned char unaligned[8] = {};
  std::memcpy(unaligned + 1, &sixty, sizeof sixty);
  const struct {
    const char* what;
    std::uint64_t kind;
    std::uint32_t size;
    const void* data;
    bool read;
  } cases[] = {
      {"a pause", idlezarep::kPauseRequest, 4, &sixty, true},
      {"a pause from an unaligned buffer", idlezarep::kPauseRequest, 4, unaligned + 1, true},
      {"a pause of 0 minutes", idlezarep::kPauseRequest, 4, &zero, false},
      {"a pause of 1441 minutes", idlezarep::kPauseRequest, 4, &tooLong, false},
      {"a pause of 2^32 - 1 minutes", idlezarep::kPauseRequest, 4, &huge, false},
      {"a pause without data", idlezarep::kPauseRequest, 0, nullptr, false},
      {"a pause with a size but no buffer", idlezarep::kPauseRequest, 4, nullptr, false},
      {"a pause of 2 bytes", idlezarep::kPauseRequest, 2, &sixty, false},
      {"a pause of 8 bytes", idlezarep::kPauseRequest, 8, unaligned, false},
      {"a pause of 4 GB", idlezarep::kPauseRequest, 0xFFFFFFFF, &sixty, false},
      {"a resume", idlezarep::kResumeRequest, 0, nullptr, true},
      {"a resume with data", idlezarep::kResumeRequest, 4, &sixty, false},
      {"a stop", idlezarep::kStopRequest, 0, nullptr, true},
      {"a stop with data", idlezarep::kStopRequest, 1, &sixty, false},
      {"a pause state question", idlezarep::kPauseStateRequest, 0, nullptr, true},
      {"a pause state question with data", idlezarep::kPauseStateRequest, 4, &sixty, false},
      {"a status request", idlezarep::kStatusRequest, 0, nullptr, true},
      {"a status request with data", idlezarep::kStatusRequest, 4, &sixty, false},
      {"a status question", idlezarep::kStatusStateRequest, 0, nullptr, true},
      {"a status question with data", idlezarep::kStatusStateRequest, 1, &sixty, false},
      {"kind 0", 0, 0, nullptr, false},
      {"kind 2 alone", 2, 4, &sixty, false},
      {"the next kind", idlezarep::kStatusStateRequest + 1, 0, nullptr, false},
      {"a pause's kind in the high half", std::uint64_t{idlezarep::kPauseRequest} << 32, 4, &sixty, false},
      {"a pause's kind with a high bit", std::uint64_t{idlezarep::kPauseRequest} | (1ull << 40), 4, &sixty, false},
  };
  for (const auto& c : cases) EXPECT_EQ(idlezarep::ReadRequest(c.kind, c.size, c.data).has_value(), c.read) << c.what;
}

TEST(Requests, PauseStateAnswers) {
  using idlezarep::PauseStateAnswer;
  using idlezarep::ReadPauseStateAnswer;
  const struct {
    std::optional<std::uint64_t> remainingMs;
    std::uint32_t seconds = 0;
  } cases[] = {
      {std::nullopt, 0}, {0, 0}, {1, 1}, {999, 1}, {1000, 1}, {1001, 2}, {3600000, 3600}, {86400000, 86400},
      {86400001, 86400},  // never more than a day
  };
  for (const auto& c : cases) {
    const std::int32_t answer = PauseStateAnswer(c.remainingMs);
    EXPECT_EQ(ReadPauseStateAnswer(answer), c.seconds) << (c.remainingMs ? *c.remainingMs : -1);
  }
  EXPECT_EQ(PauseStateAnswer(std::nullopt), idlezarep::kTaken);
  // A window that does not know the question, or a nonsense answer.
  for (std::int64_t answer :
       {std::int64_t{0}, std::int64_t{-1}, std::int64_t{2}, std::int64_t{2 + 86401}, std::int64_t{1} << 40})
    EXPECT_FALSE(ReadPauseStateAnswer(answer).has_value()) << answer;
}

TEST(ReminderPause, HoldsUntilItsEndOnTheStartUpClock) {
  ReminderPause pause;
  EXPECT_FALSE(pause.Holds(0));
  EXPECT_FALSE(pause.RemainingMs(0));
  EXPECT_FALSE(pause.Start(1000, 0));
  EXPECT_FALSE(pause.Start(1000, 1441));
  EXPECT_FALSE(pause.Holds(1000)) << "a refused pause holds nothing";
  ASSERT_TRUE(pause.Start(1000, 2));
  EXPECT_TRUE(pause.Holds(1000));
  EXPECT_EQ(pause.RemainingMs(1000), 120000u);
  EXPECT_TRUE(pause.Holds(120999));
  EXPECT_EQ(pause.RemainingMs(120999), 1u);
  EXPECT_FALSE(pause.Holds(121000)) << "it ends at its end";
  EXPECT_FALSE(pause.RemainingMs(121000));
  EXPECT_FALSE(pause.Holds(~std::uint64_t{0}));
  ASSERT_TRUE(pause.Start(200000, 1440));
  EXPECT_EQ(pause.RemainingMs(200000), 86400000u);
  pause.Resume();
  EXPECT_FALSE(pause.Holds(200001));
  EXPECT_TRUE(pause.Reachable(true, 200001));
  EXPECT_FALSE(pause.Reachable(false, 200001));
}

TEST(ReminderPause, Confirmations) {
  EXPECT_EQ(idlezarep::PauseConfirmation(14, 30, false), "提醒已暂停，14:30 恢复");
  EXPECT_EQ(idlezarep::PauseConfirmation(0, 5, true), "提醒已暂停，明天 00:05 恢复");
  EXPECT_STREQ(idlezarep::kResumeConfirmation, "提醒已恢复");
}

// Ticks a minute apart as the main form runs them, with requests coming
// between them: the ticks at which a reminder comes, and its use minutes.
struct PauseEvent {
  double atMinute;      // from the start; a tick i comes at minute i
  std::uint32_t pause;  // minutes; 0 for a resume
};
struct Shown {
  int tick;
  std::int32_t useMinutes;
  bool operator==(const Shown&) const = default;
};
void PrintTo(const Shown& shown, std::ostream* out) {
  *out << "tick " << shown.tick << " (" << shown.useMinutes << " min)";
}
std::vector<Shown> ShownWithPauses(const std::string& input, const std::vector<PauseEvent>& events, std::int32_t work,
                                   int* asked = nullptr) {
  idlezarep::UseCounters counters;
  idlezarep::ReminderGate gate;
  ReminderPause pause;
  std::vector<Shown> shown;
  std::size_t next = 0;
  for (std::size_t i = 0; i < input.size(); ++i) {
    const int tick = static_cast<int>(i + 1);
    for (; next < events.size() && events[next].atMinute <= tick; ++next) {
      const auto at = static_cast<std::uint64_t>(events[next].atMinute * 60000);
      if (events[next].pause) pause.Start(at, events[next].pause);
      else pause.Resume();
    }
    const std::uint64_t now = static_cast<std::uint64_t>(tick) * 60000;
    const bool in = input[i] == '1';
    const auto outcome = idlezarep::CountTick(counters, 0, in, work, 5);
    const auto free = [asked] {
      if (asked) ++*asked;
      return idlezarep::BusyReason::None;
    };
    if (gate.ShowNow(outcome, in, pause.Reachable(true, now), free)) shown.push_back({tick, counters.UseMinutes});
  }
  return shown;
}

TEST(ReminderPause, AgainstTheTick) {
  const struct {
    const char* what;
    std::string input;
    std::vector<PauseEvent> events;
    std::vector<Shown> shown;
  } cases[] = {
      {"no pause", "11111111", {}, {{4, 4}, {8, 8}}},
      {"due during the pause: it comes at the first tick after, with the use so far",
       "11111111",
       {{0.5, 4}},
       {{5, 5}, {8, 8}}},
      {"the pause ends between two ticks, the first after has no input: it waits for input",
       "111101111",
       {{0.5, 4}},
       {{6, 5}, {9, 8}}},
      {"a pause that ends at a tick's very moment no longer holds that tick", "1111", {{0, 4}}, {{4, 4}}},
      {"a break during the pause drops the held one", "11110000011", {{0.5, 10}}, {}},
      {"...and the new stretch reminds as usual", "1111000001111", {{0.5, 10}}, {{13, 4}}},
      {"a shorter pause replaces a longer one", "11111111", {{0.5, 10}, {2.5, 1}}, {{4, 4}, {8, 8}}},
      {"a longer pause replaces a shorter one: several held come as one",
       "11111111111",
       {{0.2, 1}, {0.8, 10}},
       {{11, 11}}},
      {"a resume ends it at once", "11111111", {{0.5, 60}, {5.5, 0}}, {{6, 6}, {8, 8}}},
      {"a resume with no pause changes nothing", "11111111", {{2.5, 0}}, {{4, 4}, {8, 8}}},
      {"nothing due during the pause: nothing comes at its end", "1111111", {{4.5, 2}}, {{4, 4}}},
      {"a day's pause holds a day", std::string(1445, '1'), {{0.5, 1440}}, {{1441, 1441}, {1444, 1444}}},
  };
  for (const auto& c : cases) EXPECT_EQ(ShownWithPauses(c.input, c.events, 4), c.shown) << c.what;
}

// While a pause holds, the system is not asked whether the person is busy:
// nothing could be shown whatever it answered.
TEST(ReminderPause, TheSystemIsNotAskedDuringThePause) {
  int asked = 0;
  ShownWithPauses("111111111111", {{0.5, 10}}, 4, &asked);
  EXPECT_EQ(asked, 2) << "once at tick 11 for the held one, once at 12 for the next due";
}

}  // namespace
