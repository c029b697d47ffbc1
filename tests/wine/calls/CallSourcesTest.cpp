// Telling a call from the devices in use, under Wine: the consent store
// reader against real registry entries, and Core Audio and Media Foundation
// as far as Wine has them (no sound device here: see CaptureDeviceTest.cpp).
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>

#include "CallInProgress.h"
#include "CameraMonitor.h"
#include "CaptureSessions.h"
#include "ConsentEntries.h"
#include "ConsentStore.h"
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

}  // namespace
