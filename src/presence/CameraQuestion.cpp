#include "CameraQuestion.h"

#include <memory>
#include <utility>
#include <vector>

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

CameraQuestion::~CameraQuestion() {
  window_.Destroy();
  const DWORD start = ::GetTickCount();
  for (const ui::KernelHandle& worker : workers_) {
    const DWORD waited = ::GetTickCount() - start;
    ::WaitForSingleObject(worker.get(), waited < kTimeOutMs ? kTimeOutMs - waited : 0);
  }
}

void CameraQuestion::Ask(Answered answered) {
  if (Open()) {
    waiting_.push_back(std::move(answered));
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
  // The worker owns its order from the moment it runs.
  auto* order = new Order{window_.Handle(), ++question_, std::move(ask)};
  ui::KernelHandle worker(::CreateThread(nullptr, 0, AskOnWorker, order, 0, nullptr));
  if (!worker) {
    delete order;
    answered(DeviceUse::Unknown);
    return;
  }
  std::erase_if(workers_,
                [](const ui::KernelHandle& done) { return ::WaitForSingleObject(done.get(), 0) == WAIT_OBJECT_0; });
  workers_.push_back(std::move(worker));
  waiting_.push_back(std::move(answered));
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
  for (Answered& answered : std::exchange(waiting_, {})) answered(use);
}

}  // namespace idlezarep
