#include "ReminderPause.h"

#include <cstdio>

#include "Requests.h"

namespace idlezarep {

const char* const kResumeConfirmation = "提醒已恢复";

bool ReminderPause::Start(std::uint64_t nowMs, std::uint32_t minutes) {
  if (minutes < kShortestPause || minutes > kLongestPause) return false;
  endMs_ = nowMs + std::uint64_t{minutes} * 60000;
  return true;
}

std::optional<std::uint64_t> ReminderPause::RemainingMs(std::uint64_t nowMs) const {
  if (!endMs_ || nowMs >= *endMs_) return std::nullopt;
  return *endMs_ - nowMs;
}

std::string PauseConfirmation(int hour, int minute, bool nextDay) {
  char clock[16];
  std::snprintf(clock, sizeof clock, "%02d:%02d", hour, minute);
  return std::string("提醒已暂停，") + (nextDay ? "明天 " : "") + clock + " 恢复";
}

}  // namespace idlezarep
