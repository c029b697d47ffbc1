// The working hours: any [Hours] Days and Times are read or passed over as
// a whole, what is read describes itself in words that read back the same,
// and any moment is judged inside or outside without fault.
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "WorkingHours.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input(data, size);
  idlezarep::LocalMoment now;
  now.weekday = input.Byte() % 7;
  now.minute = static_cast<int>(input.U32() % 1440);
  const std::string daysText = input.Text();
  const std::string timesText = input.Rest();
  idlezarep::WorkingHours hours{idlezarep::ReadDayList(daysText), idlezarep::ReadTimeList(timesText)};
  if (!hours.days.problem.empty() && hours.days.days != idlezarep::kEveryDay) std::abort();
  if (!hours.times.problem.empty() && !hours.times.ranges.empty()) std::abort();
  for (const idlezarep::TimeRange& range : hours.times.ranges)
    if (range.start < 0 || range.start > 1439 || range.end < 0 || range.end > 1440 || range.start == range.end)
      std::abort();
  if (hours.days.problem.empty() && hours.days.days != 0 && hours.days.days != idlezarep::kEveryDay &&
      idlezarep::ReadDayList(idlezarep::DescribeDays(hours.days.days)).days != hours.days.days)
    std::abort();
  if (hours.times.problem.empty() && !hours.times.ranges.empty() &&
      idlezarep::ReadTimeList(idlezarep::DescribeTimes(hours.times.ranges)).ranges != hours.times.ranges)
    std::abort();
  (void)idlezarep::InsideWorkingHours(hours, now);
  (void)idlezarep::DescribeMoment(now);
  return 0;
}
