// The program's state on request: as the check tool gets it in an answer,
// and as the person reads it, in a few languages and every state.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "ProgramStatus.h"
#include "Requests.h"
#include "UseMonitor.h"

namespace {

using idlezarep::Language;
using idlezarep::ProgramState;
using idlezarep::ReminderState;
using idlezarep::StatusWords;
using idlezarep::WallClockTime;

TEST(StatusState, WhatIsAnsweredIsReadBack) {
  const struct {
    ProgramState sent;
    ProgramState read;
  } cases[] = {
      {{ReminderState::Coming, 0, 60}, {ReminderState::Coming, 0, 60}},
      {{ReminderState::Coming, 59, 1}, {ReminderState::Coming, 59, 1}},
      {{ReminderState::Coming, 125, 35}, {ReminderState::Coming, 125, 35}},
      {{ReminderState::Paused, 42, 0}, {ReminderState::Paused, 42, 0}},
      {{ReminderState::OutsideHours, 7, 0}, {ReminderState::OutsideHours, 7, 0}},
      {{ReminderState::Off, 3000, 0}, {ReminderState::Off, 3000, 0}},
      // Only a coming reminder has a wait; a wait of none is at least a minute.
      {{ReminderState::Paused, 5, 30}, {ReminderState::Paused, 5, 0}},
      {{ReminderState::Coming, 5, 0}, {ReminderState::Coming, 5, 1}},
      // Counts beyond eleven days are capped, never wrapped into the other fields.
      {{ReminderState::Coming, 20000, 100000},
       {ReminderState::Coming, idlezarep::kLongestCount, idlezarep::kLongestCount}},
      {{ReminderState::Off, -4, 0}, {ReminderState::Off, 0, 0}},
  };
  for (const auto& c : cases) {
    const std::int32_t answer = idlezarep::StatusStateAnswer(c.sent);
    EXPECT_GT(answer, idlezarep::kTaken) << "an answer no refusal or plain taking can be";
    const auto read = idlezarep::ReadStatusStateAnswer(answer);
    EXPECT_EQ(read, std::optional<ProgramState>(c.read)) << answer;
  }
}

TEST(StatusState, AnswersThatAreNoStateReadAsNone) {
  const std::int64_t coming0 = 0x40000000;             // Coming without a wait
  const std::int64_t pausedWithWait = 0x50000000 | 5;  // Paused with a wait
  for (const std::int64_t answer :
       {std::int64_t{idlezarep::kRefused}, std::int64_t{idlezarep::kTaken}, std::int64_t{2}, std::int64_t{0x3FFFFFFF},
        coming0, pausedWithWait, std::int64_t{0x80000000}, std::int64_t{-1}, std::int64_t{0x140000001}})
    EXPECT_FALSE(idlezarep::ReadStatusStateAnswer(answer).has_value()) << answer;
}

// Words as a language's table gives them (src/texts/strings): the
// program's own Chinese ones, and three others that show the phrase's
// plural rules and placement.
const StatusWords kEnglish{"{duration} at the computer nonstop. Next reminder after {next} more of use.",
                           "{duration} at the computer nonstop. Reminders paused until {time}.",
                           "{duration} at the computer nonstop. Reminders paused until {time} tomorrow.",
                           "{duration} at the computer nonstop. Outside your working hours: no reminders.",
                           "{duration} at the computer nonstop. Reminders are off (WorkTimeRemind=0).",
                           "IdleZarep is not running."};
const StatusWords kGerman{
    "Seit {duration} am Computer, ohne Pause. Die nächste Erinnerung kommt nach {next} weiterer Nutzung.",
    "Seit {duration} am Computer, ohne Pause. Erinnerungen pausiert bis {time} Uhr.",
    "Seit {duration} am Computer, ohne Pause. Erinnerungen pausiert bis morgen, {time} Uhr.",
    "Seit {duration} am Computer, ohne Pause. Außerhalb Ihrer Arbeitszeit kommen keine Erinnerungen.",
    "Seit {duration} am Computer, ohne Pause. Erinnerungen sind ausgeschaltet (WorkTimeRemind=0).",
    "IdleZarep läuft nicht."};
const StatusWords kRussian{"{duration} за компьютером без перерыва. До следующего напоминания: {next} работы.",
                           "{duration} за компьютером без перерыва. Напоминания приостановлены до {time}.",
                           "{duration} за компьютером без перерыва. Напоминания приостановлены до завтра, {time}.",
                           "{duration} за компьютером без перерыва. Сейчас нерабочее время: напоминаний нет.",
                           "{duration} за компьютером без перерыва. Напоминания выключены (WorkTimeRemind=0).",
                           "IdleZarep не запущен."};

TEST(StatusText, SaysTheStateInTheLanguageGiven) {
  const WallClockTime noEnd{};
  const StatusWords& zh = idlezarep::kChineseStatusWords;
  const struct {
    Language language = Language::ZhHans;
    const StatusWords* words = nullptr;
    ProgramState state;
    WallClockTime end;
    const char* text = "";
  } cases[] = {
      {Language::ZhHans,
       &zh,
       {ReminderState::Coming, 95, 25},
       noEnd,
       "你已经连续使用电脑1小时35分钟，再使用25分钟会提醒你休息。"},
      {Language::ZhHans,
       &zh,
       {ReminderState::Coming, 0, 60},
       noEnd,
       "你已经连续使用电脑0小时，再使用1小时会提醒你休息。"},
      {Language::ZhHans,
       &zh,
       {ReminderState::Coming, 10, 90},
       noEnd,
       "你已经连续使用电脑0小时10分钟，再使用1小时30分钟会提醒你休息。"},
      {Language::ZhHans,
       &zh,
       {ReminderState::Paused, 30, 0},
       {9, 5, false},
       "你已经连续使用电脑0小时30分钟。提醒已暂停，09:05 恢复。"},
      {Language::ZhHans,
       &zh,
       {ReminderState::Paused, 30, 0},
       {0, 40, true},
       "你已经连续使用电脑0小时30分钟。提醒已暂停，明天 00:40 恢复。"},
      {Language::ZhHans,
       &zh,
       {ReminderState::OutsideHours, 61, 0},
       noEnd,
       "你已经连续使用电脑1小时1分钟。现在不在工作时间内，不会提醒。"},
      {Language::ZhHans,
       &zh,
       {ReminderState::Off, 120, 0},
       noEnd,
       "你已经连续使用电脑2小时。提醒已关闭（WorkTimeRemind=0）。"},
      {Language::En,
       &kEnglish,
       {ReminderState::Coming, 1, 59},
       noEnd,
       "1 minute at the computer nonstop. Next reminder after 59 minutes more of use."},
      {Language::En,
       &kEnglish,
       {ReminderState::Coming, 0, 61},
       noEnd,
       "0 minutes at the computer nonstop. Next reminder after 1 hour 1 minute more of use."},
      {Language::En,
       &kEnglish,
       {ReminderState::Paused, 120, 0},
       {23, 59, true},
       "2 hours at the computer nonstop. Reminders paused until 23:59 tomorrow."},
      {Language::De,
       &kGerman,
       {ReminderState::OutsideHours, 62, 0},
       noEnd,
       "Seit 1 Stunde und 2 Minuten am Computer, ohne Pause. Außerhalb Ihrer Arbeitszeit kommen keine Erinnerungen."},
      {Language::De,
       &kGerman,
       {ReminderState::Paused, 1, 0},
       {14, 0, false},
       "Seit 1 Minute am Computer, ohne Pause. Erinnerungen pausiert bis 14:00 Uhr."},
      {Language::Ru,
       &kRussian,
       {ReminderState::Coming, 22, 5},
       noEnd,
       "22 минуты за компьютером без перерыва. До следующего напоминания: 5 минут работы."},
      {Language::Ru,
       &kRussian,
       {ReminderState::Paused, 2, 0},
       {8, 0, true},
       "2 минуты за компьютером без перерыва. Напоминания приостановлены до завтра, 08:00."},
      {Language::Ru,
       &kRussian,
       {ReminderState::Off, 21, 0},
       noEnd,
       "21 минута за компьютером без перерыва. Напоминания выключены (WorkTimeRemind=0)."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(idlezarep::StatusText(c.language, *c.words, c.state, c.end), c.text) << static_cast<int>(c.language);
}

}  // namespace
