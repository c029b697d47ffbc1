// The mouse client with fake libraries built by the tests and a driver in
// place of the library's input side: every failure path, the events, the
// family-wide library state and the order of Stop.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "HookTestSupport.h"
#include "common/PublicFunc.h"
#include "hooks/IdleConst.h"
#include "hooks/KeyboardHook.h"
#include "hooks/MouseHook.h"

namespace {

using fakehook::Call;
using hooktest::Box;
using hooktest::ErrorBox;
using hooktest::InfoBox;
using hooktest::Live;
using hooktest::LiveCounts;
using hooktest::Send;
using namespace idlezarep;

struct MouseEvent {
  std::int32_t param, x, y;
  bool operator==(const MouseEvent&) const = default;
};

// Records its events and the records that reach ProcessHookMessage.
class RecordingMouseHook : public TMouseHook {
 public:
  RecordingMouseHook() {
    OnMouseEvent = [this](std::int32_t param, std::int32_t x, std::int32_t y) { events.push_back({param, x, y}); };
  }
  void ProcessHookMessage(ui::Message& message) override {
    seen.push_back(message);
    TMouseHook::ProcessHookMessage(message);
  }
  std::vector<MouseEvent> events;
  std::vector<ui::Message> seen;
};

class MouseHookTest : public ::testing::Test {
 protected:
  // Failed starts leave a family loaded for good; the next test starts afresh.
  void TearDown() override {
    UnloadMouseHookDll();
    UnloadKeyboardHookDll();
  }
  std::vector<Box>& Boxes() { return recorder_.boxes; }
  static std::vector<Box> AttachBoxes() {
    return {ErrorBox("cannot create share memory!"), ErrorBox("cannot map share memory!")};
  }
  bool CreateBlock() { return driver_.CreateBlock(MouseMappingName, sizeof(MouseBlock)); }

