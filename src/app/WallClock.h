#pragma once
// The local wall-clock time some seconds from now, for telling a person
// when a pause ends (the pause itself runs on the start-up clock).
#include <cstdint>

namespace idlezarep {

struct WallClockTime {
  int hour = 0;
  int minute = 0;
  bool nextDay = false;  // a later date than today's
};

WallClockTime LocalTimeAfter(std::uint64_t seconds);

}  // namespace idlezarep
