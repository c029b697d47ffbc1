#include "SuspendedTime.h"

#include <limits>

namespace idlezarep {

namespace {
constexpr std::int64_t kMinuteMs = 60000;
}

std::int64_t SuspendedTime::Suspended(ClockReading reading) {
  return static_cast<std::int64_t>(reading.sinceStartMs - reading.awakeMs);
}

void SuspendedTime::Start(ClockReading now) { counted_ = Suspended(now); }

std::int32_t SuspendedTime::TakeMinutes(ClockReading now) {
  // The two clocks tick at different resolutions (one clock tick, 10 to 16
  // ms), so their difference jitters a little either way: a difference
  // that went back is no suspension, and nothing is taken from the carry.
  const std::int64_t fresh = Suspended(now) - counted_;
  if (fresh < kMinuteMs) return 0;
  const std::int64_t minutes = fresh / kMinuteMs;
  counted_ += minutes * kMinuteMs;
  constexpr std::int64_t kMost = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(minutes < kMost ? minutes : kMost);
}

std::int64_t SuspendedTime::CarryMs(ClockReading now) const {
  const std::int64_t carry = Suspended(now) - counted_;
  return carry > 0 ? carry : 0;  // jitter back carries nothing, as above
}

void SuspendedTime::Settle(ClockReading now, std::int64_t keepMs) {
  const std::int64_t keep = keepMs > 0 ? keepMs : 0;
  if (CarryMs(now) > keep) counted_ = Suspended(now) - keep;
}

}  // namespace idlezarep
