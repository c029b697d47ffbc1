#pragma once
// The program's settings in LastCondition.ini: where each one lives, what it
// is without the file, and how its text becomes a number. Read once at start.
// No <windows.h>: built and tested natively.
#include <cstdint>
#include <string_view>

namespace idlezarep {

struct IntSetting {
  std::string_view section;
  std::string_view key;
  std::int32_t fallback;  // without the file, the key, or a whole number
};

inline constexpr IntSetting kWorkTimeRemind{"ClockSet", "WorkTimeRemind", 60};
inline constexpr IntSetting kRestTimeRemind{"ClockSet", "RestTimeRemind", 5};
inline constexpr IntSetting kQuietDoNotDisturb{"Quiet", "DoNotDisturb", 1};

// Settings read as text, each by the unit that uses it.
struct TextSetting {
  std::string_view section;
  std::string_view key;
};
// Programs whose recordings never count as a call (CaptureSessionRule.h).
inline constexpr TextSetting kCallsIgnore{"Calls", "Ignore"};
// The monitor the reminders open on (PopupPlacement.h).
inline constexpr TextSetting kPopupMonitor{"Popup", "Monitor"};

struct SettingValue {
  std::int32_t value = 0;
  bool fromFile = false;  // the text was a whole number; otherwise the value is the fallback
};

// The setting's text in the file (empty when it is missing) as the program
// takes it: StrToIntDef, with the setting's fallback.
SettingValue ConvertSetting(const IntSetting& setting, std::string_view text);

}  // namespace idlezarep
