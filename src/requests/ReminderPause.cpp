#include "ReminderPause.h"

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

namespace {

// Two digits, as a clock shows them. Not snprintf: that would bring
// MinGW's whole printf into a program that has no other use for it.
std::string TwoDigits(int n) { return {static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)}; }

}  // namespace

std::string PauseConfirmation(int hour, int minute, bool nextDay) {
  return std::string("提醒已暂停，") + (nextDay ? "明天 " : "") + TwoDigits(hour) + ":" + TwoDigits(minute) + " 恢复";
}

}  // namespace idlezarep
