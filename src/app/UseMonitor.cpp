#include "UseMonitor.h"

#include <limits>

namespace idlezarep {

const char* const kReminderTitle = "健康提示";

bool CountMinute(UseCounters& counters, bool activity, std::int32_t workMinutes, std::int32_t restMinutes) {
  if (activity) {
    ++counters.UseMinutes;
    counters.IdleMinutes = 0;
  } else if (counters.IdleMinutes < std::numeric_limits<std::int32_t>::max()) {
    ++counters.IdleMinutes;  // saturates: a long sleep can bring it near the top
  }
  // Made at every tick, also right after input set the idle count to 0.
  if (counters.IdleMinutes >= restMinutes) counters.UseMinutes = 0;
  if (workMinutes == 0) return false;
  // The remainder first, then the idle count: a multiple reached at an idle tick is no reminder.
  return counters.UseMinutes % workMinutes == 0 && counters.IdleMinutes == 0;
}

TickOutcome CountTick(UseCounters& counters, std::int32_t suspendedMinutes, bool activity, std::int32_t workMinutes,
                      std::int32_t restMinutes) {
  TickOutcome outcome;
  if (suspendedMinutes > 0) {
    // As many ticks without input, counted at once: the idle count only
    // grows, so the stretch ends exactly when it reaches the rest minutes.
    // Idle ticks never make a reminder due. A very long sleep saturates.
    const std::int32_t room = std::numeric_limits<std::int32_t>::max() - counters.IdleMinutes;
    counters.IdleMinutes += suspendedMinutes < room ? suspendedMinutes : room;
    if (counters.IdleMinutes >= restMinutes) {
      counters.UseMinutes = 0;
      outcome.stretchEnded = true;
    }
  }
  outcome.due = CountMinute(counters, activity, workMinutes, restMinutes);
  if (counters.IdleMinutes >= restMinutes) outcome.stretchEnded = true;
  outcome.useMinutes = counters.UseMinutes;
  return outcome;
}

ReminderStep DecideReminder(bool due, bool held, bool stretchGoing, bool input, BusyReason reason) {
  return DecideReminder(due, false, held, stretchGoing, input, reason);
}

ReminderStep DecideReminder(bool due, bool repeatDue, bool held, bool stretchGoing, bool input, BusyReason reason) {
  const bool waiting = due || repeatDue || (held && stretchGoing);
  if (!waiting) return held ? ReminderStep::Drop : ReminderStep::Nothing;
  // An idle tick has nobody in front of the screen (it may be locked).
  if (!input) return ReminderStep::Hold;
  switch (reason) {
    case BusyReason::None:
      return ReminderStep::Show;
    case BusyReason::Soft:
      return due && held ? ReminderStep::Show : ReminderStep::Hold;
    case BusyReason::Hard:
      break;
  }
  return ReminderStep::Hold;
}

std::int32_t MinutesToNextReminder(std::int32_t useMinutes, std::int32_t workMinutes, std::int32_t restMinutes,
                                   std::int32_t lastShown, std::int32_t repeatMinutes) {
  if (workMinutes == 0) return -1;
  // Every tick with input ends the stretch it counts, and is due.
  if (restMinutes <= 0) return 1;
  const std::int64_t use = useMinutes < 0 ? 0 : useMinutes;
  const std::int64_t work = workMinutes < 0 ? -std::int64_t{workMinutes} : workMinutes;
  std::int64_t next = work - use % work;
  if (lastShown >= 0 && repeatMinutes > 0 && use >= lastShown) {
    const std::int64_t repeat = repeatMinutes - (use - lastShown) % repeatMinutes;
    if (repeat < next) next = repeat;
  }
  return next > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                         : static_cast<std::int32_t>(next);
}

std::string ReminderText(std::int32_t useMinutes) {
  std::string text = "你已经连续使用电脑";
  text += std::to_string(useMinutes / 60);
  text += "小时";
  if (useMinutes % 60 > 0) {
    text += std::to_string(useMinutes % 60);
    text += "分钟";
  }
  text += "，要注意休息活动一下，有利于颈椎和腰椎健康。";
  return text;
}

}  // namespace idlezarep
