#pragma once
// A repeating timer delivered on the GUI thread through the message loop.
// It runs while Enabled, Interval > 0 and OnTimer is assigned. An error
// escaping OnTimer is reported by the application; the timer goes on.
// With a Tolerance, Windows may deliver each tick up to that many
// milliseconds late, folded into its other wake-ups (CoalescableTimer.h).
#include <cstdint>

#include "Component.h"

namespace ui {

class Timer : public Component {
 public:
  explicit Timer(Component* owner);
  ~Timer() override;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);  // the same value again changes nothing
  std::uint32_t Interval() const { return interval_; }
  void SetInterval(std::uint32_t milliseconds);
  std::uint32_t Tolerance() const { return tolerance_; }
  void SetTolerance(std::uint32_t milliseconds);  // 0: none, as SetTimer
  void SetOnTimer(NotifyEvent handler);
  bool Running() const { return id_ != 0; }

  bool SetProperty(std::string_view name, const PropValue& value, const MethodTable& methods) override;
  void Loaded() override { Update(); }

 private:
  static void __stdcall TimerProc(void* hwnd, unsigned message, std::uintptr_t id, unsigned long time);
  void Update();
  void Kill();

  bool enabled_ = true;
  std::uint32_t interval_ = 1000;
  std::uint32_t tolerance_ = 0;
  NotifyEvent onTimer_;
  std::uintptr_t id_ = 0;
};

}  // namespace ui
