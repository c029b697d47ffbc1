#include "CallSources.h"

namespace idlezarep {

namespace {

DeviceUse Ask(const std::function<DeviceUse()>& source) { return source ? source() : DeviceUse::Unknown; }

}  // namespace

bool DeviceInUse(const std::function<DeviceUse()>& documented, const std::function<DeviceUse()>& consentStore) {
  const DeviceUse answer = Ask(documented);
  if (answer != DeviceUse::Unknown) return answer == DeviceUse::InUse;
  return Ask(consentStore) == DeviceUse::InUse;
}

CameraReportReading ReadCameraReport(const std::vector<std::vector<CameraClient>>& cameras, std::uint32_t ownProcess,
                                     const std::function<CaptureVerdict(std::uint32_t processId)>& judge) {
  CameraReportReading reading;
  for (const auto& clients : cameras) {
    if (!clients.empty()) reading.settled = true;
    for (const CameraClient& client : clients)
      if (!reading.othersStreaming && client.streaming && client.processId != 0 && client.processId != ownProcess &&
          judge(client.processId) == CaptureVerdict::Counts)
        reading.othersStreaming = true;
  }
  return reading;
}

bool ConsentEntryInUse(std::uint64_t lastUsedStart, std::uint64_t lastUsedStop) {
  // A stop older than the start belongs to an earlier use.
  return lastUsedStart != 0 && lastUsedStop < lastUsedStart;
}

bool AnyDeviceInUse(const CallSources& sources) {
  return DeviceInUse(sources.microphoneSessions, sources.microphoneConsent) ||
         DeviceInUse(sources.cameraMonitor, sources.cameraConsent);
}

}  // namespace idlezarep
