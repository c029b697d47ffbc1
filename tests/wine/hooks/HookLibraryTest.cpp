// Our own IdleMouse.dll and IdleKeyboard.dll (built beside the tests):
// their exports, their blocks, and real injected input reaching the clients.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <thread>
#include <vector>

#include "HookTestSupport.h"
#include "InjectedInput.h"
#include "hooks/HookSupport.h"
#include "hooks/IdleConst.h"
#include "hooks/KeyboardHook.h"
#include "hooks/MouseHook.h"

namespace {

using hooktest::BlockExists;
using hooktest::MoveMouseTo;
using hooktest::PressKey;
using hooktest::PumpUntil;
using namespace idlezarep;

// Counts the messages of one number that reach a window.
struct CountingWindow {
  explicit CountingWindow(UINT counted) {
    window.Create([this, counted](ui::Message& message) { count += message.Msg == counted; });
  }
  ui::UtilityWindow window;
  int count = 0;
};

// Both libraries, loaded by name from the test's folder, and their exports.
struct OurLibraries {
  struct Procs {
    EnableMouseHookProc enableMouse;
    DisableMouseHookProc disableMouse;
    EnableKeyboardHookProc enableKeyboard;
    DisableKeyboardHookProc disableKeyboard;
  };
  bool Loaded() const {
    return mouse && keyboard && procs.enableMouse && procs.disableMouse && procs.enableKeyboard &&
           procs.disableKeyboard;
  }
  Procs Exports() const { return procs; }

