#include "LastInput.h"

namespace idlezarep {

std::uint32_t LastInputAge(const ClockReading& now) {
  return static_cast<std::uint32_t>(now.sinceStartMs) - now.lastInputMs;  // modular: holds across the wrap
}

bool InputSince(const ClockReading& previous, const ClockReading& now) {
  if (!previous.lastInputKnown || !now.lastInputKnown) return false;
  if (now.lastInputMs == previous.lastInputMs) return false;
  const std::uint64_t span = now.sinceStartMs - previous.sinceStartMs;
  return LastInputAge(now) < span;
}

}  // namespace idlezarep
