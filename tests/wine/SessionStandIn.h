#pragma once
// A session service that answers what the test sets: the state that
// WTSQuerySessionInformationW gives for WTSSessionInfoEx, and the version
// that RtlGetVersion gives.
#include <windows.h>
#include <wtsapi32.h>

#include "SessionState.h"

namespace wintest {

struct SessionAnswer {
  bool succeeds = true;
  DWORD error = 0;  // when it fails
  DWORD level = 1;
  DWORD bytes = sizeof(idlezarep::WtsInfoEx);
  WTS_CONNECTSTATE_CLASS state = WTSActive;
  LONG flags = 1;            // WTS_SESSIONSTATE_UNLOCK, outside Windows 7
  bool versionKnown = true;  // RtlGetVersion succeeds
  DWORD major = 10, minor = 0;
};

// What the stand-in answers from now on; starts as an unlocked, connected
// session on Windows 10.
SessionAnswer& StandInSession();
idlezarep::SessionService StandInSessionService();
// Questions asked, and buffers freed, since the last Reset.
int StandInSessionQueries();
int StandInSessionReleases();
void ResetStandInSession();

}  // namespace wintest
