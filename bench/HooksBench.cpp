// The cost of the input path.
//  1. A started, attached mouse client's message method, called directly for
//     one million notifications (under Wine a posted message costs a round
//     trip through the Wine server, which would drown the handler), beside a
//     posted-message round trip to a bare DefWindowProc window.
//  2. Our mouse hook callback, entry to return, over 100,000 synthetic events.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "MouseEvents.h"
#include "hooks/IdleConst.h"
#include "hooks/MouseHook.h"
#include "ui/Handles.h"

namespace {

double Seconds(LONGLONG ticks) {
  LARGE_INTEGER frequency;
  ::QueryPerformanceFrequency(&frequency);
  return static_cast<double>(ticks) / static_cast<double>(frequency.QuadPart);
}

LONGLONG Now() {
  LARGE_INTEGER now;
  ::QueryPerformanceCounter(&now);
  return now.QuadPart;
}

// A hidden window that does nothing but default processing.
ui::WindowHandle BareWindow() {
  static const bool registered = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"IdleZarepBenchBare";
    return ::RegisterClassW(&wc) != 0;
  }();
  if (!registered) return {};
  return ui::WindowHandle(::CreateWindowExW(0, L"IdleZarepBenchBare", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                            ::GetModuleHandleW(nullptr), nullptr));
}

// ns per notification, or a negative value when the client cannot start.
double ClientNotificationNs(int count) {
  idlezarep::TMouseHook client;
  bool activity = false;  // what the program's handler does with an event
  client.OnMouseEvent = [&activity](std::int32_t, std::int32_t, std::int32_t) { activity = true; };
  if (!client.Start()) return -1;
  ui::Message first{WM_NULL, 0, 0, 0};
  client.HookWndProc(first);  // attaches to the block
  if (!client.Attached()) return -1;
  ui::Message message{client.MouseMsg(), 0, 0, 0};
  for (int i = 0; i < count / 10; ++i) client.HookWndProc(message);
  const LONGLONG start = Now();
  for (int i = 0; i < count; ++i) {
    message.WParam = 0;
    message.LParam = 0;
    client.HookWndProc(message);
  }
  const double ns = Seconds(Now() - start) * 1e9 / count;
  client.Stop();
  return activity ? ns : -1;
}

double PostedRoundTripNs(int count) {
  ui::WindowHandle window = BareWindow();
  if (!window) return -1;
  MSG msg;
  const LONGLONG start = Now();
  for (int i = 0; i < count; ++i) {
    ::PostMessageW(window.get(), WM_USER, 0, 0);
    ::GetMessageW(&msg, window.get(), WM_USER, WM_USER);
    ::DispatchMessageW(&msg);
  }
  return Seconds(Now() - start) * 1e9 / count;
}

struct Spread {
  double median, p99;
};

Spread SpreadUs(std::vector<LONGLONG> ticks) {
  std::sort(ticks.begin(), ticks.end());
  const auto us = [&](std::size_t i) { return Seconds(ticks[i]) * 1e6; };
  return {us(ticks.size() / 2), us(ticks.size() * 99 / 100)};
}

// The callback as the hook thread runs it, with the posted notifications
// taken off the queue between batches (outside the timing).
Spread HookCallbackUs(int count) {
  ui::WindowHandle window = BareWindow();
  idlezarep::MouseBlock block{};
  const UINT message = ::RegisterWindowMessageA(idlezarep::MouseMessageName);
  hooklib::mouseTarget = {window.get(), message, &block};
  MSLLHOOKSTRUCT event{};
  std::vector<LONGLONG> ticks(static_cast<std::size_t>(count));
  MSG msg;
  for (int i = 0; i < count; ++i) {
    event.pt = {i % 1024, i % 768};
    const LONGLONG start = Now();
    hooklib::MouseEventProc(HC_ACTION, WM_MOUSEMOVE, reinterpret_cast<LPARAM>(&event));
    ticks[static_cast<std::size_t>(i)] = Now() - start;
    if (i % 1000 == 999)
      while (::PeekMessageW(&msg, window.get(), message, message, PM_REMOVE)) {}
  }
  hooklib::mouseTarget = {};
  return SpreadUs(std::move(ticks));
}

// PostMessage alone, the platform's share of the callback.
Spread PostMessageUs(int count) {
  ui::WindowHandle window = BareWindow();
  std::vector<LONGLONG> ticks(static_cast<std::size_t>(count));
  MSG msg;
  for (int i = 0; i < count; ++i) {
    const LONGLONG start = Now();
    ::PostMessageW(window.get(), WM_USER, 0, 0);
    ticks[static_cast<std::size_t>(i)] = Now() - start;
    if (i % 1000 == 999)
      while (::PeekMessageW(&msg, window.get(), WM_USER, WM_USER, PM_REMOVE)) {}
  }
  return SpreadUs(std::move(ticks));
}

}  // namespace

int main() {
  const int notifications = 1000000, roundTrips = 2000, events = 100000;
  const double handler = ClientNotificationNs(notifications);
  if (handler < 0) {
    std::printf("the mouse client could not start with IdleMouse.dll beside the benchmark\n");
    return 1;
  }
  const double roundTrip = PostedRoundTripNs(roundTrips);
  std::printf("client message method:  %d notifications, %.1f ns per notification\n", notifications, handler);
  std::printf("posted round trip:      %d messages to a bare DefWindowProc window, %.1f us per message\n", roundTrips,
              roundTrip / 1000);
  std::printf("ratio round trip / method: %.0f\n", roundTrip / handler);
  const Spread callback = HookCallbackUs(events);
  std::printf("mouse hook callback:    %d events, median %.1f us, p99 %.1f us\n", events, callback.median,
              callback.p99);
  const Spread post = PostMessageUs(events / 10);
  std::printf("  of which PostMessage: %d posts, median %.1f us, p99 %.1f us\n", events / 10, post.median, post.p99);
  return 0;
}
