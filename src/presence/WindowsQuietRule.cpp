#include "WindowsQuietRule.h"

namespace idlezarep {

QuietAnswer QuietHoursAnswer(std::int32_t status, std::uint32_t size, std::uint32_t profile) {
  // STATUS_SUCCESS only: a warning or informational status says that the
  // data is not what it normally is.
  if (status != 0 || size != sizeof(std::uint32_t)) return QuietAnswer::Unknown;
  switch (static_cast<QuietHoursProfile>(profile)) {
    case QuietHoursProfile::Off:
      return QuietAnswer::NotQuiet;
    case QuietHoursProfile::PriorityOnly:
    case QuietHoursProfile::AlarmsOnly:
      return QuietAnswer::Quiet;
  }
  return QuietAnswer::Unknown;  // a profile this program does not know
}

BusyReason WindowsQuietReason(bool follow, const std::function<QuietAnswer()>& doNotDisturb,
                              const std::function<QuietAnswer()>& focusSession) {
  if (!follow) return BusyReason::None;
  for (const auto* source : {&doNotDisturb, &focusSession})
    if (*source && (*source)() == QuietAnswer::Quiet) return BusyReason::Soft;
  return BusyReason::None;
}

}  // namespace idlezarep
