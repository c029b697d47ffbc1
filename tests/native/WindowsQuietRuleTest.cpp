// Windows' own Do not disturb and Focus: what the shell's quiet-hours state
// says, how the two sources make a reason, and what that reason does to the
// reminders of a day.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ReminderGate.h"
#include "UseMonitor.h"
#include "WindowsQuietRule.h"

namespace {

using idlezarep::BusyReason;
using idlezarep::QuietAnswer;

TEST(QuietHoursAnswer, OnlyASuccessfulFourByteKnownProfileIsTrusted) {
  constexpr std::int32_t kSuccess = 0;
  constexpr auto kBufferTooSmall = static_cast<std::int32_t>(0xC0000023u);
  constexpr auto kNameNotFound = static_cast<std::int32_t>(0xC0000034u);
  constexpr auto kBufferOverflow = static_cast<std::int32_t>(0x80000005u);  // a warning
  constexpr std::int32_t kPending = 0x00000103;                             // a success code, but not STATUS_SUCCESS
  const struct {
    const char* what;
    std::int32_t status;
    std::uint32_t size, profile;
    QuietAnswer answer;
  } cases[] = {
      {"off", kSuccess, 4, 0, QuietAnswer::NotQuiet},
      {"priority only", kSuccess, 4, 1, QuietAnswer::Quiet},
      {"alarms only", kSuccess, 4, 2, QuietAnswer::Quiet},
      {"the next profile, unknown to us", kSuccess, 4, 3, QuietAnswer::Unknown},
      {"all bits set", kSuccess, 4, 0xFFFFFFFFu, QuietAnswer::Unknown},
      {"a profile number in the high bytes", kSuccess, 4, 0x00010000u, QuietAnswer::Unknown},
      {"never published: no data", kSuccess, 0, 0, QuietAnswer::Unknown},
      {"one byte", kSuccess, 1, 1, QuietAnswer::Unknown},
      {"eight bytes", kSuccess, 8, 1, QuietAnswer::Unknown},
      {"more than the buffer", kBufferTooSmall, 32, 1, QuietAnswer::Unknown},
      {"no such state on this Windows", kNameNotFound, 4, 1, QuietAnswer::Unknown},
      {"a warning with data", kBufferOverflow, 4, 1, QuietAnswer::Unknown},
      {"an informational status with data", kPending, 4, 0, QuietAnswer::Unknown},
  };
  for (const auto& c : cases) EXPECT_EQ(idlezarep::QuietHoursAnswer(c.status, c.size, c.profile), c.answer) << c.what;
}

TEST(WindowsQuietReason, EitherSourceSayingQuietIsASoftReasonAndUnknownNeverHolds) {
  using enum QuietAnswer;
  const struct {
    bool follow;
    QuietAnswer doNotDisturb, focusSession;
    BusyReason reason;
  } cases[] = {
      {true, Quiet, Quiet, BusyReason::Soft},      {true, Quiet, NotQuiet, BusyReason::Soft},
      {true, NotQuiet, Quiet, BusyReason::Soft},   {true, Unknown, Quiet, BusyReason::Soft},
      {true, Quiet, Unknown, BusyReason::Soft},    {true, NotQuiet, NotQuiet, BusyReason::None},
      {true, Unknown, NotQuiet, BusyReason::None}, {true, Unknown, Unknown, BusyReason::None},
      {false, Quiet, Quiet, BusyReason::None},     {false, Quiet, Unknown, BusyReason::None},
  };
  for (const auto& c : cases) {
    int asked = 0;
    const auto source = [&asked](QuietAnswer answer) {
      return [&asked, answer] {
        ++asked;
        return answer;
      };
    };
    EXPECT_EQ(idlezarep::WindowsQuietReason(c.follow, source(c.doNotDisturb), source(c.focusSession)), c.reason)
        << c.follow << static_cast<int>(c.doNotDisturb) << static_cast<int>(c.focusSession);
    // Turned off, nothing is asked; the Focus session only when the shell's
    // state does not already say quiet.
    const int expected = !c.follow ? 0 : c.doNotDisturb == Quiet ? 1 : 2;
    EXPECT_EQ(asked, expected) << c.follow << static_cast<int>(c.doNotDisturb) << static_cast<int>(c.focusSession);
  }
  // A source this Windows lacks altogether.
  EXPECT_EQ(idlezarep::WindowsQuietReason(true, {}, {}), BusyReason::None);
  EXPECT_EQ(idlezarep::WindowsQuietReason(true, {}, [] { return Quiet; }), BusyReason::Soft);
}

// A run of ticks, each with input, through the counting and the gate as the
// main form drives them, with the other checks giving `others` (a letter a
// tick: '.' none, 's' soft, 'h' hard; the firmer reason wins, as in the
// presence checks) and Windows' quiet giving `quiet` ('q' Do not disturb on,
// 'f' a Focus session, '.' neither, 'u' both unknown). The minutes at which
// a reminder comes.
std::vector<int> ShownAt(const std::string& others, const std::string& quiet, bool follow) {
  idlezarep::UseCounters counters;
  idlezarep::ReminderGate gate;
  std::vector<int> shown;
  for (std::size_t i = 0; i < quiet.size(); ++i) {
    const auto outcome = idlezarep::CountTick(counters, 0, true, 2, 5);
    const auto answer = [&](char source) {
      return [&, source] {
        return quiet[i] == 'u' ? QuietAnswer::Unknown : quiet[i] == source ? QuietAnswer::Quiet : QuietAnswer::NotQuiet;
      };
    };
    const auto whyBusy = [&] {
      if (others[i] == 'h') return BusyReason::Hard;
      if (others[i] == 's') return BusyReason::Soft;
      return idlezarep::WindowsQuietReason(follow, answer('q'), answer('f'));
    };
    if (gate.ShowNow(outcome, true, true, whyBusy)) shown.push_back(static_cast<int>(i + 1));
  }
  return shown;
}

TEST(WindowsQuietReason, OverADayEveryOtherReminderStillComes) {
  const struct {
    const char* what;
    std::string others, quiet;
    bool follow;
    std::vector<int> shown;
  } cases[] = {
      {"Do not disturb on all day: every second reminder", "........", "qqqqqqqq", true, {4, 8}},
      {"a Focus session all day: the same", "........", "ffffffff", true, {4, 8}},
      {"turned off in the settings: every reminder", "........", "qqqqqqqq", false, {2, 4, 6, 8}},
      {"both sources unknown: every reminder", "........", "uuuuuuuu", true, {2, 4, 6, 8}},
      {"quiet ends: the held one comes at once", "......", "qq....", true, {3, 4, 6}},
      // The game holds what falls due as long as it lasts; after it, the
      // next one due comes over the quiet, as the second in a row.
      {"a game over Do not disturb", "hhhhh...", "qqqqqqqq", true, {6}},
      {"a window covering its monitor and Do not disturb: still every second", "ssssssss", "qqqqqqqq", true, {4, 8}},
  };
  for (const auto& c : cases) EXPECT_EQ(ShownAt(c.others, c.quiet, c.follow), c.shown) << c.what;
}

}  // namespace