  ui::ModuleHandle mouse{::LoadLibraryA("IdleMouse.dll")};
  ui::ModuleHandle keyboard{::LoadLibraryA("IdleKeyboard.dll")};
  Procs procs{hooks::ProcAddress<EnableMouseHookProc>(mouse.get(), "EnableMouseHook"),
              hooks::ProcAddress<DisableMouseHookProc>(mouse.get(), "DisableMouseHook"),
              hooks::ProcAddress<EnableKeyboardHookProc>(keyboard.get(), "EnableKeyboardHook"),
              hooks::ProcAddress<DisableKeyboardHookProc>(keyboard.get(), "DisableKeyboardHook")};
};

TEST(OurHookLibrariesTest, EnableMakesTheBlockOnceAndDisableTakesItAway) {
  const OurLibraries libraries;
  ASSERT_TRUE(libraries.Loaded());
  const auto [enableMouse, disableMouse, enableKeyboard, disableKeyboard] = libraries.Exports();
  CountingWindow target(0);

  disableMouse();  // without Enable: nothing
  disableKeyboard();
  EXPECT_FALSE(BlockExists(MouseMappingName));
  EXPECT_FALSE(BlockExists(KeyboardMappingName));

  EXPECT_NE(enableMouse(target.window.Handle(), TRUE), 0);
  EXPECT_NE(enableKeyboard(target.window.Handle()), 0);
  EXPECT_TRUE(BlockExists(MouseMappingName));
  EXPECT_TRUE(BlockExists(KeyboardMappingName));
  EXPECT_EQ(enableMouse(target.window.Handle(), FALSE), 0);  // a second Enable fails and changes nothing
  EXPECT_EQ(enableKeyboard(target.window.Handle()), 0);
  EXPECT_TRUE(BlockExists(MouseMappingName));

  disableMouse();
  disableKeyboard();
  EXPECT_FALSE(BlockExists(MouseMappingName));
  EXPECT_FALSE(BlockExists(KeyboardMappingName));
  disableMouse();  // twice: nothing

  EXPECT_NE(enableMouse(target.window.Handle(), FALSE), 0);  // enabled again after Disable
  disableMouse();
}

// A block made first under a library's name by another program, open to
// everyone: Enable refuses it and makes nothing, and the block stays the
// other program's. A block of the program's own that something still holds
// (a restart of the hooks while the check tool watches) is taken again.
TEST(OurHookLibrariesTest, EnableRefusesABlockAnotherProgramMadeFirst) {
  const OurLibraries libraries;
  ASSERT_TRUE(libraries.Loaded());
  const auto [enableMouse, disableMouse, enableKeyboard, disableKeyboard] = libraries.Exports();
  CountingWindow target(0);
  for (const char* sddl : {static_cast<const char*>(nullptr), "D:(A;;GA;;;WD)"}) {
    const char* what = sddl ? sddl : "no access list";
    hooktest::HookDriver other;
    ASSERT_TRUE(other.CreateOpenBlock(MouseMappingName, sizeof(MouseBlock), sddl)) << what;
    hooktest::HookDriver otherKeys;
    ASSERT_TRUE(otherKeys.CreateOpenBlock(KeyboardMappingName, sizeof(KeyboardBlock), sddl)) << what;
    EXPECT_EQ(enableMouse(target.window.Handle(), FALSE), 0) << what;
    EXPECT_EQ(enableKeyboard(target.window.Handle()), 0) << what;
    // Nothing was enabled: a second try refuses in the same way, not as a second Enable.
    EXPECT_EQ(enableMouse(target.window.Handle(), FALSE), 0) << what;
    disableMouse();
    disableKeyboard();
    other.CloseBlock();
    otherKeys.CloseBlock();
    EXPECT_FALSE(BlockExists(MouseMappingName)) << what;
  }

  EXPECT_NE(enableMouse(target.window.Handle(), FALSE), 0);
  ui::KernelHandle held(::OpenFileMappingA(FILE_MAP_READ, FALSE, MouseMappingName));
  ASSERT_TRUE(held);
  disableMouse();
  EXPECT_TRUE(BlockExists(MouseMappingName)) << "still held";
  EXPECT_NE(enableMouse(target.window.Handle(), FALSE), 0) << "its own block, still held, is taken again";
  ui::MappedView view(::MapViewOfFile(held.get(), FILE_MAP_READ, 0, 0, 0));
  ASSERT_TRUE(view);
  const auto& block = *static_cast<const volatile MouseBlock*>(view.get());
  const std::uint32_t before = block.Sequence;
  MoveMouseTo(321, 123);
  EXPECT_TRUE(PumpUntil([&] { return block.Sequence != before; }, 5000)) << "the library writes into it";
  disableMouse();
}

struct MouseEvent {
  std::int32_t param, x, y;
  bool operator==(const MouseEvent&) const = default;
};

TEST(OurHookLibrariesTest, InjectedInputReachesTheClientsAndIsNotSwallowed) {
  hooktest::BoxRecorder recorder;
  TMouseHook mouse;  // default names and the default block flag (true)
  TKeyboardHook keys;
  std::vector<MouseEvent> moves;
  std::vector<std::int32_t> downs, ups;
  mouse.OnMouseEvent = [&](std::int32_t param, std::int32_t x, std::int32_t y) { moves.push_back({param, x, y}); };
  keys.OnKeyDown = [&](std::int32_t key) { downs.push_back(key); };
  keys.OnKeyUp = [&](std::int32_t key) { ups.push_back(key); };
  ASSERT_TRUE(mouse.Start());
  ASSERT_TRUE(keys.Start());
  const auto has = [](const auto& list, const auto& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
  };

  const int width = ::GetSystemMetrics(SM_CXSCREEN), height = ::GetSystemMetrics(SM_CYSCREEN);
  for (const POINT to : {POINT{width / 2, height / 2}, POINT{width / 4, height / 4}}) {
    MoveMouseTo(to.x, to.y);
    const MouseEvent expected{WM_MOUSEMOVE, to.x, to.y};
    EXPECT_TRUE(PumpUntil([&] { return has(moves, expected); }, 5000)) << to.x << "," << to.y;
    POINT cursor;
    ::GetCursorPos(&cursor);  // the move went on to the system
    EXPECT_EQ(cursor.x, to.x);
    EXPECT_EQ(cursor.y, to.y);
  }

  // One press, one release, each reported as a key and not which one.
  PressKey('A', true);
  EXPECT_TRUE(PumpUntil([&] { return !downs.empty(); }, 5000));
  EXPECT_TRUE(::GetAsyncKeyState('A') & 0x8000);  // the key went on to the system
  PressKey('A', false);
  EXPECT_TRUE(PumpUntil([&] { return !ups.empty(); }, 5000));
  EXPECT_EQ(downs, std::vector<std::int32_t>{AnyKey});
  EXPECT_EQ(ups, std::vector<std::int32_t>{AnyKey});

  // The blocks hold the last event and count the events written.
  {
    ui::KernelHandle block(::OpenFileMappingA(FILE_MAP_READ, FALSE, MouseMappingName));
    ui::MappedView view(::MapViewOfFile(block.get(), FILE_MAP_READ, 0, 0, 0));
    const auto* mouseBlock = static_cast<const MouseBlock*>(view.get());
    ASSERT_NE(mouseBlock, nullptr);
    EXPECT_EQ(mouseBlock->X, width / 4);
    EXPECT_EQ(mouseBlock->Y, height / 4);
    EXPECT_EQ(mouseBlock->Param, WM_MOUSEMOVE);
    EXPECT_GE(mouseBlock->Sequence, moves.size());
  }
  EXPECT_TRUE(recorder.boxes.empty());
  mouse.Stop();
  keys.Stop();
  EXPECT_FALSE(BlockExists(MouseMappingName));
  EXPECT_FALSE(BlockExists(KeyboardMappingName));
}

TEST(OurHookLibrariesTest, NothingIsReportedOnceDisabled) {
  const OurLibraries libraries;
  ASSERT_TRUE(libraries.Loaded());
  const auto [enableMouse, disableMouse, enableKeyboard, disableKeyboard] = libraries.Exports();
  CountingWindow mouseTarget(::RegisterWindowMessageA(MouseMessageName));
  CountingWindow keyTarget(::RegisterWindowMessageA(KeyDownMessageName));
  const int width = ::GetSystemMetrics(SM_CXSCREEN), height = ::GetSystemMetrics(SM_CYSCREEN);

  ASSERT_NE(enableMouse(mouseTarget.window.Handle(), FALSE), 0);
  ASSERT_NE(enableKeyboard(keyTarget.window.Handle()), 0);
  MoveMouseTo(width / 2, height / 4);
  PressKey('B', true);
  PressKey('B', false);
  EXPECT_TRUE(PumpUntil([&] { return mouseTarget.count > 0 && keyTarget.count > 0; }, 5000));

  disableMouse();
  disableKeyboard();
  mouseTarget.count = keyTarget.count = 0;
  MoveMouseTo(width / 4, height / 2);
  PressKey('B', true);
  PressKey('B', false);
  EXPECT_FALSE(PumpUntil([&] { return mouseTarget.count > 0 || keyTarget.count > 0; }, 500));
}

// The hook runs on the library's own thread: input is counted in the block
// while the thread that enabled the library waits and pumps nothing.
TEST(OurHookLibrariesTest, TheHookWorksWhileTheEnablingThreadPumpsNothing) {
  TMouseHook mouse;
  TKeyboardHook keys;
  ASSERT_TRUE(mouse.Start());
  ASSERT_TRUE(keys.Start());
  const struct {
    const char* mappingName;
    void (*send)();
  } cases[] = {
      {MouseMappingName, [] { MoveMouseTo(123, 97); }},
      {KeyboardMappingName,
       [] {
         PressKey('C', true);
         PressKey('C', false);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mappingName);
    ui::KernelHandle mapping(::OpenFileMappingA(FILE_MAP_READ, FALSE, c.mappingName));
    ui::MappedView view(::MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, 0));
    ASSERT_TRUE(view);
    const auto* count = static_cast<const volatile std::uint32_t*>(view.get());  // the event count at offset 0
    const std::uint32_t before = *count;
    bool counted = false;
    std::thread sender([&] {
      c.send();
      const DWORD start = ::GetTickCount();
      while (*count == before && ::GetTickCount() - start < 5000) ::Sleep(10);
      counted = *count != before;
    });
    sender.join();  // blocks this thread; it pumps nothing meanwhile
    EXPECT_TRUE(counted);
  }
}

}  // namespace
