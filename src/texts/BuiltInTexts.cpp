#include "texts/BuiltInTexts.h"

namespace idlezarep {

std::string FillIn(std::string_view text, std::string_view name, std::string_view value) {
  const std::string placeholder = "{" + std::string(name) + "}";
  std::string result;
  for (std::size_t at = 0;;) {
    const std::size_t found = text.find(placeholder, at);
    if (found == std::string_view::npos) {
      result += text.substr(at);
      return result;
    }
    result += text.substr(at, found - at);
    result += value;
    at = found + placeholder.size();
  }
}

// Not snprintf: that would bring MinGW's whole printf into the program.
std::string ClockTime(int hour, int minute) {
  const auto two = [](int n) {
    return std::string{static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)};
  };
  return two(hour) + ":" + two(minute);
}

std::string ComposeReminder(std::string_view reminderTemplate, Language language, std::int32_t useMinutes) {
  return FillIn(reminderTemplate, "duration", DurationPhrase(language, useMinutes));
}

}  // namespace idlezarep
