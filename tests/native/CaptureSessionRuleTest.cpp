#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CaptureSessionRule.h"

namespace {

using idlezarep::CallIgnoreList;
using idlezarep::CaptureSessionOwner;
using idlezarep::CaptureVerdict;

TEST(CallIgnoreList, ReadsNamesAsFarAsTheValueGoes) {
  const struct {
    const char* value;
    std::vector<std::string> names;
  } cases[] = {
      {"", {}},
      {"  ", {}},
      {"VoiceMeeter.exe", {"voicemeeter.exe"}},
      {" voicemod.exe ;NVIDIA Broadcast.exe\t", {"voicemod.exe", "nvidia broadcast.exe"}},
      {";;a.exe; ;b.exe;", {"a.exe", "b.exe"}},     // empty names are skipped
      {"a.exe;C:\\Tools\\b.exe;c.exe", {"a.exe"}},  // a path is no executable name: the list ends there
      {"a.exe;b?.exe", {"a.exe"}},
      {"\"a.exe\";b.exe", {}},
      {"a.exe,b.exe", {"a.exe,b.exe"}},  // ',' may be part of a file name
      {"Программа.exe", {"Программа.exe"}},
  };
  for (const auto& c : cases) EXPECT_EQ(CallIgnoreList(c.value).Names(), c.names) << "value \"" << c.value << '"';
}

TEST(CallIgnoreList, MatchesExecutableNamesWithoutCase) {
  const CallIgnoreList list("VoiceMeeter.exe;audiorelay;SoundSwitch.EXE");
  const struct {
    const char* executable;
    bool ignored;
  } cases[] = {
      {"voicemeeter.exe", true},
      {"VOICEMEETER.EXE", true},
      {"VoiceMeeter", false},  // a name given with .exe matches only that
      {"voicemeeter.exe.exe", false},
      {"AudioRelay.exe", true},  // a name without .exe matches the program with it
      {"audiorelay", true},
      {"audiorelay.com", false},
      {"soundswitch.exe", true},
      {"Teams.exe", false},
      {"", false},  // an unreadable name is nobody's
  };
  for (const auto& c : cases) EXPECT_EQ(list.Ignores(c.executable), c.ignored) << c.executable;
  EXPECT_FALSE(CallIgnoreList().Ignores("Teams.exe"));
}

TEST(CallIgnoreList, MatchesConsentStoreEntriesByExecutableOrPackageName) {
  const CallIgnoreList list("VoiceMeeter.exe;audiorelay;Microsoft.WindowsCamera;Contoso.Tool_abcdefghijklm");
  const struct {
    const char* entry;
    bool desktopProgram;
    bool ignored;
  } cases[] = {
      // A desktop program: its path with '#' for '\', by the executable's name.
      {"C:#Program Files#VB#Voicemeeter#VoiceMeeter.exe", true, true},
      {"C:#Tools#AudioRelay.exe", true, true},
      {"C:#Program Files#Zoom#bin#Zoom.exe", true, false},
      {"C:#Program Files#VoiceMeeter.exe#Zoom.exe", true, false},  // a folder's name is not the program's
      {"VoiceMeeter.exe", true, true},                             // no folder at all
      {"C:#Tools#", true, false},
      // A packaged app: by its package family name, or the name before '_'.
      {"Microsoft.WindowsCamera_8wekyb3d8bbwe", false, true},
      {"microsoft.windowscamera_8wekyb3d8bbwe", false, true},
      {"Contoso.Tool_abcdefghijklm", false, true},
      {"Contoso.Tool_nopqrstuvwxyz", false, false},  // another publisher's package of that name
      {"Microsoft.WindowsCameraPro_8wekyb3d8bbwe", false, false},
      {"Microsoft.SkypeApp_kzf8qxf38zg5c", false, false},
      // The same names the other way round match nothing.
      {"Microsoft.WindowsCamera_8wekyb3d8bbwe", true, false},
      {"", false, false},
      {"", true, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(list.IgnoresConsentEntry(c.entry, c.desktopProgram), c.ignored)
        << c.entry << (c.desktopProgram ? " (desktop program)" : " (packaged app)");
  EXPECT_FALSE(CallIgnoreList().IgnoresConsentEntry("Microsoft.WindowsCamera_8wekyb3d8bbwe", false));
}

TEST(CaptureSessionRule, OnlyThePersonsOwnUnignoredProgramsCount) {
  constexpr std::uint32_t kPerson = 2;
  const CallIgnoreList ignored("voicemod.exe");
  const struct {
    CaptureSessionOwner owner;
    CaptureVerdict verdict{};
  } cases[] = {
      {{"Teams.exe", true, kPerson}, CaptureVerdict::Counts},
      {{"svchost.exe", true, 0}, CaptureVerdict::OtherSession},  // the service's "listen to this device"
      {{"Teams.exe", true, 3}, CaptureVerdict::OtherSession},    // another person's session
      {{"VoiceMod.exe", true, kPerson}, CaptureVerdict::Ignored},
      {{"voicemod.exe", true, 0}, CaptureVerdict::OtherSession},
      {{"", true, kPerson}, CaptureVerdict::Counts},     // name unreadable: counts
      {{"Zoom.exe", false, 0}, CaptureVerdict::Counts},  // session unreadable: counts
      {{"voicemod.exe", false, 0}, CaptureVerdict::Ignored},
  };
  for (const auto& c : cases)
    EXPECT_EQ(idlezarep::JudgeCaptureSession(c.owner, kPerson, ignored), c.verdict)
        << c.owner.executable << " in session " << c.owner.sessionId << (c.owner.sessionKnown ? "" : " (unknown)");
}

}  // namespace
