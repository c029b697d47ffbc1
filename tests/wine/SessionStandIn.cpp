#include "SessionStandIn.h"

#include <cstring>

namespace wintest {

namespace {

SessionAnswer answer;
int queries = 0, releases = 0;
idlezarep::WtsInfoEx buffer;

BOOL WINAPI Query(HANDLE server, DWORD session, int infoClass, LPWSTR* out, DWORD* bytes) {
  ++queries;
  if (server != WTS_CURRENT_SERVER_HANDLE || session != WTS_CURRENT_SESSION ||
      infoClass != idlezarep::kWtsSessionInfoEx || !answer.succeeds) {
    ::SetLastError(answer.succeeds ? ERROR_INVALID_PARAMETER : answer.error);
    return FALSE;
  }
  std::memset(&buffer, 0, sizeof buffer);
  buffer.Level = answer.level;
  buffer.Level1.SessionId = 3;
  buffer.Level1.SessionState = answer.state;
  buffer.Level1.SessionFlags = answer.flags;
  *out = reinterpret_cast<LPWSTR>(&buffer);
  *bytes = answer.bytes;
  return TRUE;
}

void WINAPI Release(PVOID memory) {
  if (memory == &buffer) ++releases;
}

LONG WINAPI Version(OSVERSIONINFOEXW* info) {
  if (!answer.versionKnown) return static_cast<LONG>(0xC0000001);  // STATUS_UNSUCCESSFUL
  info->dwMajorVersion = answer.major;
  info->dwMinorVersion = answer.minor;
  info->dwBuildNumber = 7601;
  return 0;
}

}  // namespace

SessionAnswer& StandInSession() { return answer; }
idlezarep::SessionService StandInSessionService() { return {Query, Release, Version}; }
int StandInSessionQueries() { return queries; }
int StandInSessionReleases() { return releases; }
void ResetStandInSession() {
  answer = {};
  queries = releases = 0;
}

}  // namespace wintest
