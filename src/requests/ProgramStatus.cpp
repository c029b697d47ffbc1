#include "ProgramStatus.h"

#include "texts/BuiltInTexts.h"

namespace idlezarep {

const StatusWords kChineseStatusWords{
    "你已经连续使用电脑{duration}，再使用{next}会提醒你休息。",
    "你已经连续使用电脑{duration}。提醒已暂停，{time} 恢复。",
    "你已经连续使用电脑{duration}。提醒已暂停，明天 {time} 恢复。",
    "你已经连续使用电脑{duration}。现在不在工作时间内，不会提醒。",
    "你已经连续使用电脑{duration}。提醒已关闭（WorkTimeRemind=0）。",
    "IdleZarep 没有在运行。",
};

namespace {

constexpr std::int32_t kMarker = 0x40000000;
constexpr int kStateShift = 28;
constexpr int kUseShift = 14;

std::int32_t Capped(std::int32_t count) {
  if (count < 0) return 0;
  return count > kLongestCount ? kLongestCount : count;
}

// The minutes until the next reminder. The original words always name the
// hours ("0小时30分钟"), which reads well for the time at the computer but
// not for a wait of half an hour: under an hour, the minutes alone.
std::string WaitPhrase(Language language, std::int32_t minutes) {
  if (language == Language::ZhHans && minutes < 60) return std::to_string(minutes < 0 ? 0 : minutes) + "分钟";
  return DurationPhrase(language, minutes);
}

}  // namespace

std::int32_t StatusStateAnswer(const ProgramState& state) {
  // A reminder that comes comes after at least one more minute.
  const std::int32_t next =
      state.reminders == ReminderState::Coming ? (state.minutesToNext < 1 ? 1 : Capped(state.minutesToNext)) : 0;
  return kMarker | static_cast<std::int32_t>(state.reminders) << kStateShift | Capped(state.useMinutes) << kUseShift |
         next;
}

std::optional<ProgramState> ReadStatusStateAnswer(std::int64_t answer) {
  if (answer < kMarker || answer > 0x7FFFFFFF) return std::nullopt;
  const auto bits = static_cast<std::uint32_t>(answer);
  const std::uint32_t kind = bits >> kStateShift & 3;
  ProgramState state;
  state.reminders = static_cast<ReminderState>(kind);
  state.useMinutes = static_cast<std::int32_t>(bits >> kUseShift & kLongestCount);
  state.minutesToNext = static_cast<std::int32_t>(bits & kLongestCount);
  // A state other than Coming carries no wait, and Coming one of at least a minute.
  if ((state.reminders == ReminderState::Coming) != (state.minutesToNext > 0)) return std::nullopt;
  return state;
}

std::string StatusText(Language language, const StatusWords& words, const ProgramState& state,
                       const WallClockTime& pauseEnd) {
  const std::string* text = &words.coming;
  switch (state.reminders) {
    case ReminderState::Coming:
      break;
    case ReminderState::Paused:
      text = pauseEnd.nextDay ? &words.pausedTomorrow : &words.paused;
      break;
    case ReminderState::OutsideHours:
      text = &words.outsideHours;
      break;
    case ReminderState::Off:
      text = &words.off;
      break;
  }
  std::string filled = FillIn(*text, "duration", DurationPhrase(language, state.useMinutes));
  filled = FillIn(filled, "next", WaitPhrase(language, state.minutesToNext));
  return FillIn(filled, "time", ClockTime(pauseEnd.hour, pauseEnd.minute));
}

}  // namespace idlezarep
