// With a capture device: ALSA's null device (cmake/null-audio.conf, given to this
// test program by CMake), which Wine lists as a microphone.
#include <gtest/gtest.h>
#include <windows.h>
#include <mmdeviceapi.h>

#include "CallInProgress.h"
#include "CaptureSessions.h"
#include "ConsentEntries.h"
#include "ui/Handles.h"

namespace {

using idlezarep::DeviceUse;

UINT CaptureDevices() {
  const ui::ComApartment apartment;
  ui::ComRef<IMMDeviceEnumerator> enumerator;
  ui::ComRef<IMMDeviceCollection> devices;
  UINT count = 0;
  if (FAILED(::CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_INPROC_SERVER,
                                __uuidof(IMMDeviceEnumerator), enumerator.putVoid())) ||
      FAILED(enumerator->EnumAudioEndpoints(eCapture, DEVICE_STATE_ACTIVE, devices.put())) ||
      FAILED(devices->GetCount(&count)))
    return 0;
  return count;
}

// Wine 8 lists the device but not its sessions (GetSessionEnumerator is not
// implemented): Core Audio cannot tell, and the consent store decides.
TEST(CaptureDevice, TheConsentStoreDecidesWhereSessionsCannotBeListed) {
  ASSERT_GT(CaptureDevices(), 0u) << "ALSA's null device did not appear";
  EXPECT_EQ(idlezarep::CaptureSessionsUse(), DeviceUse::Unknown);
  const idlezarep::CaptureSessionList list = idlezarep::ListCaptureSessions(idlezarep::CallIgnoreList());
  EXPECT_FALSE(list.complete);
  EXPECT_TRUE(list.sessions.empty());

  idlezarep::testing::ConsentEntries entries;
  EXPECT_FALSE(idlezarep::CallInProgress());
  entries.Write(HKEY_CURRENT_USER, L"microphone", L"NonPackaged\\C:#Program Files#Teams#ms-teams.exe",
                idlezarep::testing::kEarlier, 0);
  EXPECT_TRUE(idlezarep::CallInProgress());
}

}  // namespace
