#include "Output.h"

#include <windows.h>

#include <cstdarg>
#include <cstdio>

#include "ui/Text.h"

namespace check {

void WriteLine(std::string_view text) {
  HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  // A console shows Unicode only through the wide call; a file or a pipe
  // gets UTF-8, which any editor or bug tracker reads.
  if (out != INVALID_HANDLE_VALUE && ::GetConsoleMode(out, &mode)) {
    const std::wstring wide = ui::Widen(text) + L"\r\n";
    DWORD written = 0;
    ::WriteConsoleW(out, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    return;
  }
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

namespace {

void WriteWithSource(std::string line, std::string_view api, std::string_view raw) {
  if (!api.empty()) line.append("  [").append(api).append(": ").append(raw).append("]");
  WriteLine(line);
}

}  // namespace

void Fact(std::string_view label, std::string_view answer, std::string_view api, std::string_view raw) {
  WriteWithSource(std::string(label).append(": ").append(answer), api, raw);
}

void Event(std::string_view what, std::string_view api, std::string_view raw) {
  SYSTEMTIME time{};
  ::GetLocalTime(&time);
  WriteWithSource(Format("%02u:%02u:%02u  ", time.wHour, time.wMinute, time.wSecond).append(what), api, raw);
}

std::string Format(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  va_list again;
  va_copy(again, arguments);
  const int length = std::vsnprintf(nullptr, 0, format, arguments);
  va_end(arguments);
  std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
  if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, again);
  va_end(again);
  return text;
}

}  // namespace check
