#include "Timer.h"

#include <windows.h>

#include <map>

#include "Application.h"
#include "CoalescableTimer.h"
#include "Handles.h"

namespace ui {
namespace {
// Thread timers carry only their id; this maps it back to the timer.
std::map<UINT_PTR, Timer*>& RunningTimers() {
  static std::map<UINT_PTR, Timer*> timers;
  return timers;
}
}  // namespace

Timer::Timer(Component* owner) : Component(owner) {}

Timer::~Timer() { Kill(); }

void Timer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Update();
}

void Timer::SetInterval(std::uint32_t milliseconds) {
  if (milliseconds == interval_) return;
  interval_ = milliseconds;
  Update();
}

void Timer::SetTolerance(std::uint32_t milliseconds) {
  if (milliseconds == tolerance_) return;
  tolerance_ = milliseconds;
  Update();
}

void Timer::SetOnTimer(NotifyEvent handler) {
  onTimer_ = std::move(handler);
  Update();
}

bool Timer::SetProperty(std::string_view name, const PropValue& value, const MethodTable& methods) {
  if (name == "Enabled") {
    SetEnabled(BoolValue(value));
  } else if (name == "Interval") {
    SetInterval(static_cast<std::uint32_t>(IntValue(value)));
  } else if (name == "OnTimer") {
    SetOnTimer(methods.Get<NotifyEvent>(IdentValue(value)));
  } else {
    return Component::SetProperty(name, value, methods);
  }
  return true;
}

void Timer::Update() {
  Kill();
  // While loading, the timer is armed once every property is in place.
  if (!enabled_ || interval_ == 0 || !onTimer_ || (Owner() && Owner()->IsLoading())) return;
  id_ = SetThreadTimer(interval_, reinterpret_cast<TIMERPROC>(&Timer::TimerProc), tolerance_);
  if (id_ == 0) throw std::runtime_error("Not enough timers available.");
  detail::CountOpened(HandleKind::Timer);
  RunningTimers()[id_] = this;
}

void Timer::Kill() {
  if (id_ == 0) return;
  ::KillTimer(nullptr, id_);
  RunningTimers().erase(id_);
  detail::CountClosed(HandleKind::Timer);
  id_ = 0;
}

void __stdcall Timer::TimerProc(void*, unsigned, std::uintptr_t id, unsigned long) {
  auto it = RunningTimers().find(id);
  if (it == RunningTimers().end()) return;
  Timer* timer = it->second;
  Guarded([timer] {
    NotifyEvent handler = timer->onTimer_;  // the handler may free the timer
    handler(*timer);
  });
}

}  // namespace ui
