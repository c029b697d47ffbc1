#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "CallSources.h"

namespace {

using idlezarep::CallSources;
using idlezarep::DeviceUse;

TEST(CallSources, ConsentEntryIsInUseFromStartToStop) {
  // FILETIME values of a few moments one after the other.
  constexpr std::uint64_t kEarlier = 133500000000000000, kLater = 133500000600000000;
  const struct {
    std::uint64_t start, stop;
    bool inUse;
  } entries[] = {
      {0, 0, false},              // never used
      {0, kLater, false},         // a stop without a start says nothing
      {kEarlier, 0, true},        // opened: Windows cleared the stop
      {kEarlier, kLater, false},  // closed
      {kEarlier, kEarlier, false},
      {kLater, kEarlier, true},  // opened again after an earlier use
  };
  for (const auto& entry : entries)
    EXPECT_EQ(idlezarep::ConsentEntryInUse(entry.start, entry.stop), entry.inUse)
        << "start " << entry.start << ", stop " << entry.stop;
}

// Each source answers from the table and notes that it was asked: 'm' and
// 'M' the microphone's sessions and consent entries, 'c' and 'C' the
// camera's monitor and consent entries.
TEST(CallSources, EachDeviceFallsBackToTheConsentStoreOnlyWhenItsSourceCannotTell) {
  constexpr DeviceUse U = DeviceUse::Unknown, F = DeviceUse::Free, I = DeviceUse::InUse;
  const struct {
    DeviceUse sessions, micConsent, monitor, camConsent;
    bool call;
    const char* asked;
  } cases[] = {
      {F, F, F, F, false, "mc"},    // both documented sources answer: no call
      {I, F, F, F, true, "m"},      // the camera is not asked once the microphone says yes
      {F, I, F, F, false, "mc"},    // a stale consent entry does not outvote Core Audio
      {U, I, F, F, true, "mM"},     // no Core Audio: the consent store decides
      {U, F, F, F, false, "mMc"},   // ... and says no: on to the camera
      {F, F, I, F, true, "mc"},     // the camera's monitor says yes
      {F, F, F, I, false, "mc"},    // a stale consent entry does not outvote the monitor
      {F, F, U, I, true, "mcC"},    // no monitor (before Windows 10 1703): the consent store decides
      {U, U, U, I, true, "mMcC"},   // neither documented source: the camera's consent entry
      {U, F, U, F, false, "mMcC"},  // neither documented source, no entry in use
      {U, U, U, U, false, "mMcC"},  // nothing can tell: no call
  };
  int row = 0;
  for (const auto& c : cases) {
    ++row;
    std::string asked;
    auto source = [&asked](char name, DeviceUse answer) {
      return [&asked, name, answer] {
        asked += name;
        return answer;
      };
    };
    const CallSources sources{source('m', c.sessions), source('M', c.micConsent), source('c', c.monitor),
                              source('C', c.camConsent)};
    EXPECT_EQ(idlezarep::AnyDeviceInUse(sources), c.call) << "row " << row;
    EXPECT_EQ(asked, c.asked) << "row " << row;
  }
}

TEST(CallSources, AMissingSourceCountsAsUnknown) {
  CallSources sources;
  EXPECT_FALSE(idlezarep::AnyDeviceInUse(sources));
  sources.cameraConsent = [] { return DeviceUse::InUse; };
  EXPECT_TRUE(idlezarep::AnyDeviceInUse(sources));
}

}  // namespace

namespace {

using idlezarep::CameraClient;
using idlezarep::CaptureVerdict;

CaptureVerdict EveryoneCounts(std::uint32_t) { return CaptureVerdict::Counts; }

TEST(CallSources, CameraReportSettlesOnceACameraNamesAProcess) {
  constexpr std::uint32_t kOwn = 100;
  const struct {
    std::vector<std::vector<CameraClient>> cameras;
    bool settled, othersStreaming;
    const char* what;
  } cases[] = {
      {{}, false, false, "no camera"},
      {{{}}, false, false, "a camera with no process yet: wait for the next report"},
      {{{}, {}}, false, false, "two cameras, neither with a process"},
      {{{{200, true}}}, true, true, "another program streams"},
      {{{}, {{200, true}}}, true, true, "the second camera's program streams"},
      {{{{200, false}}}, true, false, "a program holds the camera but does not stream"},
      {{{{kOwn, true}}}, true, false, "only this process"},
      {{{{kOwn, true}, {300, true}}}, true, true, "this process and another"},
      {{{{0, true}}}, true, false, "a process the report cannot name"},
  };
  for (const auto& c : cases) {
    const auto reading = idlezarep::ReadCameraReport(c.cameras, kOwn, EveryoneCounts);
    EXPECT_EQ(reading.settled, c.settled) << c.what;
    EXPECT_EQ(reading.othersStreaming, c.othersStreaming) << c.what;
  }
}

// The camera's clients are judged as recordings are: a process outside the
// person's session or named in [Calls] Ignore streams, and the camera is
// not in use for that.
TEST(CallSources, ACameraUsedOnlyByProgramsThatDoNotCountIsNotInUse) {
  constexpr std::uint32_t kOwn = 100, kTeams = 200, kFaceUnlock = 300, kFrameServer = 400;
  const auto judge = [](std::uint32_t process) {
    switch (process) {
      case kFaceUnlock:
        return CaptureVerdict::Ignored;
      case kFrameServer:
        return CaptureVerdict::OtherSession;
      default:
        return CaptureVerdict::Counts;
    }
  };
  const struct {
    std::vector<std::vector<CameraClient>> cameras;
    bool settled, othersStreaming;
    const char* what;
  } cases[] = {
      {{{{kFaceUnlock, true}}}, true, false, "only an ignored program streams: settled, not in use"},
      {{{{kFrameServer, true}}}, true, false, "only a process of another session"},
      {{{{kFaceUnlock, true}, {kFrameServer, true}}}, true, false, "both, on one camera"},
      {{{{kFaceUnlock, true}}, {{kTeams, true}}}, true, true, "a program that counts on the other camera"},
      {{{{kFaceUnlock, true}, {kTeams, true}}}, true, true, "beside it on the same camera"},
      {{{{kTeams, false}, {kFaceUnlock, true}}}, true, false, "the program that counts holds it without streaming"},
      {{{{kOwn, true}, {kFaceUnlock, true}}}, true, false, "this process and an ignored one"},
  };
  for (const auto& c : cases) {
    const auto reading = idlezarep::ReadCameraReport(c.cameras, kOwn, judge);
    EXPECT_EQ(reading.settled, c.settled) << c.what;
    EXPECT_EQ(reading.othersStreaming, c.othersStreaming) << c.what;
  }
}

}  // namespace
