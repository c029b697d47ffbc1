// Telling a call from the devices in use, under Wine: the consent store
// reader against real registry entries, and Core Audio and Media Foundation
// as far as Wine has them (no sound device here: see CaptureDeviceTest.cpp).
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "CallInProgress.h"
#include "CameraMonitor.h"
#include "CaptureSessions.h"
#include "ConsentEntries.h"
#include "ConsentStore.h"
#include "ProcessOwner.h"
#include "ui/Handles.h"

namespace {

using idlezarep::ConsentStoreUse;
using idlezarep::DeviceUse;
using idlezarep::testing::ConsentEntries;
using idlezarep::testing::kEarlier;
using idlezarep::testing::kLater;

constexpr const wchar_t* kZoom = L"NonPackaged\\C:#Program Files#Zoom#bin#Zoom.exe";
constexpr const wchar_t* kCameraApp = L"Microsoft.WindowsCamera_8wekyb3d8bbwe";
constexpr std::optional<std::uint64_t> kNone;

// [Calls] Ignore as the person sets it, for one test; nothing ignored after.
class IgnoredPrograms {
 public:
  explicit IgnoredPrograms(std::string_view value) { idlezarep::SetIgnoredCallPrograms(value); }
  ~IgnoredPrograms() { idlezarep::SetIgnoredCallPrograms(""); }
  IgnoredPrograms(const IgnoredPrograms&) = delete;
  IgnoredPrograms& operator=(const IgnoredPrograms&) = delete;
};

TEST(ConsentStore, EntriesUnderEitherRoot) {
  const HKEY user = HKEY_CURRENT_USER, machine = HKEY_LOCAL_MACHINE;
  const struct Entry {
    HKEY root;
    const wchar_t* capability;
    const wchar_t* entry;
    std::optional<std::uint64_t> start, stop;
  } none{}, open{user, L"webcam", kZoom, kEarlier, 0}, openApp{user, L"webcam", kCameraApp, kLater, kNone},
      stopped{user, L"webcam", kZoom, kEarlier, kLater}, reopened{user, L"webcam", kCameraApp, kLater, kEarlier},
      neverStarted{user, L"webcam", kCameraApp, kNone, kNone}, openInHklm{machine, L"webcam", kZoom, kEarlier, 0},
      stoppedInHklm{machine, L"webcam", kZoom, kEarlier, kLater},
      microphoneOpen{user, L"microphone", kZoom, kEarlier, 0};
  const struct {
    const char* name = nullptr;
    Entry first, second;
    DeviceUse camera = DeviceUse::Unknown;
  } cases[] = {
      {"missing key", none, none, DeviceUse::Unknown},
      {"a desktop program in use", open, none, DeviceUse::InUse},
      {"a packaged app in use, no stop written yet", openApp, none, DeviceUse::InUse},
      {"stopped", stopped, none, DeviceUse::Free},
      {"opened again after an earlier use", reopened, none, DeviceUse::InUse},
      {"never started", neverStarted, none, DeviceUse::Free},
      {"one stopped, one in use", stopped, openApp, DeviceUse::InUse},
      {"HKLM only, in use", openInHklm, none, DeviceUse::InUse},
      {"HKLM only, stopped", stoppedInHklm, none, DeviceUse::Free},
      {"stopped in HKCU, in use in HKLM", stopped, openInHklm, DeviceUse::InUse},
      {"the microphone's entry is not the camera's", microphoneOpen, none, DeviceUse::Unknown},
  };
  for (const auto& c : cases) {
    ConsentEntries entries;
    for (const Entry& e : {c.first, c.second})
      if (e.root) entries.Write(e.root, e.capability, e.entry, e.start, e.stop);
    EXPECT_EQ(ConsentStoreUse(L"webcam"), c.camera) << c.name;
  }
  EXPECT_EQ(ui::LiveHandles(ui::HandleKind::Registry), 0);
}

TEST(ConsentStore, AStoreWithoutEntriesIsFree) {
  ConsentEntries entries;
  entries.WriteEmpty(HKEY_LOCAL_MACHINE, L"microphone");
  EXPECT_EQ(ConsentStoreUse(L"microphone"), DeviceUse::Free);
}

TEST(CaptureSessions, NoCaptureDeviceMeansNoRecording) {
  // This prefix has no sound device: Core Audio lists no capture endpoint.
  EXPECT_EQ(idlezarep::CaptureSessionsUse(), DeviceUse::Free);
}

TEST(CameraMonitor, AbsentWhereMediaFoundationLacksIt) {
  HMODULE sensorGroup = ::LoadLibraryExW(L"mfsensorgroup.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  ASSERT_EQ(sensorGroup ? ::GetProcAddress(sensorGroup, "MFCreateSensorActivityMonitor") : nullptr, nullptr)
      << "this Wine has the sensor activity monitor: test it here";
  if (sensorGroup) ::FreeLibrary(sensorGroup);
  EXPECT_EQ(idlezarep::CameraMonitorUse(), DeviceUse::Unknown);
}

// The whole question with the real sources of this prefix: Core Audio
// answers for the microphone (no device), the consent store for the camera
// (no monitor).
TEST(CallInProgress, AnsweredByTheSourcesThisSystemHas) {
  ConsentEntries entries;
  EXPECT_FALSE(idlezarep::CallInProgress());
  // Core Audio knows better than a stale entry.
  entries.Write(HKEY_CURRENT_USER, L"microphone", kZoom, kEarlier, 0);
  EXPECT_FALSE(idlezarep::CallInProgress());
  entries.Write(HKEY_CURRENT_USER, L"webcam", kZoom, kEarlier, 0);
  EXPECT_TRUE(idlezarep::CallInProgress());
  entries.Write(HKEY_CURRENT_USER, L"webcam", kZoom, kEarlier, kLater);
  EXPECT_FALSE(idlezarep::CallInProgress());

  idlezarep::SetCallInProgressHook([] { return true; });
  EXPECT_TRUE(idlezarep::CallInProgress());
  idlezarep::SetCallInProgressHook(nullptr);
  EXPECT_FALSE(idlezarep::CallInProgress());
}

// Every call source honours [Calls] Ignore: the consent store's entries by
// a desktop program's executable or a packaged app's package name, under
// either root.
TEST(ConsentStore, EntriesOfIgnoredProgramsDoNotCount) {
  ConsentEntries entries;
  entries.Write(HKEY_CURRENT_USER, L"webcam", kZoom, kEarlier, 0);
  entries.Write(HKEY_LOCAL_MACHINE, L"webcam", kZoom, kEarlier, 0);
  entries.Write(HKEY_CURRENT_USER, L"webcam", kCameraApp, kLater, kNone);
  const struct {
    const char* ignore;
    DeviceUse camera;
    std::vector<std::wstring> inUse, ignored;
  } cases[] = {
      {"",
       DeviceUse::InUse,
       {std::wstring(L"HKCU\\") + kCameraApp, L"HKCU\\" + std::wstring(kZoom), L"HKLM\\" + std::wstring(kZoom)},
       {}},
      {"zoom.exe",
       DeviceUse::InUse,
       {std::wstring(L"HKCU\\") + kCameraApp},
       {L"HKCU\\" + std::wstring(kZoom), L"HKLM\\" + std::wstring(kZoom)}},
      {"Microsoft.WindowsCamera",
       DeviceUse::InUse,
       {L"HKCU\\" + std::wstring(kZoom), L"HKLM\\" + std::wstring(kZoom)},
       {std::wstring(L"HKCU\\") + kCameraApp}},
      {"Zoom;Microsoft.WindowsCamera_8wekyb3d8bbwe",
       DeviceUse::Free,
       {},
       {std::wstring(L"HKCU\\") + kCameraApp, L"HKCU\\" + std::wstring(kZoom), L"HKLM\\" + std::wstring(kZoom)}},
      {"WindowsCamera.exe;bin",
       DeviceUse::InUse,
       {std::wstring(L"HKCU\\") + kCameraApp, L"HKCU\\" + std::wstring(kZoom), L"HKLM\\" + std::wstring(kZoom)},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ignore);
    const IgnoredPrograms ignored(c.ignore);
    EXPECT_EQ(ConsentStoreUse(L"webcam"), c.camera);
    const idlezarep::ConsentStoreReport report =
        idlezarep::ConsentStoreEntriesInUse(L"webcam", idlezarep::IgnoredCallPrograms());
    EXPECT_EQ(report.use, c.camera);
    EXPECT_EQ(report.entriesInUse, c.inUse);
    EXPECT_EQ(report.entriesIgnored, c.ignored);
    EXPECT_EQ(idlezarep::CallInProgress(), c.camera == DeviceUse::InUse);
  }
  EXPECT_EQ(ui::LiveHandles(ui::HandleKind::Registry), 0);
}

// A process of the person's session, alive through a test and ended after:
// Wine's cmd.exe, started suspended so that it does nothing.
class PersonsProcess {
 public:
  PersonsProcess() {
    wchar_t system[MAX_PATH] = L"";
    ::GetSystemDirectoryW(system, MAX_PATH);
    const std::wstring path = std::wstring(system) + L"\\cmd.exe";
    std::wstring commandLine = L"cmd.exe /c exit";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!::CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                          CREATE_SUSPENDED | CREATE_NO_WINDOW, nullptr, nullptr, &startup, &started))
      return;
    ::CloseHandle(started.hThread);
    process_.reset(started.hProcess);
    id_ = started.dwProcessId;
  }
  ~PersonsProcess() {
    if (!process_) return;
    ::TerminateProcess(process_.get(), 0);
    ::WaitForSingleObject(process_.get(), 10000);
  }
  PersonsProcess(const PersonsProcess&) = delete;
  PersonsProcess& operator=(const PersonsProcess&) = delete;

