#pragma once
// Which recordings count as a call. A program that holds the microphone all
// day (a voice-effect driver, an audio router) is no call, nor is a process
// outside the person's session: the audio service's "listen to this device"
// loopback runs in session 0. The person names the programs that never count
// in the settings file, section [Calls], key Ignore.
// No <windows.h>: tested natively.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace idlezarep {

// The programs named by [Calls] Ignore: executable names separated by ';'
// ("VoiceMeeter.exe; NVIDIA Broadcast.exe"). Blanks around a name are
// dropped and empty names skipped. A name holding a character that no file
// name can hold (\ / : * ? " < > |) ends the list: the names before it are
// kept. Names are compared without case (ASCII letters), and a name without
// ".exe" also matches the program of that name with it.
class CallIgnoreList {
 public:
  CallIgnoreList() = default;
  explicit CallIgnoreList(std::string_view value);

  bool Ignores(std::string_view executableName) const;
  // An entry of the consent store that Windows keeps for its privacy
  // settings, by its key's name: a desktop program's path with '#' for '\'
  // ("C:#Program Files#Zoom#bin#Zoom.exe"), matched by its executable's
  // name as above; or a packaged app's package family name
  // ("Microsoft.WindowsCamera_8wekyb3d8bbwe"), matched by that whole name
  // or by the package name before its '_' ("Microsoft.WindowsCamera"),
  // without case. A packaged app's executable is not in the store.
  bool IgnoresConsentEntry(std::string_view entry, bool desktopProgram) const;
  const std::vector<std::string>& Names() const { return names_; }

 private:
  std::vector<std::string> names_;  // folded to lower case
};

// One active recording on a capture device, as the system tells it.
struct CaptureSessionOwner {
  std::string executable;       // the file name of the process's executable (UTF-8); empty when unreadable
  bool sessionKnown = false;    // the logon session of the process could be read
  std::uint32_t sessionId = 0;  // that session
};

enum class CaptureVerdict {
  Counts,        // a program of the person's that records: maybe a call
  OtherSession,  // a process outside the person's session (the service's loopback in session 0)
  Ignored,       // a program the person named in [Calls] Ignore
};

// Whether a recording counts as a call. A process whose session or name
// cannot be read is judged by what is known: it counts unless what is
// known rules it out.
CaptureVerdict JudgeCaptureSession(const CaptureSessionOwner& owner, std::uint32_t personSession,
                                   const CallIgnoreList& ignored);

const char* VerdictName(CaptureVerdict verdict);

}  // namespace idlezarep
