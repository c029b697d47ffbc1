#include "QuietFacts.h"

#include "Output.h"
#include "WindowsQuiet.h"

namespace check {

namespace {

using idlezarep::QuietAnswer;

const char* ProfileName(std::uint32_t profile) {
  switch (profile) {
    case 0:
      return "off";
    case 1:
      return "priority only";
    case 2:
      return "alarms only";
    default:
      return "a profile this program does not know";
  }
}

std::string Hex(long value) { return Format("0x%08lX", static_cast<unsigned long>(value)); }

}  // namespace

QuietAnswers AskWindowsQuiet() {
  QuietAnswers answers;
  answers.doNotDisturb = idlezarep::ReadQuietHours();
  answers.focusSession = idlezarep::ReadFocusSession();
  // The program's own rule over these same answers.
  answers.holds = idlezarep::WindowsQuietReason(
                      idlezarep::FollowsWindowsQuiet(), [&] { return answers.doNotDisturb.answer; },
                      [&] { return answers.focusSession.answer; }) != idlezarep::BusyReason::None;
  return answers;
}

SourceLine DoNotDisturbLine(const idlezarep::QuietHoursReading& reading) {
  const std::string api = "NtQueryWnfStateData";
  if (!reading.available) return {kNotAvailable, api, "missing"};
  std::string raw =
      Format("WNF_SHEL_QUIETHOURS_ACTIVE_PROFILE_CHANGED: status %s, %lu byte%s", Hex(reading.status).c_str(),
             static_cast<unsigned long>(reading.size), reading.size == 1 ? "" : "s");
  if (reading.size == sizeof reading.profile) raw += Format(", %lu", static_cast<unsigned long>(reading.profile));
  switch (reading.answer) {
    case QuietAnswer::Quiet:
      return {Format("on (%s)", ProfileName(reading.profile)), api, raw};
    case QuietAnswer::NotQuiet:
      return {"off", api, raw};
    case QuietAnswer::Unknown:
      break;
  }
  return {"unknown: not a known 4-byte profile, so it holds nothing", api, raw};
}

SourceLine FocusSessionLine(const idlezarep::FocusSessionReading& reading) {
  const std::string api = "Windows.UI.Shell.FocusSessionManager";
  const std::string failure = !reading.failed ? std::string()
                              : reading.result == idlezarep::kEntryMissing
                                  ? Format("combase: %s missing", reading.failed)
                                  : Format("%s failed, %s", reading.failed, Hex(reading.result).c_str());
  if (!reading.available) return {kNotAvailable, api, failure};
  std::string raw = Format("IsSupported %d", reading.supported ? 1 : 0);
  if (reading.supported && !reading.failed) raw += Format(", IsFocusActive %d", reading.active ? 1 : 0);
  if (reading.failed) raw += ", " + failure;
  switch (reading.answer) {
    case QuietAnswer::Quiet:
      return {"on (a Focus session runs)", api, raw};
    case QuietAnswer::NotQuiet:
      return {"off", api, raw};
    case QuietAnswer::Unknown:
      break;
  }
  return {reading.supported || reading.failed ? "unknown: the question failed, so it holds nothing"
                                              : "unknown: not supported on this device, so it holds nothing",
          api, raw};
}

SourceLine QuietLine(const QuietAnswers& answers) {
  const auto on = [](QuietAnswer answer) { return answer == QuietAnswer::Quiet; };
  std::string quiet;
  if (on(answers.doNotDisturb.answer)) quiet = "Do not disturb";
  if (on(answers.focusSession.answer)) quiet += std::string(quiet.empty() ? "" : ", ") + "Focus session";
  const std::string raw =
      Format("setting Quiet/DoNotDisturb %s; on: %s", idlezarep::FollowsWindowsQuiet() ? "followed" : "0, ignored",
             quiet.empty() ? "none" : quiet.c_str());
  const char* answer = answers.holds                       ? "yes: a reminder waits, at most until the next one is due"
                       : !idlezarep::FollowsWindowsQuiet() ? "ignored ([Quiet] DoNotDisturb is 0)"
                                                           : "no";
  return {answer, "Do not disturb and Focus session", raw};
}

void ReportWindowsQuiet() {
  const QuietAnswers answers = AskWindowsQuiet();
  for (const auto& [label, line] : {std::pair{"Do not disturb", DoNotDisturbLine(answers.doNotDisturb)},
                                    std::pair{"Focus session", FocusSessionLine(answers.focusSession)},
                                    std::pair{"Windows asks for quiet", QuietLine(answers)}})
    Fact(label, line.answer, line.api, line.raw);
}

}  // namespace check
