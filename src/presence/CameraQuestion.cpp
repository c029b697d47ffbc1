#include "CameraQuestion.h"

#include <memory>
#include <utility>

#include "CameraMonitor.h"

namespace idlezarep {

namespace {

constexpr UINT kAnswerMessage = WM_APP + 1;  // wParam the question, lParam the DeviceUse
constexpr UINT_PTR kTimeOutTimer = 1;

std::function<DeviceUse()>& Hook() {
  static std::function<DeviceUse()> hook;
  return hook;
}

struct Order {
  HWND window;
  WPARAM question;
  std::function<DeviceUse()> ask;
};

DWORD WINAPI AskOnWorker(void* parameter) {
  const std::unique_ptr<Order> order(static_cast<Order*>(parameter));
  DeviceUse use = DeviceUse::Unknown;
  {
    const ui::ComApartment apartment(COINIT_MULTITHREADED);
    if (apartment.ready()) use = order->ask();
  }
  // Fails harmlessly when the asker has gone.
  ::PostMessageW(order->window, kAnswerMessage, order->question, static_cast<LPARAM>(use));
  return 0;
}

}  // namespace

void SetCameraAnswerHook(std::function<DeviceUse()> hook) { Hook() = std::move(hook); }

// A worker still out at exit is not waited for: it may be stuck inside
// Media Foundation for good, and the program would hang on it. Its order is
// its own, its answer goes to a window that no longer exists (PostMessage
// fails harmlessly), and it shares no lock with this thread: the handle
// counts it changes are atomic. So the process's end can stop it anywhere
// without leaving a lock of ours held that another thread or a library's
// detach would wait for. Waiting here would not even be safe everywhere:
// a wait from a place that holds the loader lock never sees the worker
// end, since its own exit needs that lock.
CameraQuestion::~CameraQuestion() { window_.Destroy(); }

bool CameraQuestion::WorkerOut() const { return worker_ && ::WaitForSingleObject(worker_.get(), 0) == WAIT_TIMEOUT; }

void CameraQuestion::Ask(Answered answered) {
  if (WorkerOut()) {
    answered(DeviceUse::Unknown);
    return;
  }
  std::function<DeviceUse()> ask = Hook();
  if (!ask) {
    if (!CameraMonitorAvailable()) {
      answered(DeviceUse::Unknown);
      return;
    }
    ask = CameraMonitorUse;
  }
  if (!window_ && !window_.Create([this](ui::Message& message) { OnMessage(message); })) {
    answered(DeviceUse::Unknown);
    return;
  }
  // The earlier question's worker is done; its answer, still on the way,
  // belongs to that question alone.
  if (Open()) Answer(DeviceUse::Unknown);
  // The worker owns its order from the moment it runs.
  auto* order = new Order{window_.Handle(), ++question_, std::move(ask)};
  ui::KernelHandle worker(::CreateThread(nullptr, 0, AskOnWorker, order, 0, nullptr));
  if (!worker) {
    delete order;
    answered(DeviceUse::Unknown);
    return;
  }
  worker_ = std::move(worker);
  waiting_ = std::move(answered);
  ::SetTimer(window_.Handle(), kTimeOutTimer, kTimeOutMs, nullptr);
}

void CameraQuestion::OnMessage(ui::Message& message) {
  if (message.Msg == kAnswerMessage) {
    if (message.WParam == question_ && Open()) Answer(static_cast<DeviceUse>(message.LParam));
    return;
  }
  if (message.Msg == WM_TIMER && message.WParam == kTimeOutTimer) {
    if (Open()) Answer(DeviceUse::Unknown);
    return;
  }
  message.Result = ::DefWindowProcA(window_.Handle(), message.Msg, message.WParam, message.LParam);
}

void CameraQuestion::Answer(DeviceUse use) {
  ::KillTimer(window_.Handle(), kTimeOutTimer);
  ++question_;  // whatever comes later for this question is too late
  std::exchange(waiting_, nullptr)(use);
}

}  // namespace idlezarep
