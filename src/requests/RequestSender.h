#pragma once
// The sending end of the requests (Requests.h): finds the running copy's
// main form on this desktop and hands it one request, waiting a bounded
// time, so that a hung copy cannot hang a script that asked. Only the main
// form of a copy run from the given IdleZarep.exe gets it (ProgramWindow.h):
// another program's window of that name never sees the request.
#include <cstdint>
#include <string>

#include "Requests.h"

namespace idlezarep {

struct HandedRequest {
  enum Outcome {
    Answered,  // the copy's window procedure answered (see `answer`)
    NoCopy,    // no main form of that program on this desktop
    NoAnswer,  // it did not answer: hung, too slow, or the system kept the
               // message from it (a copy with higher rights: error 5)
  } outcome = NoCopy;
  std::int64_t answer = kRefused;
  unsigned long error = 0;  // NoAnswer: the system's error code
  int impostors = 0;        // windows of the main form's name passed over
};

// `programPath`: the full path of the IdleZarep.exe whose running copy is
// asked. `timeoutMs`: the longest wait for an answer; a copy that Windows
// already sees as hung fails at once.
HandedRequest HandRequest(const Request& request, const std::wstring& programPath, unsigned timeoutMs = 5000);

}  // namespace idlezarep
