#pragma once
// The program's settings: where each one lives, what it is without any
// source, and which source decides it. Each setting is asked, in order, of
// the machine's policy (HKLM\Software\Policies\IdleZarep), the user's policy
// (HKCU\Software\Policies\IdleZarep), LastCondition.ini and its default; the
// first that holds a value the setting takes decides. Read at start and
// again whenever the settings file changes.
// No <windows.h>: built and tested natively.
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace idlezarep {

// The registry key under HKLM and HKCU that holds the policy values.
inline constexpr std::string_view kPolicyKeyPath = "Software\\Policies\\IdleZarep";

struct IntSetting {
  std::string_view section;
  std::string_view key;
  std::int32_t fallback;  // without any source, or with none holding a value in range
  // The policy value's name (a REG_DWORD); empty for a setting without one.
  // NOLINTNEXTLINE(readability-redundant-member-init): lets a setting leave it out without a warning
  std::string_view policy = {};
  // The values taken from any source; the file takes every 32-bit number.
  std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
  std::int32_t highest = std::numeric_limits<std::int32_t>::max();
};

inline constexpr IntSetting kWorkTimeRemind{"ClockSet", "WorkTimeRemind", 60, "WorkTimeRemind"};
inline constexpr IntSetting kRestTimeRemind{"ClockSet", "RestTimeRemind", 5, "RestTimeRemind"};
// Whether a due reminder waits while Windows' Do not disturb or Focus is on
// (1) or not (0).
inline constexpr IntSetting kQuietDoNotDisturb{"Quiet", "DoNotDisturb", 1, "DoNotDisturb", 0, 1};
// Minutes of use after a reminder shown until it comes again, while no
// break ends the stretch (ReminderGate.h); 0: never again. Up to a day.
inline constexpr IntSetting kRepeatRemind{"ClockSet", "RepeatRemind", 0, "RepeatRemind", 0, 1440};

// A REG_DWORD cannot be negative: a policy takes the part of the range from
// 0 up.
constexpr std::uint32_t PolicyLowest(const IntSetting& setting) {
  return setting.lowest < 0 ? 0u : static_cast<std::uint32_t>(setting.lowest);
}
constexpr std::uint32_t PolicyHighest(const IntSetting& setting) {
  return setting.highest < 0 ? 0u : static_cast<std::uint32_t>(setting.highest);
}

// Settings read as text, each turned into its meaning by the unit that uses it.
struct TextSetting {
  std::string_view section;
  std::string_view key;
  // The policy value's name (a REG_SZ).
  // NOLINTNEXTLINE(readability-redundant-member-init): lets a setting leave it out without a warning
  std::string_view policy = {};
  // The words the setting takes, in any letter case; empty: any text.
  // NOLINTNEXTLINE(readability-redundant-member-init): the same
  std::span<const std::string_view> choices = {};
  // Words a person writes, in any encoding: the file's value is read by the
  // program's own decoder (ReadSettingsFileText, PublicFunc.h), not by the
  // profile service.
  bool personsWords = false;
};

inline constexpr std::string_view kPopupMonitorChoices[] = {"Primary", "Active"};

// Programs whose recordings never count as a call (CaptureSessionRule.h).
inline constexpr TextSetting kCallsIgnore{"Calls", "Ignore", "CallsIgnore"};
// The monitor the reminders open on (PopupPlacement.h).
inline constexpr TextSetting kPopupMonitor{"Popup", "Monitor", "PopupMonitor", kPopupMonitorChoices};
// The language of the reminders: none for the original Chinese, Auto or a
// language tag (LanguageTag.h).
inline constexpr TextSetting kPopupLanguage{"Popup", "Language", "PopupLanguage"};
// The days and times of day when reminders may come (WorkingHours.h).
inline constexpr TextSetting kHoursDays{"Hours", "Days", "HoursDays"};
inline constexpr TextSetting kHoursTimes{"Hours", "Times", "HoursTimes"};
// Programs that hold a due reminder while they own the window in front
// (QuietPrograms.h).
inline constexpr TextSetting kQuietPrograms{"Quiet", "Programs", "QuietPrograms"};

// The reminders' title in the person's own words (CustomTexts.h).
inline constexpr TextSetting kPopupTitle{"Popup", "Title", "PopupTitle", {}, true};

// A list of texts: every line of a section of the file, or a policy value
// of several texts (a REG_MULTI_SZ, or a REG_SZ of one). Read by the
// program's own decoder, as the person's words are.
struct ListSetting {
  std::string_view section;
  std::string_view policy;
};

// The reminder texts in the person's own words, taken in turn (CustomTexts.h).
inline constexpr ListSetting kTexts{"Texts", "Texts"};

// Every setting the program reads, for the check and the tests.
inline constexpr const IntSetting* kIntSettings[] = {&kWorkTimeRemind, &kRestTimeRemind, &kQuietDoNotDisturb,
                                                     &kRepeatRemind};
inline constexpr const TextSetting* kTextSettings[] = {&kCallsIgnore, &kPopupMonitor,  &kPopupLanguage, &kHoursDays,
                                                       &kHoursTimes,  &kQuietPrograms, &kPopupTitle};
inline constexpr const ListSetting* kListSettings[] = {&kTexts};

struct SettingValue {
  std::int32_t value = 0;
  bool fromFile = false;  // the text was a whole number; otherwise the value is the fallback
};

// The setting's text in the file (empty when it is missing) as the program
// takes it: StrToIntDef, with the setting's fallback.
SettingValue ConvertSetting(const IntSetting& setting, std::string_view text);

// Registry value types, as the registry numbers them.
inline constexpr std::uint32_t kRegSz = 1;
inline constexpr std::uint32_t kRegDword = 4;
inline constexpr std::uint32_t kRegMultiSz = 7;
// "REG_DWORD", "REG_QWORD", …; "type N" for a number without a name.
std::string RegistryTypeName(std::uint32_t type);

// One policy value as the registry holds it.
struct PolicyValue {
  bool present = false;
  std::uint32_t type = 0;    // the registry type
  std::uint32_t number = 0;  // a REG_DWORD of four bytes
  bool numberReadable = false;
  std::string text;                // a REG_SZ, in UTF-8, up to its first NUL
  std::vector<std::string> texts;  // a REG_MULTI_SZ's texts, in UTF-8, in order
};

// What each source holds for one setting.
struct SettingSources {
  PolicyValue machine;
  PolicyValue user;
  std::string fileText;  // empty when the file, its section or the key is missing
};

// What each source holds for a list.
struct ListSources {
  PolicyValue machine;
  PolicyValue user;
  // The section's values in the file's order; none without the section.
  std::optional<std::vector<std::string>> file;
};

// In the order they are asked.
enum class SettingSource { MachinePolicy, UserPolicy, File, Default };
// "policy for the machine", "policy for the user", "the file", "the default".
const char* SourceName(SettingSource source);

// What decided a setting, for the check tool and the tests.
struct Decision {
  SettingSource source = SettingSource::Default;
  // The deciding source's value as found: a policy's type and value, or
  // the file's text (also for the default, which the file's text led to).
  std::string raw;
  // Why sources asked before it did not decide, for those holding a value:
  // "policy for the machine ignored: REG_SZ \"x\" is not a REG_DWORD".
  std::vector<std::string> passedOver;
};

struct IntDecision : Decision {
  std::int32_t value = 0;
};
struct TextDecision : Decision {
  std::string value;
};
struct ListDecision : Decision {
  std::vector<std::string> value;
};

IntDecision DecideSetting(const IntSetting& setting, const SettingSources& sources);
TextDecision DecideSetting(const TextSetting& setting, const SettingSources& sources);
// A policy value of either kind decides, even an empty one (an office may
// want the program's own words whatever the file says); the file decides
// when its section holds a text that is not blank.
ListDecision DecideSetting(const ListSetting& setting, const ListSources& sources);

// The value as the check prints it, with its source and what was passed
// over: `60 (the default: no value in the file)`, `30 (policy for the user)`.
std::string DescribeDecision(std::string_view value, const Decision& decision);

}  // namespace idlezarep
