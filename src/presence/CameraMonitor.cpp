#include "CameraMonitor.h"

#include <windows.h>
#include <mfapi.h>
#include <mfidl.h>

#include <atomic>

#include "hooks/HookSupport.h"
#include "ui/Handles.h"
#include "ui/SystemLibrary.h"

namespace idlezarep {

namespace {

// The sensor activity interfaces, as the Windows SDK's mfidl.h declares
// them; MinGW-w64's headers do not have them (ours, in this file's own
// namespace, cannot clash with a later header that has).
// NOLINTBEGIN(cppcoreguidelines-virtual-class-destructor): COM interfaces, freed by Release
struct IMFSensorProcessActivity : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetProcessId(ULONG* process) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetStreamingState(BOOL* streaming) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetStreamingMode(int* mode) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetReportTime(FILETIME* time) = 0;
};

struct IMFSensorActivityReport : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetFriendlyName(LPWSTR name, ULONG capacity, ULONG* written) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetSymbolicLink(LPWSTR link, ULONG capacity, ULONG* written) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetProcessCount(ULONG* count) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetProcessActivity(ULONG index, IMFSensorProcessActivity** activity) = 0;
};

struct IMFSensorActivitiesReport : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetCount(ULONG* count) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetActivityReport(ULONG index, IMFSensorActivityReport** report) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetActivityReportByDeviceName(LPCWSTR name, IMFSensorActivityReport** report) = 0;
};

struct IMFSensorActivitiesReportCallback : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE OnActivitiesReport(IMFSensorActivitiesReport* report) = 0;
};

struct IMFSensorActivityMonitor : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Start() = 0;
  virtual HRESULT STDMETHODCALLTYPE Stop() = 0;
};
// NOLINTEND(cppcoreguidelines-virtual-class-destructor)

constexpr IID kReportCallbackId = {0xde5072ee, 0xdbe3, 0x46dc, {0x8a, 0x87, 0xb6, 0xf6, 0x31, 0x19, 0x47, 0x51}};

// The monitor is asynchronous: after Start it reports the cameras' activity
// from a Media Foundation thread, and it reports only when some camera has a
// client. So a snapshot starts it, waits a bounded time for a first report,
// and stops it; no report within the time means no camera is in use.
// Microsoft's own example of an "is the camera in use" check waits 500 ms.
// The wait does not pump messages: the reports come on the monitor's own
// thread, and pumping would run the program's timers inside a tick.
constexpr DWORD kFirstReportWaitMs = 500;

using CreateMonitor = HRESULT(WINAPI*)(IMFSensorActivitiesReportCallback*, IMFSensorActivityMonitor**);
using StartMediaFoundation = HRESULT(WINAPI*)(ULONG, DWORD);
using StopMediaFoundation = HRESULT(WINAPI*)();

struct MediaFoundation {
  CreateMonitor createMonitor = nullptr;
  StartMediaFoundation startup = nullptr;
  StopMediaFoundation shutdown = nullptr;
};

const MediaFoundation& Library() {
  static const MediaFoundation entries = [] {
    MediaFoundation found;
    HMODULE sensorGroup = ui::LoadSystemLibrary(L"mfsensorgroup.dll");
    if (!sensorGroup) return found;
    HMODULE platform = ui::LoadSystemLibrary(L"mfplat.dll");
    if (!platform) return found;
    found.createMonitor = hooks::ProcAddress<CreateMonitor>(sensorGroup, "MFCreateSensorActivityMonitor");
    found.startup = hooks::ProcAddress<StartMediaFoundation>(platform, "MFStartup");
    found.shutdown = hooks::ProcAddress<StopMediaFoundation>(platform, "MFShutdown");
    return found;
  }();
  return entries;
}

// Receives the monitor's reports on its thread; shared with it by reference
// count, so a late report finds it alive. It is agile (callable from any
// thread), so COM never routes a report through this thread's apartment,
// which does not pump messages while it waits.
class ReportSink final : public IMFSensorActivitiesReportCallback {
 public:
  ReportSink() : reported_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

