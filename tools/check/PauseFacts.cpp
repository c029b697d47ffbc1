#include "PauseFacts.h"

#include <windows.h>

#include <string>

#include "Output.h"
#include "ProgramFacts.h"
#include "RequestSender.h"
#include "WallClock.h"
#include "common/PublicFunc.h"

namespace check {

namespace {

constexpr char kLabel[] = "Reminders paused";
constexpr char kApi[] = "WM_COPYDATA";
// A pause whose end moved more than this between two looks is a new one.
constexpr std::uint64_t kEndSlackMs = 3000;

struct PauseAnswer {
  bool copy = false;                     // a copy's main form is on this desktop
  bool known = false;                    // it answered the question
  std::optional<std::uint32_t> seconds;  // left; 0: not paused
  std::string raw;
};

// The copy asked is the one run from the IdleZarep.exe beside the check.
std::wstring ProgramBesideCheck() { return idlezarep::ExecutableFolderW() + L"IdleZarep.exe"; }

PauseAnswer AskPause() {
  const idlezarep::HandedRequest handed =
      idlezarep::HandRequest({idlezarep::RequestKind::PauseState}, ProgramBesideCheck());
  PauseAnswer answer;
  switch (handed.outcome) {
    case idlezarep::HandedRequest::NoCopy:
      answer.raw = "no window of class TFmIdleZarep";
      return answer;
    case idlezarep::HandedRequest::NoAnswer:
      answer.copy = true;
      answer.raw = Format("no answer, error %lu", handed.error);
      return answer;
    case idlezarep::HandedRequest::Answered:
      break;
  }
  answer.copy = true;
  answer.raw = Format("answer %lld", static_cast<long long>(handed.answer));
  answer.seconds = idlezarep::ReadPauseStateAnswer(handed.answer);
  answer.known = answer.seconds.has_value();
  return answer;
}

std::string Until(std::uint32_t seconds) {
  const idlezarep::WallClockTime end = idlezarep::LocalTimeAfter(seconds);
  return Format("until %s%02d:%02d (%s left)", end.nextDay ? "tomorrow " : "", end.hour, end.minute,
                Duration(std::uint64_t{seconds} * 1000).c_str());
}

}  // namespace

void ReportPause() {
  const PauseAnswer answer = AskPause();
  std::string text;
  if (answer.known) text = answer.seconds.value_or(0) == 0 ? "no" : "yes, " + Until(answer.seconds.value_or(0));
  else if (!answer.copy) text = "no copy running";
  else text = "unknown: the running copy did not answer (it may run with higher rights)";
  Fact(kLabel, text, kApi, answer.raw);
}

void PauseWatch::Start() {
  const PauseAnswer answer = AskPause();
  if (answer.known && answer.seconds.value_or(0) > 0)
    endMs_ = ::GetTickCount64() + std::uint64_t{answer.seconds.value_or(0)} * 1000;
  Fact(kLabel, endMs_ ? "yes, " + Until(answer.seconds.value_or(0)) : "no", kApi, answer.raw);
}

void PauseWatch::Look() {
  const PauseAnswer answer = AskPause();
  const bool paused = answer.known && answer.seconds.value_or(0) > 0;
  if (!paused) {
    if (endMs_) Event(answer.known ? "pause ended: reminders again" : "pause over: no copy answers", kApi, answer.raw);
    endMs_.reset();
    return;
  }
  const std::uint64_t end = ::GetTickCount64() + std::uint64_t{answer.seconds.value_or(0)} * 1000;
  const std::uint64_t before = endMs_.value_or(0);
  const bool moved = endMs_ && (end > before + kEndSlackMs || end + kEndSlackMs < before);
  if (!endMs_ || moved)
    Event((endMs_ ? "pause replaced: reminders held " : "pause started: reminders held ") +
              Until(answer.seconds.value_or(0)),
          kApi, answer.raw);
  endMs_ = end;
}

}  // namespace check