  std::uint32_t Id() const { return id_; }

 private:
  ui::KernelHandle process_;
  std::uint32_t id_ = 0;
};

// Wine lists no recording, so the processes that Core Audio would name are
// stood in; everything after the list is the program's own path: the
// executable's name and session of each real process, against [Calls]
// Ignore and the person's session. Under Wine every process runs in one
// session, so the person is also put in another one.
TEST(CaptureSessions, ListedRecordingsAreJudgedByProgramAndSession) {
  PersonsProcess person;
  ASSERT_NE(person.Id(), 0u) << "cmd.exe did not start";
  // No process has this id (Windows and Wine hand out small ones): it
  // stands for one that ended meanwhile or that cannot be opened.
  constexpr std::uint32_t kUnreadable = 0x3FFFFFFC;
  ASSERT_EQ(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, kUnreadable), nullptr);
  DWORD ownSession = 0;
  ASSERT_TRUE(::ProcessIdToSessionId(::GetCurrentProcessId(), &ownSession));
  const std::uint32_t elsewhere = ownSession + 1;
  const std::uint32_t own = ::GetCurrentProcessId();
  using idlezarep::CaptureVerdict;
  struct Judged {
    std::uint32_t process;
    const char* executable;
    CaptureVerdict verdict;
  };
  const Judged counts{person.Id(), "cmd.exe", CaptureVerdict::Counts},
      ignored{person.Id(), "cmd.exe", CaptureVerdict::Ignored},
      otherSession{person.Id(), "cmd.exe", CaptureVerdict::OtherSession},
      unknown{kUnreadable, "", CaptureVerdict::Counts};
  const struct {
    const char* what;
    const char* ignore;
    std::uint32_t personSession;
    idlezarep::CaptureProcesses listed;
    std::vector<Judged> sessions;
    DeviceUse use;
  } cases[] = {
      {"a program of the person's", "", ownSession, {true, {person.Id()}}, {counts}, DeviceUse::InUse},
      {"the same, ignored", "CMD", ownSession, {true, {person.Id()}}, {ignored}, DeviceUse::Free},
      {"ignored, while a device did not answer",
       "cmd.exe",
       ownSession,
       {false, {person.Id()}},
       {ignored},
       DeviceUse::Unknown},
      {"a program of another session", "", elsewhere, {true, {person.Id()}}, {otherSession}, DeviceUse::Free},
      {"another session comes before the ignore list",
       "cmd.exe",
       elsewhere,
       {true, {person.Id()}},
       {otherSession},
       DeviceUse::Free},
      {"this process, and a process the list cannot name", "", ownSession, {true, {own, 0}}, {}, DeviceUse::Free},
      {"one program on two devices", "", ownSession, {true, {person.Id(), person.Id()}}, {counts}, DeviceUse::InUse},
      {"a process that cannot be read: nothing rules it out",
       "cmd.exe",
       elsewhere,
       {true, {kUnreadable}},
       {unknown},
       DeviceUse::InUse},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const IgnoredPrograms ignoring(c.ignore);
    idlezarep::SetPersonSessionHook([&c] { return c.personSession; });
    idlezarep::SetCaptureProcessesHook([&c] { return c.listed; });
    const idlezarep::CaptureSessionList list = idlezarep::ListCaptureSessions(idlezarep::IgnoredCallPrograms());
    EXPECT_EQ(list.complete, c.listed.complete);
    ASSERT_EQ(list.sessions.size(), c.sessions.size());
    for (std::size_t i = 0; i < c.sessions.size(); ++i) {
      EXPECT_EQ(list.sessions[i].processId, c.sessions[i].process);
      EXPECT_EQ(list.sessions[i].owner.executable, c.sessions[i].executable);
      EXPECT_EQ(list.sessions[i].verdict, c.sessions[i].verdict);
      // The camera's clients are judged by the same rule, a process at a time.
      EXPECT_EQ(idlezarep::JudgeProcess(c.sessions[i].process, idlezarep::IgnoredCallPrograms()), c.sessions[i].verdict)
          << "as a client of the camera";
    }
    EXPECT_EQ(idlezarep::CaptureSessionsUse(), c.use);
    // The whole question: the camera's sources of this prefix say nothing.
    EXPECT_EQ(idlezarep::CallInProgress(), c.use == DeviceUse::InUse);
  }
  idlezarep::SetCaptureProcessesHook(nullptr);
  idlezarep::SetPersonSessionHook(nullptr);
  EXPECT_EQ(idlezarep::CaptureSessionsUse(), DeviceUse::Free) << "Core Audio is back";
}

}  // namespace
