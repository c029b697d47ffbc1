#include "texts/ProgramTexts.h"

#include <windows.h>

#include "UseMonitor.h"
#include "requests/ReminderPause.h"
#include "texts/BuiltInTexts.h"
#include "texts/LanguageTag.h"
#include "texts/TextIds.h"
#include "ui/Text.h"

namespace idlezarep {
namespace {

// A string table holds its strings in blocks of 16, each string its length
// in UTF-16 units and then its units; block n holds ids 16 × (n − 1) on.
std::wstring TableString(std::uint16_t languageId, int id) {
  const HMODULE module = ::GetModuleHandleW(nullptr);
  const HRSRC found = ::FindResourceExW(module, MAKEINTRESOURCEW(6) /* RT_STRING */,
                                        MAKEINTRESOURCEW(static_cast<WORD>(id / 16 + 1)), languageId);
  if (!found) return {};
  const HGLOBAL loaded = ::LoadResource(module, found);
  const auto* units = loaded ? static_cast<const wchar_t*>(::LockResource(loaded)) : nullptr;
  if (!units) return {};
  const DWORD size = ::SizeofResource(module, found) / sizeof(wchar_t);
  DWORD at = 0;
  for (int i = 0; i < id % 16; ++i) {
    if (at >= size) return {};
    at += 1 + static_cast<DWORD>(units[at]);
  }
  if (at >= size || at + 1 + units[at] > size) return {};
  return {units + at + 1, units[at]};
}

}  // namespace

std::string ProgramText(Language language, int id) {
  std::wstring text = TableString(LanguageResourceId(language), id);
  if (text.empty() && language != Language::ZhHans) text = TableString(LanguageResourceId(Language::ZhHans), id);
  return ui::Narrow(text);
}

std::string ReminderTitleIn(Language language) {
  const std::string title = ProgramText(language, IDS_TITLE);
  return title.empty() ? std::string(kReminderTitle) : title;
}

std::string ReminderTextIn(Language language, std::int32_t useMinutes) {
  const std::string reminder = ProgramText(language, IDS_REMINDER);
  return reminder.empty() ? ReminderText(useMinutes) : ComposeReminder(reminder, language, useMinutes);
}

std::string PauseConfirmationIn(Language language, int hour, int minute, bool nextDay) {
  const std::string text = ProgramText(language, nextDay ? IDS_PAUSED_TOMORROW : IDS_PAUSED);
  return text.empty() ? PauseConfirmation(hour, minute, nextDay) : FillIn(text, "time", ClockTime(hour, minute));
}

StatusWords StatusWordsIn(Language language) {
  const auto text = [language](int id, const std::string& builtIn) {
    std::string found = ProgramText(language, id);
    return found.empty() ? builtIn : found;
  };
  const StatusWords& zh = kChineseStatusWords;
  return {text(IDS_STATUS_COMING, zh.coming),
          text(IDS_STATUS_PAUSED, zh.paused),
          text(IDS_STATUS_PAUSED_TOMORROW, zh.pausedTomorrow),
          text(IDS_STATUS_OUTSIDE_HOURS, zh.outsideHours),
          text(IDS_STATUS_OFF, zh.off),
          text(IDS_STATUS_NOT_RUNNING, zh.notRunning)};
}

std::string ResumeConfirmationIn(Language language) {
  const std::string text = ProgramText(language, IDS_RESUMED);
  return text.empty() ? std::string(kResumeConfirmation) : text;
}

}  // namespace idlezarep
