#pragma once
// How the answers about the camera and the microphone make one answer to
// "is the person in a call?", and when an entry of the consent store that
// Windows keeps for its privacy settings says that a program is using a
// device. No <windows.h>: tested natively.
#include <cstdint>
#include <functional>
#include <vector>

#include "CaptureSessionRule.h"

namespace idlezarep {

// One source's answer about one device.
enum class DeviceUse {
  Unknown,  // the source is not there (an older Windows) or failed
  Free,
  InUse,
};

// A consent store entry, from its values LastUsedTimeStart and
// LastUsedTimeStop (FILETIME, 0 where a value is missing). Windows sets the
// start and clears the stop when a program opens the device, and writes the
// stop when it closes it: a use has begun and not ended.
bool ConsentEntryInUse(std::uint64_t lastUsedStart, std::uint64_t lastUsedStop);

// Each device has a documented source, asked first, and the consent store,
// asked only when the documented source cannot tell (the store is known to
// stay at "in use" after a program crashed). A source left empty counts as
// Unknown.
struct CallSources {
  std::function<DeviceUse()> microphoneSessions;
  std::function<DeviceUse()> microphoneConsent;
  std::function<DeviceUse()> cameraMonitor;
  std::function<DeviceUse()> cameraConsent;
};

// One device: its documented source decides; the consent store only when
// that source cannot tell.
bool DeviceInUse(const std::function<DeviceUse()>& documented, const std::function<DeviceUse()>& consentStore);

// A process in a report of the camera's activity monitor.
struct CameraClient {
  std::uint32_t processId = 0;
  bool streaming = false;
};

// What one report says: a list of processes per camera.
struct CameraReportReading {
  // Some camera names a process. The monitor's first reports may list a
  // camera with no process yet; only a report that names one tells who uses
  // it, so the snapshot waits for such a report (or its time).
  bool settled = false;
  // A process other than `ownProcess` that counts streams from a camera.
  bool othersStreaming = false;
};
// `judge` gives the verdict on each streaming process that the report names
// (the same rule as for recordings: the person's session, [Calls] Ignore);
// only one that counts makes the camera in use.
CameraReportReading ReadCameraReport(const std::vector<std::vector<CameraClient>>& cameras, std::uint32_t ownProcess,
                                     const std::function<CaptureVerdict(std::uint32_t processId)>& judge);

// True when another program uses the microphone or the camera. The
// microphone is asked first: Core Audio answers at once, while the camera's
// monitor may wait for its reports. Nothing more is asked once one says yes.
bool AnyDeviceInUse(const CallSources& sources);

}  // namespace idlezarep
