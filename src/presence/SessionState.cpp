#include "SessionState.h"

#include <cstring>

#include "ui/SystemLibrary.h"

namespace idlezarep {

namespace {

std::optional<SessionService>& Hook() {
  static std::optional<SessionService> hook;
  return hook;
}

bool IsWindows7(const SessionService& service) {
  OSVERSIONINFOEXW info{};
  info.dwOSVersionInfoSize = sizeof info;
  if (!service.version || service.version(&info) != 0) return false;
  return info.dwMajorVersion == 6 && info.dwMinorVersion == 1;
}

}  // namespace

SessionService SystemSessionService() {
  static const HMODULE wts = ui::LoadSystemLibrary(L"wtsapi32.dll");
  static const HMODULE nt = ui::LoadSystemLibrary(L"ntdll.dll");
  static const SessionService found{ui::SystemProc<decltype(SessionService::query)>(wts, "WTSQuerySessionInformationW"),
                                    ui::SystemProc<decltype(SessionService::release)>(wts, "WTSFreeMemory"),
                                    ui::SystemProc<decltype(SessionService::version)>(nt, "RtlGetVersion")};
  return found;
}

void SetSessionServiceHook(std::optional<SessionService> service) { Hook() = service; }

SessionStateAnswer AskSessionState() {
  if (const std::optional<SessionService>& hook = Hook()) return AskSessionState(*hook);
  return AskSessionState(SystemSessionService());
}

SessionStateAnswer AskSessionState(const SessionService& service) {
  using Outcome = SessionStateAnswer::Outcome;
  SessionStateAnswer answer;
  if (!service.query || !service.release) return answer;
  LPWSTR buffer = nullptr;
  if (!service.query(WTS_CURRENT_SERVER_HANDLE, WTS_CURRENT_SESSION, kWtsSessionInfoEx, &buffer, &answer.bytes)) {
    answer.outcome = Outcome::Failed;
    answer.error = ::GetLastError();
    return answer;
  }
  WtsInfoEx info{};
  if (buffer && answer.bytes >= sizeof info) std::memcpy(&info, buffer, sizeof info);
  if (buffer) service.release(buffer);
  answer.level = info.Level;
  if (!buffer || answer.bytes < sizeof info || info.Level != 1) {
    answer.outcome = Outcome::Malformed;
    return answer;
  }
  answer.outcome = Outcome::Answered;
  answer.sessionId = info.Level1.SessionId;
  answer.connectState = info.Level1.SessionState;
  answer.flags = info.Level1.SessionFlags;
  answer.windows7 = IsWindows7(service);
  answer.lock = SessionLockFromFlags(answer.flags, answer.windows7);
  return answer;
}

}  // namespace idlezarep
