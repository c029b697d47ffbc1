#pragma once
// This session's state as the session service answers when asked
// (WTSQuerySessionInformationW with WTSSessionInfoEx, Windows 7 and later):
// whether it is locked and whether it is connected. The program asks at
// start, since the change notifications tell changes only; the check tool
// shows the same answer.
#include <windows.h>
#include <wtsapi32.h>

#include <optional>

#include "SessionPresence.h"

namespace idlezarep {

// The entries asked, looked up in wtsapi32 and ntdll (whose RtlGetVersion
// tells Windows 7 apart whatever the manifest claims). A seam: tests stand
// in each answer.
struct SessionService {
  BOOL(WINAPI* query)(HANDLE server, DWORD session, int infoClass, LPWSTR* buffer, DWORD* bytes) = nullptr;
  void(WINAPI* release)(PVOID memory) = nullptr;
  LONG(WINAPI* version)(OSVERSIONINFOEXW* info) = nullptr;
};
SessionService SystemSessionService();
// Puts `service` in place of the system's for AskSessionState(); an empty
// value brings the system's back.
void SetSessionServiceHook(std::optional<SessionService> service);

// WTSSessionInfoEx and its answer, as the Windows SDK declares them;
// MinGW-w64's wtsapi32.h does not have them.
inline constexpr int kWtsSessionInfoEx = 25;
struct WtsInfoExLevel1 {
  ULONG SessionId;
  WTS_CONNECTSTATE_CLASS SessionState;
  LONG SessionFlags;
  WCHAR WinStationName[33];
  WCHAR UserName[21];
  WCHAR DomainName[18];
  LARGE_INTEGER LogonTime, ConnectTime, DisconnectTime, LastInputTime, CurrentTime;
  DWORD IncomingBytes, OutgoingBytes, IncomingFrames, OutgoingFrames, IncomingCompressedBytes, OutgoingCompressedBytes;
};
struct WtsInfoEx {
  DWORD Level;
  WtsInfoExLevel1 Level1;
};

struct SessionStateAnswer {
  enum class Outcome {
    Missing,    // no such function in this Windows
    Failed,     // the function failed: `error`
    Malformed,  // an answer too short or of another level: `bytes`, `level`
    Answered,
  };
  Outcome outcome = Outcome::Missing;
  DWORD error = 0;
  DWORD bytes = 0, level = 0;
  ULONG sessionId = 0;
  WTS_CONNECTSTATE_CLASS connectState = WTSActive;
  LONG flags = 0;
  bool windows7 = false;  // the lock flag's values are swapped
  SessionLock lock = SessionLock::Unknown;

  // Nobody's screen shows the session (another user switched in on the
  // console, or the remote connection dropped).
  bool Disconnected() const { return outcome == Outcome::Answered && connectState == WTSDisconnected; }
};

SessionStateAnswer AskSessionState(const SessionService& service);
// Through the system's entries, or the ones a test put in place.
SessionStateAnswer AskSessionState();

}  // namespace idlezarep