  hooktest::BoxRecorder recorder_;
  hooktest::FakeLog log_;
  hooktest::HookDriver driver_;
};

TEST_F(MouseHookTest, StartEnablesTheHiddenWindowWithTheBlockFlag) {
  const LiveCounts before = Live();
  {
    TMouseHook fresh;
    EXPECT_EQ(fresh.DllName(), "IdleMouse.dll");
    EXPECT_TRUE(fresh.Block());
    EXPECT_FALSE(fresh.Active());
    EXPECT_EQ(fresh.Window(), nullptr);
    EXPECT_EQ(fresh.MouseMsg(), ::RegisterWindowMessageA(MouseMessageName));
    EXPECT_EQ(Live(), before);  // nothing loaded, no window
  }
  // Left at its default, then after SetBlock(false).
  for (const bool block : {true, false}) {
    TMouseHook client;
    client.SetDllName("FakeMouse.dll");
    if (!block) client.SetBlock(false);
    ASSERT_TRUE(client.Start());
    EXPECT_TRUE(client.Active());
    EXPECT_TRUE(MouseHookDllLoaded);
    ASSERT_NE(client.Window(), nullptr);
    EXPECT_FALSE(client.Attached());  // attaching waits for the first message
    const fakehook::Entry enable = log_.Entries().back();
    EXPECT_EQ(enable.call, Call::Enable);
    EXPECT_EQ(enable.window, reinterpret_cast<std::uintptr_t>(client.Window()));
    EXPECT_EQ(enable.block, block ? 1 : 0);
  }
  EXPECT_EQ(log_.Calls(), (std::vector<Call>{Call::Loaded, Call::Enable, Call::Disable, Call::Unloaded, Call::Loaded,
                                             Call::Enable, Call::Disable, Call::Unloaded}));
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(Live(), before);
}

TEST_F(MouseHookTest, LibraryThatCannotBeLoadedShowsTheBoxOfItsFamilyEachTime) {
  const LiveCounts before = Live();
  TMouseHook mouse;
  mouse.SetDllName("NoSuchLibrary.dll");  // the box names IdleMouse.dll all the same
  EXPECT_FALSE(mouse.Start());
  EXPECT_FALSE(MouseHookDllLoaded);
  EXPECT_FALSE(mouse.Start());  // tries again
  TKeyboardHook keys;
  keys.SetDllName("NoSuchLibrary.dll");
  EXPECT_FALSE(keys.Start());
  EXPECT_EQ(Boxes(), (std::vector<Box>{ErrorBox("IdleMouse.dll library could not be loaded !"),
                                       ErrorBox("IdleMouse.dll library could not be loaded !"),
                                       ErrorBox("IdleKeyboard.dll library could not be loaded !")}));
  EXPECT_EQ(mouse.Window(), nullptr);
  EXPECT_EQ(Live(), before);
}

// A working library planted in the current directory or on PATH is not run.
TEST_F(MouseHookTest, LibraryIsLoadedFromTheProgramFolderOnly) {
  char temp[MAX_PATH];
  ::GetTempPathA(MAX_PATH, temp);
  const std::string folder = std::string(temp) + "idlezarep-planted-" + std::to_string(::GetCurrentProcessId());
  const std::string planted = folder + "\\Planted.dll";
  ::CreateDirectoryA(folder.c_str(), nullptr);
  ASSERT_TRUE(::CopyFileA((ExecutableFolder() + "FakeMouse.dll").c_str(), planted.c_str(), FALSE));
  char oldFolder[MAX_PATH];
  ::GetCurrentDirectoryA(MAX_PATH, oldFolder);
  std::string oldPath(32767, '\0');
  oldPath.resize(::GetEnvironmentVariableA("PATH", oldPath.data(), static_cast<DWORD>(oldPath.size())));
  ::SetCurrentDirectoryA(folder.c_str());
  ::SetEnvironmentVariableA("PATH", (folder + ";" + oldPath).c_str());

  TMouseHook client;
  client.SetDllName("Planted.dll");
  const bool started = client.Start();

  ::SetCurrentDirectoryA(oldFolder);
  ::SetEnvironmentVariableA("PATH", oldPath.c_str());
  ::DeleteFileA(planted.c_str());
  ::RemoveDirectoryA(folder.c_str());
  EXPECT_FALSE(started);
  EXPECT_TRUE(log_.Entries().empty());  // never loaded
  EXPECT_EQ(Boxes(), std::vector<Box>{ErrorBox("IdleMouse.dll library could not be loaded !")});
}

TEST_F(MouseHookTest, LibraryWithoutAnExportIsFreedWithoutABoxAndStartTriesAgain) {
  const LiveCounts before = Live();
  TMouseHook mouse;
  mouse.SetDllName("FakeMouseNoDisable.dll");
  EXPECT_FALSE(mouse.Start());
  EXPECT_FALSE(MouseHookDllLoaded);
  EXPECT_EQ(::GetModuleHandleA("FakeMouseNoDisable.dll"), nullptr);
  EXPECT_FALSE(mouse.Start());
  // A mouse library has neither keyboard export.
  TKeyboardHook keys;
  keys.SetDllName("FakeMouse.dll");
  EXPECT_FALSE(keys.Start());
  EXPECT_FALSE(KeyboardHookDllLoaded);
  EXPECT_EQ(log_.Calls(),
            (std::vector<Call>{Call::Loaded, Call::Unloaded, Call::Loaded, Call::Unloaded, Call::Loaded, Call::Unloaded}));
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(mouse.Window(), nullptr);
  EXPECT_EQ(Live(), before);
}

TEST_F(MouseHookTest, OneStartedClientPerFamilyWhateverTheNameAndFamiliesIndependent) {
  TMouseHook first;
  first.SetDllName("FakeMouse.dll");
  ASSERT_TRUE(first.Start());
  const LiveCounts before = Live();
  const auto logged = log_.Entries().size();

  TMouseHook second;
  second.SetDllName("NoSuchLibrary.dll");
  EXPECT_FALSE(second.Start());
  EXPECT_EQ(second.Window(), nullptr);
  EXPECT_EQ(Live(), before);  // nothing loaded, no window made
  EXPECT_EQ(log_.Entries().size(), logged);
  EXPECT_TRUE(first.Active());

  TKeyboardHook keys;
  keys.SetDllName("FakeKeyboard.dll");
  EXPECT_TRUE(keys.Start());
  first.Stop();
  EXPECT_TRUE(keys.Active());
  EXPECT_TRUE(KeyboardHookDllLoaded);

  second.SetDllName("FakeMouse.dll");
  EXPECT_TRUE(second.Start());
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(MouseHookTest, StartWithAnEmptyNameOrOnAnActiveClientDoesNothing) {
  TMouseHook client;
  client.SetDllName("");
  EXPECT_EQ(client.DllName(), "");
  EXPECT_FALSE(client.Start());
  EXPECT_FALSE(MouseHookDllLoaded);
  EXPECT_TRUE(log_.Entries().empty());

  client.SetDllName("FakeMouse.dll");
  ASSERT_TRUE(client.Start());
  const HWND window = client.Window();
  const LiveCounts before = Live();
  EXPECT_FALSE(client.Start());
  EXPECT_TRUE(client.Active());
  EXPECT_EQ(client.Window(), window);
  EXPECT_EQ(Live(), before);
  EXPECT_EQ(log_.Calls(), (std::vector<Call>{Call::Loaded, Call::Enable}));
  EXPECT_TRUE(Boxes().empty());
}

LRESULT CALLBACK RefuseWindowCreation(int code, WPARAM wParam, LPARAM lParam) {
  return code == HCBT_CREATEWND ? 1 : ::CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(MouseHookTest, WindowThatCannotBeMadeLeavesTheLibraryLoadedForGood) {
  TMouseHook client;
  client.SetDllName("FakeMouse.dll");
  HHOOK refuse = ::SetWindowsHookExA(WH_CBT, RefuseWindowCreation, nullptr, ::GetCurrentThreadId());
  ASSERT_NE(refuse, nullptr);
  const bool started = client.Start();
  ::UnhookWindowsHookEx(refuse);
  EXPECT_FALSE(started);
  EXPECT_EQ(client.Window(), nullptr);
  EXPECT_TRUE(MouseHookDllLoaded);

  client.Stop();  // inactive: does nothing
  EXPECT_TRUE(MouseHookDllLoaded);
  EXPECT_NE(::GetModuleHandleA("FakeMouse.dll"), nullptr);
  EXPECT_FALSE(client.Start());
  TMouseHook other;
  other.SetDllName("FakeMouse.dll");
  EXPECT_FALSE(other.Start());
  EXPECT_EQ(other.Window(), nullptr);
  EXPECT_EQ(log_.Calls(), std::vector<Call>{Call::Loaded});
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(MouseHookTest, EnableReturningZeroLeavesTheWindowAndTheLibraryForGood) {
  TMouseHook client;
  client.SetDllName("FakeMouseEnableFails.dll");
  EXPECT_FALSE(client.Start());
  const HWND window = client.Window();
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(client.Active());
  EXPECT_TRUE(MouseHookDllLoaded);

  client.Stop();  // inactive: does nothing
  EXPECT_TRUE(::IsWindow(window));
  EXPECT_TRUE(MouseHookDllLoaded);
  EXPECT_FALSE(client.Start());
  TMouseHook other;
  other.SetDllName("FakeMouse.dll");
  EXPECT_FALSE(other.Start());
  EXPECT_EQ(log_.Calls(), (std::vector<Call>{Call::Loaded, Call::Enable}));
  EXPECT_TRUE(Boxes().empty());

  // The window left behind still runs the attach step for what it receives.
  EXPECT_EQ(Send(window, WM_QUERYOPEN), 0);
  EXPECT_EQ(Boxes(), AttachBoxes());
}

TEST_F(MouseHookTest, MissingBlockShowsBothBoxesAndEveryMessageTriesAgain) {
  RecordingMouseHook client;
  client.SetDllName("FakeMouse.dll");
  ASSERT_TRUE(client.Start());
  const LiveCounts before = Live();

  EXPECT_EQ(Send(client.Window(), client.MouseMsg()), 0);
  EXPECT_EQ(Boxes(), AttachBoxes());
  EXPECT_TRUE(client.events.empty());
  EXPECT_FALSE(client.Attached());
  EXPECT_EQ(Live(), before);

  // Any message tries again and, unattached, gets 0 and no default processing.
  EXPECT_EQ(Send(client.Window(), WM_QUERYOPEN), 0);
  EXPECT_EQ(Boxes().size(), 4u);

  ASSERT_TRUE(CreateBlock());
  EXPECT_EQ(Send(client.Window(), WM_QUERYOPEN), ::DefWindowProcA(client.Window(), WM_QUERYOPEN, 0, 0));
  EXPECT_NE(::DefWindowProcA(client.Window(), WM_QUERYOPEN, 0, 0), 0);
  EXPECT_TRUE(client.Attached());
  driver_.Mouse().X = 10;
  driver_.Mouse().Y = 20;
  driver_.Mouse().Param = WM_MOUSEMOVE;
  EXPECT_EQ(Send(client.Window(), client.MouseMsg()), 0);
  EXPECT_EQ(client.events, (std::vector<MouseEvent>{{WM_MOUSEMOVE, 10, 20}}));
  EXPECT_EQ(Boxes().size(), 4u);
}

TEST_F(MouseHookTest, BlockThatCannotBeMappedShowsOneBoxAndClosesItsHandle) {
  ASSERT_TRUE(driver_.CreateReadOnlyBlock(MouseMappingName, sizeof(MouseBlock)));
  RecordingMouseHook client;
  client.SetDllName("FakeMouse.dll");
  ASSERT_TRUE(client.Start());
  const LiveCounts before = Live();
  EXPECT_EQ(Send(client.Window(), client.MouseMsg()), 0);
  EXPECT_EQ(Boxes(), std::vector<Box>{ErrorBox("cannot map share memory!")});
  EXPECT_EQ(Live(), before);  // the mapping handle was closed again
  EXPECT_FALSE(client.Attached());
  EXPECT_TRUE(client.events.empty());
}

TEST_F(MouseHookTest, NotificationTakesItsValuesFromTheBlock) {
  ASSERT_TRUE(CreateBlock());
  RecordingMouseHook client;
  client.SetDllName("FakeMouse.dll");
  ASSERT_TRUE(client.Start());
  MouseBlock& block = driver_.Mouse();
  block.X = -1;
  block.Y = 65536;
  block.Param = WM_LBUTTONDOWN;
  // The notification's own parameters make no difference.
  EXPECT_EQ(Send(client.Window(), client.MouseMsg(), 7, 0x00090008), 0);
  EXPECT_EQ(Send(client.Window(), client.MouseMsg(), 0, 0), 0);
  EXPECT_EQ(client.events, (std::vector<MouseEvent>{{WM_LBUTTONDOWN, 65535, 0}, {WM_LBUTTONDOWN, 65535, 0}}));
  EXPECT_EQ(client.seen.back().WParam, static_cast<WPARAM>(WM_LBUTTONDOWN));
  EXPECT_EQ(client.seen.back().LParam, 0x0000FFFF);

  // Read afresh at every notification.
  block.X = 0x12345;
  block.Y = -2;
  block.Param = -5;
  Send(client.Window(), client.MouseMsg());
  EXPECT_EQ(client.events.back(), (MouseEvent{-5, 0x2345, 65534}));

  // Unassigned: consumed with 0, nothing else.
  client.OnMouseEvent = nullptr;
  EXPECT_EQ(Send(client.Window(), client.MouseMsg()), 0);
  EXPECT_EQ(client.events.size(), 3u);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(MouseHookTest, MessagesWhileAnAttachBoxIsOpenStartNoFurtherAttempt) {
  RecordingMouseHook client;
  client.SetDllName("FakeMouse.dll");
  ASSERT_TRUE(client.Start());
  std::vector<LRESULT> nested;
  recorder_.whileOpen = [&] {
    nested.push_back(Send(client.Window(), client.MouseMsg()));
    nested.push_back(Send(client.Window(), WM_QUERYOPEN));
  };
  EXPECT_EQ(Send(client.Window(), client.MouseMsg()), 0);
  EXPECT_EQ(Boxes(), AttachBoxes());  // no boxes inside boxes
  EXPECT_EQ(nested, (std::vector<LRESULT>{0, 0, 0, 0}));
  EXPECT_TRUE(client.events.empty());
}

TEST_F(MouseHookTest, SettersRefuseWhileActiveAndStoreAnyValueOtherwise) {
  TMouseHook client;
  client.SetDllName("FakeMouse.dll");
  ASSERT_TRUE(client.Start());
  client.SetDllName("Other.dll");
  client.SetBlock(false);
  EXPECT_EQ(Boxes(), (std::vector<Box>{InfoBox("Cannot activate hook because DLL name is not set."),
                                       InfoBox("Cannot set block property of hook because hook is active!")}));
  EXPECT_EQ(client.DllName(), "FakeMouse.dll");
  EXPECT_TRUE(client.Block());

  client.Stop();
  client.SetDllName("");
  client.SetBlock(false);
  EXPECT_EQ(client.DllName(), "");
  EXPECT_FALSE(client.Block());
  EXPECT_EQ(Boxes().size(), 2u);
}

// What a WH_CALLWNDPROC hook sees when the hidden window gets WM_DESTROY.
struct AtDestroy {
  HWND window;
  const char* blockName;
  bool seen = false;
  bool blockOpen = false;
  LiveCounts live{};
};
AtDestroy* atDestroy = nullptr;

LRESULT CALLBACK WatchDestroy(int code, WPARAM wParam, LPARAM lParam) {
  const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && atDestroy && sent->hwnd == atDestroy->window && sent->message == WM_DESTROY) {
    atDestroy->seen = true;
    atDestroy->blockOpen = hooktest::BlockExists(atDestroy->blockName);
    atDestroy->live = Live();
  }
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(MouseHookTest, DestroyingAnActiveClientReleasesEverythingInOrder) {
  const LiveCounts before = Live();
  { TMouseHook inactive; }
  EXPECT_TRUE(log_.Entries().empty());

  auto client = std::make_unique<RecordingMouseHook>();
  client->SetDllName("FakeMouse.dll");
  ASSERT_TRUE(client->Start());
  ASSERT_TRUE(CreateBlock());
  Send(client->Window(), WM_QUERYOPEN);
  ASSERT_TRUE(client->Attached());
  driver_.CloseBlock();  // now only the client keeps the block alive

  AtDestroy watch{client->Window(), MouseMappingName};
  atDestroy = &watch;
  HHOOK hook = ::SetWindowsHookExA(WH_CALLWNDPROC, WatchDestroy, nullptr, ::GetCurrentThreadId());
  client.reset();
  ::UnhookWindowsHookEx(hook);
  atDestroy = nullptr;

  // View and handle went before the window, the window before Disable, the library last.
  ASSERT_TRUE(watch.seen);
  EXPECT_FALSE(watch.blockOpen);
  EXPECT_EQ(watch.live.view, before.view);
  EXPECT_EQ(watch.live.kernel, before.kernel);
  const auto entries = log_.Entries();
  ASSERT_EQ(log_.Calls(), (std::vector<Call>{Call::Loaded, Call::Enable, Call::Disable, Call::Unloaded}));
  EXPECT_EQ(entries[2].windowAlive, 0);
  EXPECT_EQ(entries[2].blockOpen, 0);
  // The window's own destruction messages started no attach attempt.
  EXPECT_TRUE(Boxes().empty());
  EXPECT_FALSE(MouseHookDllLoaded);
  EXPECT_EQ(::GetModuleHandleA("FakeMouse.dll"), nullptr);
  EXPECT_EQ(Live(), before);
}

TEST_F(MouseHookTest, ErrorEscapingTheEventIsReportedAndNotificationsGoOn) {
  ASSERT_TRUE(CreateBlock());
  RecordingMouseHook client;
  client.SetDllName("FakeMouse.dll");
  ASSERT_TRUE(client.Start());
  auto record = client.OnMouseEvent;
  client.OnMouseEvent = [](std::int32_t, std::int32_t, std::int32_t) { throw std::runtime_error("handler failed"); };
  EXPECT_EQ(Send(client.Window(), client.MouseMsg()), 0);
  EXPECT_EQ(Boxes(), (std::vector<Box>{{"handler failed", "IdleZarep", MB_OK | MB_ICONERROR}}));
  client.OnMouseEvent = record;
  Send(client.Window(), client.MouseMsg());
  EXPECT_EQ(client.events.size(), 1u);
}

}  // namespace
