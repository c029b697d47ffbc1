#include "CameraMonitor.h"

#include <windows.h>
#include <mfapi.h>
#include <mfidl.h>

#include <atomic>
#include <utility>
#include <vector>

#include "CaptureSessions.h"
#include "hooks/HookSupport.h"
#include "ui/Handles.h"
#include "ui/SystemCom.h"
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
// from a Media Foundation thread. A report may list a camera before it names
// the process using it, so a snapshot starts the monitor, waits a bounded
// time for a report that names a process, and stops it; none within the
// time means no camera is in use. Microsoft's own example of an "is the
// camera in use" check waits 500 ms. The program asks on a worker thread in
// the multithreaded apartment (CameraQuestion), which need not pump while it
// waits; the window thread goes on meanwhile.
constexpr DWORD kSettledReportWaitMs = 500;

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
// count, so a late report finds it alive. It aggregates the free-threaded
// marshaller (and says it is agile), so COM hands it to the monitor's thread
// as it is and never routes a report through the asking thread's apartment,
// whatever apartment that is.
class ReportSink final : public IMFSensorActivitiesReportCallback {
 public:
  // `ignored`: the programs whose use of a camera never counts.
  explicit ReportSink(CallIgnoreList ignored)
      : ignored_(std::move(ignored)), settled_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    if (FAILED(ui::CoCreateFreeThreadedMarshaler(static_cast<IUnknown*>(this), marshaller_.put()))) marshaller_.reset();
  }

  bool ready() const { return settled_ && marshaller_; }
  void WaitForSettledReport() const { ::WaitForSingleObject(settled_.get(), kSettledReportWaitMs); }
  bool othersStreaming() const { return othersStreaming_.load(); }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (::IsEqualIID(iid, __uuidof(IUnknown)) || ::IsEqualIID(iid, kReportCallbackId) ||
        ::IsEqualIID(iid, __uuidof(IAgileObject))) {
      *object = static_cast<IMFSensorActivitiesReportCallback*>(this);
      AddRef();
      return S_OK;
    }
    if (::IsEqualIID(iid, IID_IMarshal)) return marshaller_->QueryInterface(iid, object);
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
    ULONG count = 0;
    if (!report || FAILED(report->GetCount(&count))) return S_OK;
    std::vector<std::vector<CameraClient>> cameras(count);
    for (ULONG camera = 0; camera < count; ++camera) {
      ui::ComRef<IMFSensorActivityReport> activity;
      if (SUCCEEDED(report->GetActivityReport(camera, activity.put()))) cameras[camera] = Clients(activity.get());
    }
    const CameraReportReading reading = ReadCameraReport(
        cameras, ::GetCurrentProcessId(), [this](std::uint32_t process) { return JudgeProcess(process, ignored_); });
    if (reading.othersStreaming) othersStreaming_ = true;
    if (reading.settled) ::SetEvent(settled_.get());
    return S_OK;
  }

 private:
  ~ReportSink() = default;

  static std::vector<CameraClient> Clients(IMFSensorActivityReport* activity) {
    std::vector<CameraClient> clients;
    ULONG processes = 0;
    if (FAILED(activity->GetProcessCount(&processes))) return clients;
    for (ULONG index = 0; index < processes; ++index) {
      ui::ComRef<IMFSensorProcessActivity> process;
      if (FAILED(activity->GetProcessActivity(index, process.put()))) continue;
      BOOL streaming = FALSE;
      ULONG id = 0;
      CameraClient client;
      if (SUCCEEDED(process->GetProcessId(&id))) client.processId = id;
      client.streaming = SUCCEEDED(process->GetStreamingState(&streaming)) && streaming;
      clients.push_back(client);
    }
    return clients;
  }

  std::atomic<ULONG> references_{1};
  const CallIgnoreList ignored_;  // read on the monitor's thread, never changed
  std::atomic<bool> othersStreaming_{false};
  ui::KernelHandle settled_;
  ui::ComRef<IUnknown> marshaller_;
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

bool CameraMonitorAvailable() {
  const MediaFoundation& library = Library();
  return library.createMonitor && library.startup && library.shutdown;
}

DeviceUse CameraMonitorUse() {
  if (!CameraMonitorAvailable()) return DeviceUse::Unknown;
  const MediaFoundation& library = Library();
  const ui::ComApartment apartment(COINIT_MULTITHREADED);
  if (!apartment.ready()) return DeviceUse::Unknown;
  const MediaFoundationScope mediaFoundation(library);
  if (!mediaFoundation.started()) return DeviceUse::Unknown;

  ui::ComRef<ReportSink> sink;
  *sink.put() = new ReportSink(IgnoredCallPrograms());
  if (!sink->ready()) return DeviceUse::Unknown;
  ui::ComRef<IMFSensorActivityMonitor> monitor;
  if (FAILED(library.createMonitor(sink.get(), monitor.put())) || FAILED(monitor->Start())) return DeviceUse::Unknown;
  sink->WaitForSettledReport();
  monitor->Stop();
  ui::ComRef<IMFShutdown> shutdown;
  if (SUCCEEDED(monitor->QueryInterface(__uuidof(IMFShutdown), shutdown.putVoid()))) shutdown->Shutdown();
  return sink->othersStreaming() ? DeviceUse::InUse : DeviceUse::Free;
}

}  // namespace idlezarep
