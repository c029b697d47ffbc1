#pragma once
// Filling in the program's own texts, whatever their language: the
// duration of use and the clock time a pause ends. No <windows.h>.
#include <cstdint>
#include <string>
#include <string_view>

#include "texts/Language.h"

namespace idlezarep {

// `text` with every "{name}" replaced by `value`.
std::string FillIn(std::string_view text, std::string_view name, std::string_view value);
// A clock time as HH:MM, with two digits each.
std::string ClockTime(int hour, int minute);

// A reminder text from its table's template: {duration} becomes the phrase
// for `useMinutes` in `language`.
std::string ComposeReminder(std::string_view reminderTemplate, Language language, std::int32_t useMinutes);

}  // namespace idlezarep
