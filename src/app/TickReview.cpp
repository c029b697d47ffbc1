#include "TickReview.h"

#include <algorithm>
#include <limits>

#include "LastInput.h"

namespace idlezarep {

namespace {
constexpr std::uint64_t kMinuteMs = 60000;
}

void TickReview::Start(const ClockReading& now) {
  previous_ = now;
  suspended_.Start(now);
}

void TickReview::HooksStarted(const ClockReading& now) {
  previous_.lastInputMs = now.lastInputMs;
  previous_.lastInputKnown = now.lastInputKnown;
}

std::int32_t TickReview::GapMinutes(const ClockReading& previous, const ClockReading& now) {
  if (now.sinceStartMs <= previous.sinceStartMs) return 0;
  const std::uint64_t minutes = (now.sinceStartMs - previous.sinceStartMs) / kMinuteMs;
  if (minutes <= 1) return 0;  // the tick's own minute
  constexpr std::uint64_t kMost = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::min(minutes - 1, kMost));
}

void TickReview::DisplayChanged(DisplayState state, std::uint64_t sinceStartMs) {
  display_.Change(state, sinceStartMs);
}

std::int32_t TickReview::DisplayOffMinutes(std::uint64_t offMs, bool tickHasInput) {
  std::uint64_t minutes = offMs / kMinuteMs;
  if (!tickHasInput && minutes > 0) --minutes;  // the tick's own idle minute
  constexpr std::uint64_t kMost = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::min(minutes, kMost));
}

TickFindings TickReview::Take(const ClockReading& now, const HooksHeard& heard) {
  TickFindings found;
  const bool inputKnown = previous_.lastInputKnown && now.lastInputKnown;
  const bool input = InputSince(previous_, now);
  const std::int64_t carriedBefore = suspended_.CarryMs(previous_);
  const std::int32_t asleep = suspended_.TakeMinutes(now);
  const std::int32_t unseen = inputKnown && !input ? GapMinutes(previous_, now) : 0;
  const std::int32_t dark =
      DisplayOffMinutes(display_.TakeOffMs(now.sinceStartMs), input || heard.mouse || heard.keyboard);
  found.idleMinutes = std::max({asleep, unseen, dark});
  // Minutes that another signal counted, as many as the sleep's or more,
  // cover the sleep too: its part-minute may have been inside them, and
  // must not come back at a later tick. What goes on being carried is at
  // most what was carried before and the part of this tick's interval that
  // its minutes (the idle ones and the tick's own) left out.
  const std::int32_t other = std::max(unseen, dark);
  if (other > 0 && other >= asleep) {
    const std::int64_t interval = now.sinceStartMs > previous_.sinceStartMs
                                      ? static_cast<std::int64_t>(now.sinceStartMs - previous_.sinceStartMs)
                                      : 0;
    const std::int64_t counted = (std::int64_t{found.idleMinutes} + 1) * static_cast<std::int64_t>(kMinuteMs);
    suspended_.Settle(now, carriedBefore + interval - counted);
  }
  if (heard.watched) {
    if (heard.mouse || heard.keyboard) {
      restarts_.Heard();
    } else if (input) {
      found.missedInput = true;
      found.restartHooks = LastInputAge(now) >= kNotificationSlackMs && restarts_.Missed();
    }
  }
  previous_ = now;
  return found;
}

}  // namespace idlezarep