  bool ready() const { return static_cast<bool>(reported_); }
  void WaitForFirstReport() const { ::WaitForSingleObject(reported_.get(), kFirstReportWaitMs); }
  bool othersStreaming() const { return othersStreaming_.load(); }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (::IsEqualIID(iid, __uuidof(IUnknown)) || ::IsEqualIID(iid, kReportCallbackId) ||
        ::IsEqualIID(iid, __uuidof(IAgileObject))) {
      *object = static_cast<IMFSensorActivitiesReportCallback*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

  HRESULT STDMETHODCALLTYPE OnActivitiesReport(IMFSensorActivitiesReport* report) override {
    ULONG cameras = 0;
    if (!report || FAILED(report->GetCount(&cameras)) || cameras == 0) return S_OK;
    for (ULONG camera = 0; camera < cameras; ++camera) {
      ui::ComRef<IMFSensorActivityReport> activity;
      if (SUCCEEDED(report->GetActivityReport(camera, activity.put())) && OthersStreaming(activity.get()))
        othersStreaming_ = true;
    }
    ::SetEvent(reported_.get());
    return S_OK;
  }

 private:
  ~ReportSink() = default;

  static bool OthersStreaming(IMFSensorActivityReport* activity) {
    ULONG processes = 0;
    if (FAILED(activity->GetProcessCount(&processes))) return false;
    for (ULONG index = 0; index < processes; ++index) {
      ui::ComRef<IMFSensorProcessActivity> process;
      BOOL streaming = FALSE;
      ULONG id = 0;
      if (SUCCEEDED(activity->GetProcessActivity(index, process.put())) &&
          SUCCEEDED(process->GetStreamingState(&streaming)) && streaming && SUCCEEDED(process->GetProcessId(&id)) &&
          id != ::GetCurrentProcessId())
        return true;
    }
    return false;
  }

  std::atomic<ULONG> references_{1};
  std::atomic<bool> othersStreaming_{false};
  ui::KernelHandle reported_;
};

// Media Foundation started for one scope.
class MediaFoundationScope {
 public:
  explicit MediaFoundationScope(const MediaFoundation& library)
      : library_(library), started_(SUCCEEDED(library.startup(MF_VERSION, MFSTARTUP_LITE))) {}
  ~MediaFoundationScope() {
    if (started_) library_.shutdown();
  }
  MediaFoundationScope(const MediaFoundationScope&) = delete;
  MediaFoundationScope& operator=(const MediaFoundationScope&) = delete;
  bool started() const { return started_; }

 private:
  const MediaFoundation& library_;
  bool started_;
};

}  // namespace

DeviceUse CameraMonitorUse() {
  const MediaFoundation& library = Library();
  if (!library.createMonitor || !library.startup || !library.shutdown) return DeviceUse::Unknown;
  const ui::ComApartment apartment;
  if (!apartment.ready()) return DeviceUse::Unknown;
  const MediaFoundationScope mediaFoundation(library);
  if (!mediaFoundation.started()) return DeviceUse::Unknown;

  ui::ComRef<ReportSink> sink;
  *sink.put() = new ReportSink;
  if (!sink->ready()) return DeviceUse::Unknown;
  ui::ComRef<IMFSensorActivityMonitor> monitor;
  if (FAILED(library.createMonitor(sink.get(), monitor.put())) || FAILED(monitor->Start())) return DeviceUse::Unknown;
  sink->WaitForFirstReport();
  monitor->Stop();
  ui::ComRef<IMFShutdown> shutdown;
  if (SUCCEEDED(monitor->QueryInterface(__uuidof(IMFShutdown), shutdown.putVoid()))) shutdown->Shutdown();
  return sink->othersStreaming() ? DeviceUse::InUse : DeviceUse::Free;
}

}  // namespace idlezarep
