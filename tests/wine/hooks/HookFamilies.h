#pragma once
// The two client families as the tests see them: a recording client of
// each, and a case type per family that names its fakes, texts, block and
// notifications, so one table of tests runs for both.
#include <windows.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "HookTestSupport.h"
#include "hooks/IdleConst.h"
#include "hooks/KeyboardHook.h"
#include "hooks/MouseHook.h"

namespace hooktest {

// An event as a recording client saw it: 'M' OnMouseEvent(a, b, c),
// 'D' OnKeyDown(a), 'U' OnKeyUp(a).
struct Event {
  char kind;
  std::int32_t a, b = 0, c = 0;
  bool operator==(const Event&) const = default;
};

// Records its events and the records that reach ProcessHookMessage. While
// `failWith` is set its events throw instead.
template <typename Client>
class Recording : public Client {
 public:
  void ProcessHookMessage(ui::Message& message) override {
    seen.push_back(message);
    Client::ProcessHookMessage(message);
  }
  void Record(Event event) {
    if (failWith) throw std::runtime_error(failWith);
    events.push_back(event);
  }
  std::vector<Event> events;
  std::vector<ui::Message> seen;
  const char* failWith = nullptr;
};

class RecordingMouseHook : public Recording<idlezarep::TMouseHook> {
 public:
  RecordingMouseHook() {
    OnMouseEvent = [this](std::int32_t param, std::int32_t x, std::int32_t y) { Record({'M', param, x, y}); };
  }
};

class RecordingKeyboardHook : public Recording<idlezarep::TKeyboardHook> {
 public:
  RecordingKeyboardHook() {
    OnKeyDown = [this](std::int32_t key) { Record({'D', key}); };
    OnKeyUp = [this](std::int32_t key) { Record({'U', key}); };
  }
};

struct MouseCase {
  using Plain = idlezarep::TMouseHook;
  using Client = RecordingMouseHook;
  using OtherFamily = idlezarep::TKeyboardHook;
  static constexpr char Fake[] = "FakeMouse.dll";
  static constexpr char FakeNoDisable[] = "FakeMouseNoDisable.dll";
  static constexpr char FakeEnableFails[] = "FakeMouseEnableFails.dll";
  static constexpr char FakeEnableFailsOnce[] = "FakeMouseEnableFailsOnce.dll";
  static constexpr char DefaultName[] = "IdleMouse.dll";
  static constexpr char LoadFailed[] = "IdleMouse.dll library could not be loaded !";
  static constexpr char OtherLoadFailed[] = "IdleKeyboard.dll library could not be loaded !";
  static constexpr const char* MappingName = idlezarep::MouseMappingName;
  static constexpr DWORD BlockSize = sizeof(idlezarep::MouseBlock);

  static bool Loaded() { return idlezarep::MouseHookDllLoaded; }
  static bool OtherLoaded() { return idlezarep::KeyboardHookDllLoaded; }
  static std::vector<UINT> Messages(const Plain& client) { return {client.MouseMsg()}; }
  static std::vector<UINT> RegisteredMessages() { return {::RegisterWindowMessageA(idlezarep::MouseMessageName)}; }
  static UINT Notification(const Plain& client) { return client.MouseMsg(); }
  // Writes an event into the block; the event the client raises for it.
  static Event WriteEvent(const HookDriver& driver) {
    driver.Mouse().X = 10;
    driver.Mouse().Y = 20;
    driver.Mouse().Param = WM_MOUSEMOVE;
    return {'M', WM_MOUSEMOVE, 10, 20};
  }
};

struct KeyboardCase {
  using Plain = idlezarep::TKeyboardHook;
  using Client = RecordingKeyboardHook;
  using OtherFamily = idlezarep::TMouseHook;
  static constexpr char Fake[] = "FakeKeyboard.dll";
  static constexpr char FakeNoDisable[] = "FakeKeyboardNoDisable.dll";
  static constexpr char FakeEnableFails[] = "FakeKeyboardEnableFails.dll";
  static constexpr char FakeEnableFailsOnce[] = "FakeKeyboardEnableFailsOnce.dll";
  static constexpr char DefaultName[] = "IdleKeyboard.dll";
  static constexpr char LoadFailed[] = "IdleKeyboard.dll library could not be loaded !";
  static constexpr char OtherLoadFailed[] = "IdleMouse.dll library could not be loaded !";
  static constexpr const char* MappingName = idlezarep::KeyboardMappingName;
  static constexpr DWORD BlockSize = sizeof(idlezarep::KeyboardBlock);

  static bool Loaded() { return idlezarep::KeyboardHookDllLoaded; }
  static bool OtherLoaded() { return idlezarep::MouseHookDllLoaded; }
  static std::vector<UINT> Messages(const Plain& client) { return {client.KeyDownMsg(), client.KeyUpMsg()}; }
  static std::vector<UINT> RegisteredMessages() {
    return {::RegisterWindowMessageA(idlezarep::KeyDownMessageName),
            ::RegisterWindowMessageA(idlezarep::KeyUpMessageName)};
  }
  static UINT Notification(const Plain& client) { return client.KeyDownMsg(); }
  static Event WriteEvent(const HookDriver& driver) {
    driver.Keyboard().KeyValue = 'A';
    return {'D', 'A'};
  }
};

}  // namespace hooktest
