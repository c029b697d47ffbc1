#pragma once
// How the check prints: one line per fact, "label: answer  [API: raw]", in
// UTF-8 wherever the output goes, and as Unicode text in a console window.
#include <string>
#include <string_view>

namespace check {

// One line; written out at once, so a watch shows each event as it happens.
void WriteLine(std::string_view text);

// A fact: what the program would take from it, and the API that answered
// with its raw value.
void Fact(std::string_view label, std::string_view answer, std::string_view api, std::string_view raw);

// An event of the watch: "hh:mm:ss  what happened  [API: raw]", local time.
void Event(std::string_view what, std::string_view api, std::string_view raw);

// printf into a string.
std::string Format(const char* format, ...) __attribute__((format(__MINGW_PRINTF_FORMAT, 1, 2)));

// The text for an API that this Windows lacks.
inline constexpr char kNotAvailable[] = "not available on this Windows";

}  // namespace check
