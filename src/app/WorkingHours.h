#pragma once
// The person's working hours: the days and the times of day when reminders
// may come ([Hours] Days and Times). Outside them no reminder comes and
// none waits, while use is still counted.
// No <windows.h>: built and tested natively.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace idlezarep {

// A moment as the local wall clock shows it.
struct LocalMoment {
  int weekday = 0;  // 0 Monday … 6 Sunday
  int minute = 0;   // of the day, 0 … 1439
};

// Days of the week as bits, bit 0 Monday … bit 6 Sunday.
inline constexpr std::uint8_t kEveryDay = 0x7F;

// [Hours] Days: English day abbreviations and ranges separated by ';', in
// any letter case, blanks around each dropped: "Mon-Fri", "Mon;Wed;Sat-Sun";
// a range wraps round the week ("Fri-Mon" is Friday to Monday). Empty text
// is every day. Text that cannot be read is passed over as a whole: every
// day, and `problem` says why.
struct DayList {
  std::uint8_t days = kEveryDay;
  std::string problem;  // empty when the text was read (or was empty)
};
DayList ReadDayList(std::string_view text);

// One range of the day in minutes. `end` up to 1440 (24:00). An end before
// the start passes midnight: the range belongs to the day it starts on and
// goes on into the next one.
struct TimeRange {
  int start = 0;
  int end = 0;
  bool operator==(const TimeRange&) const = default;
};

// [Hours] Times: ranges "HH:MM-HH:MM" separated by ';', 24-hour, blanks
// around each dropped: "09:00-12:00;13:30-18:00", "22:00-02:00". A start
// from 00:00 to 23:59, an end from 00:00 to 24:00, never the same as the
// start. Empty text is the whole day. Text that cannot be read is passed
// over as a whole: the whole day, and `problem` says why.
struct TimeList {
  std::vector<TimeRange> ranges;  // empty: the whole day
  std::string problem;
};
TimeList ReadTimeList(std::string_view text);

struct WorkingHours {
  DayList days;
  TimeList times;
};

// Whether reminders may come at `now`.
bool InsideWorkingHours(const WorkingHours& hours, const LocalMoment& now);
// Every day, the whole day: no clock needs reading.
inline bool Always(const WorkingHours& hours) {
  return (hours.days.days & kEveryDay) == kEveryDay && hours.times.ranges.empty();
}

// For the check: "Mon-Fri", "Mon; Wed; Sat-Sun", "every day"; "09:00-12:00;
// 13:30-18:00", "the whole day"; "Fri 14:05".
std::string DescribeDays(std::uint8_t days);
std::string DescribeTimes(const std::vector<TimeRange>& ranges);
std::string DescribeMoment(const LocalMoment& moment);

}  // namespace idlezarep
