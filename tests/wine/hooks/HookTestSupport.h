#pragma once
// What the hook tests share: a recorder in place of the message boxes, the
// fake libraries' call log, a driver that plays a hook library's part
// (creates the block, sends notifications), and message pumping.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "../Pump.h"
#include "FakeHookLog.h"
#include "hooks/HookContract.h"
#include "ui/Handles.h"

namespace hooktest {

struct Box {
  std::string text, title;
  unsigned flags;
  bool operator==(const Box&) const = default;
};

inline Box ErrorBox(std::string text) { return {std::move(text), "Error", MB_OK | MB_ICONERROR}; }
inline Box InfoBox(std::string text) { return {std::move(text), "Info", MB_OK | MB_ICONERROR}; }

// Records every box instead of showing it. `whileOpen` runs inside each
// box, as the messages that a real box's loop dispatches would.
class BoxRecorder {
 public:
  BoxRecorder();
  ~BoxRecorder();
  BoxRecorder(const BoxRecorder&) = delete;
  BoxRecorder& operator=(const BoxRecorder&) = delete;

  std::vector<Box> boxes;
  std::function<void()> whileOpen;
};

// The log the fake libraries write; empty when created.
class FakeLog {
 public:
  FakeLog();
  std::vector<fakehook::Entry> Entries() const;
  std::vector<fakehook::Call> Calls() const;

 private:
  ui::KernelHandle mapping_;
  ui::MappedView view_;
};

// Plays the hook library: creates its named block and notifies a window.
class HookDriver {
 public:
  // With the security such a library gives it: the person's account alone.
  bool CreateBlock(const char* name, DWORD size);
  // As another program makes it first under the library's name: with the
  // access list `sddl` (a string security descriptor), or with none at all
  // (null), open to everyone.
  bool CreateOpenBlock(const char* name, DWORD size, const char* sddl);
  // A block that can be opened but not mapped for writing: it lies in a
  // file opened for reading only.
  bool CreateReadOnlyBlock(const char* name, DWORD size);
  void CloseBlock();
  HANDLE Mapping() const { return mapping_.get(); }
  idlezarep::MouseBlock& Mouse() const { return *static_cast<idlezarep::MouseBlock*>(view_.get()); }
  idlezarep::KeyboardBlock& Keyboard() const { return *static_cast<idlezarep::KeyboardBlock*>(view_.get()); }

 private:
  bool CreateBlockWith(const char* name, DWORD size, SECURITY_ATTRIBUTES* attributes);
  ui::KernelHandle file_;
  ui::KernelHandle mapping_;
  ui::MappedView view_;
};

// The result of the window procedure for a sent message.
LRESULT Send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

using wintest::PumpUntil;

// A working copy of `library` (from the test's folder) planted as
// Planted.dll in a folder of its own, which is made the current directory
// and put first on PATH, all for the object's life: a load that searches
// either place finds it there.
class PlantedLibrary {
 public:
  explicit PlantedLibrary(const char* library);
  ~PlantedLibrary();
  PlantedLibrary(const PlantedLibrary&) = delete;
  PlantedLibrary& operator=(const PlantedLibrary&) = delete;
  bool Planted() const { return planted_; }

 private:
  std::wstring folder_, file_, oldFolder_, oldPath_;
  bool planted_ = false;
};

// True when a mapping of that name exists now.
bool BlockExists(const char* name);

// Handles of each kind held by owner types now, to compare before and after.
struct LiveCounts {
  int kernel, module, window, view;
  bool operator==(const LiveCounts&) const = default;
};
LiveCounts Live();

}  // namespace hooktest
