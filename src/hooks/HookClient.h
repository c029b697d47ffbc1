#pragma once
// What the mouse and keyboard clients do alike, written once. A family is a
// small traits type (MouseFamily in MouseHook.h, KeyboardFamily in
// KeyboardHook.h) that names its library state, texts, exports, shared block
// and notifications. Each family's unit keeps its own library state and
// builds its own classes on HookClient<Family>, so the two families share no
// state and no base class.
#include <windows.h>

#include <string>
#include <utility>

#include "HookSupport.h"
#include "ui/Handles.h"
#include "ui/UtilityWindow.h"

namespace idlezarep::hooks {

// One family's unit-wide library state, by reference.
template <typename EnableProc, typename DisableProc>
struct LibraryState {
  bool& Loaded;  // while set, no further load is attempted
  ui::ModuleHandle& Handle;
  EnableProc& Enable;
  DisableProc& Disable;
};

template <typename Family>
void UnloadFamilyLibrary() {
  auto library = Family::Library();
  library.Loaded = false;
  if (library.Handle) {
    library.Handle.reset();
    library.Enable = nullptr;
    library.Disable = nullptr;
  }
}

// Loads the family's library and resolves both exports. False (and the
// family's box when the file cannot be loaded) on failure, or at once while
// one is loaded.
template <typename Family>
bool LoadFamilyLibrary(const std::string& dllName) {
  auto library = Family::Library();
  if (library.Loaded) return false;
  HMODULE module = LoadHookLibrary(dllName);
  if (!module) {
    ShowHookBox(Family::LoadFailedText, "Error");
    return false;
  }
  library.Handle.reset(module);
  library.Loaded = true;  // before the exports are resolved
  library.Enable = ProcAddress<typename Family::EnableProc>(module, Family::EnableName);
  library.Disable = ProcAddress<typename Family::DisableProc>(module, Family::DisableName);
  if (library.Enable && library.Disable) return true;
  UnloadFamilyLibrary<Family>();
  return false;
}

template <typename Family>
class HookClient {
 public:
  HookClient() = default;
  virtual ~HookClient() {
    Stop();
    // A window left by a failed start must not outlive the client it delivers to.
    FWindow.Destroy();
  }
  HookClient(const HookClient&) = delete;
  HookClient& operator=(const HookClient&) = delete;

  // True when the client became active. A failing step undoes nothing.
  virtual bool Start() {
    if (FActive) return false;
    if (FEnabled) return false;
    if (FDllName.empty()) return false;
    FEnableRefused = false;
    if (!LoadFamilyLibrary<Family>(FDllName)) return false;
    FLeftByFailedStart = true;  // until the start succeeds
    if (!FWindow.Create([this](ui::Message& message) { HookWndProc(message); })) return false;
    if (Family::Enable(Family::Library().Enable, FWindow.Handle(), FFields) == 0) {
      FEnableRefused = true;
      return false;
    }
    FLeftByFailedStart = false;
    FEnabled = true;
    FActive = true;
    return true;
  }

  // The view is dropped and its handle closed, the window destroyed, the
  // library disabled and then freed, in this order.
  virtual void Stop() {
    if (!FActive) return;
    if (FWindow) {
      FShared.reset();
      FMapHandle.reset();
      FWindow.Destroy();
      if (auto disable = Family::Library().Disable) disable();
    }
    UnloadFamilyLibrary<Family>();
    FBlockRefused = false;
    FActive = false;
    FEnabled = false;
  }

  // Stop, then Start afresh: how a hook that Windows removed is put back.
  // Start undoes nothing when it fails, which would leave the family's
  // library marked loaded and every later Start refused; so a start that
  // fails here releases what it left (its window, the library it loaded and
  // the family's loaded mark), and a later Restart can succeed once the
  // library works again. A library that another client of the family holds
  // is left alone. While one Restart runs (a load failure's box is open), a
  // further one does nothing.
  bool Restart() {
    if (FRestarting) return false;
    FRestarting = true;
    // What this client's own earlier start left (the program's first start,
    // whose enable the library refused) is released first.
    if (FLeftByFailedStart) ReleaseFailedStart();
    Stop();
    const bool familyFree = !Family::Library().Loaded;
    const bool started = Start();
    if (!started && familyFree) ReleaseFailedStart();
    FRestarting = false;
    return started;
  }

  // Refused, with an "Info" box, while the client is active.
  void SetDllName(const std::string& Value) {
    if (FActive) {
      ShowHookBox("Cannot activate hook because DLL name is not set.", "Info");
      return;
    }
    FDllName = Value;
  }

  // The hidden window's message method: attaches to the block when needed,
  // takes a notification's values from it, and hands the rest to
  // DefWindowProcA.
  void HookWndProc(ui::Message& Message) {
    // Attach on any message while unattached, but not for the window's own
    // destruction: Stop leaves no view and no handle behind.
    if (!FShared && !FWindow.Destroying())
      AttachSharedBlock(Family::MappingName, FAttaching, FBlockRefused, FMapHandle, FShared);
    if (!FShared) return;
    if (Family::IsNotification(FFields, Message.Msg)) {
      FHeard = true;
      Family::TakeValues(FShared.get(), Message);
      ProcessHookMessage(Message);
      return;
    }
    Message.Result = ::DefWindowProcA(FWindow.Handle(), Message.Msg, Message.WParam, Message.LParam);
  }
  virtual void ProcessHookMessage(ui::Message& Message) = 0;

  const std::string& DllName() const { return FDllName; }
  bool Active() const { return FActive; }
  HWND Window() const { return FWindow.Handle(); }
  bool Attached() const { return static_cast<bool>(FShared); }
  // The block under the library's name is not the program's own: not read.
  bool BlockRefused() const { return FBlockRefused; }
  // The last Start got as far as the enable export, which refused (our
  // libraries refuse when another program made the block first).
  bool EnableRefused() const { return FEnableRefused; }
  // Whether a notification of any kind reached the client since the last
  // call: the library's hook is working.
  bool TakeHeard() { return std::exchange(FHeard, false); }

 protected:
  // The family's own fields: the block flag and the message numbers.
  typename Family::Fields FFields;

 private:
  // What a failed Start left: a view its window's messages may have
  // attached, the window, the library and the loaded mark. The library was
  // not enabled, so it is not disabled.
  void ReleaseFailedStart() {
    FShared.reset();
    FMapHandle.reset();
    FWindow.Destroy();
    UnloadFamilyLibrary<Family>();
    FBlockRefused = false;
    FLeftByFailedStart = false;
  }

  std::string FDllName = Family::DefaultDllName;
  bool FEnabled = false;
  ui::UtilityWindow FWindow;
  bool FActive = false;
  ui::KernelHandle FMapHandle;
  ui::MappedView FShared;
  bool FAttaching = false;  // an attach attempt, and maybe its box, is running
  bool FBlockRefused = false;
  bool FEnableRefused = false;
  bool FLeftByFailedStart = false;  // the library (and maybe a window) of a failed Start
  bool FHeard = false;
  bool FRestarting = false;
};

}  // namespace idlezarep::hooks
