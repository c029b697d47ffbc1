#include "UseMonitor.h"

namespace idlezarep {

const char* const kReminderTitle = "健康提示";

bool CountMinute(UseCounters& counters, bool activity, std::int32_t workMinutes, std::int32_t restMinutes) {
  if (activity) {
    ++counters.UseMinutes;
    counters.IdleMinutes = 0;
  } else {
    ++counters.IdleMinutes;
  }
  // Made at every tick, also right after input set the idle count to 0.
  if (counters.IdleMinutes >= restMinutes) counters.UseMinutes = 0;
  if (workMinutes == 0) return false;
  // The remainder first, then the idle count: a multiple reached at an idle tick is no reminder.
  return counters.UseMinutes % workMinutes == 0 && counters.IdleMinutes == 0;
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
