// The keyboard client with the fake keyboard library and a driver: its
// events, its own texts on the failure paths, and the order of Stop.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "HookTestSupport.h"
#include "hooks/IdleConst.h"
#include "hooks/KeyboardHook.h"

namespace {

using fakehook::Call;
using hooktest::Box;
using hooktest::ErrorBox;
using hooktest::InfoBox;
using hooktest::Live;
using hooktest::LiveCounts;
using hooktest::Send;
using namespace idlezarep;

struct KeyEvent {
  char kind;  // 'D' down, 'U' up
  std::int32_t keyValue;
  bool operator==(const KeyEvent&) const = default;
};

class RecordingKeyboardHook : public TKeyboardHook {
 public:
  RecordingKeyboardHook() {
    SetDllName("FakeKeyboard.dll");
    OnKeyDown = [this](std::int32_t key) { events.push_back({'D', key}); };
    OnKeyUp = [this](std::int32_t key) { events.push_back({'U', key}); };
  }
  void ProcessHookMessage(ui::Message& message) override {
    seen.push_back(message);
    TKeyboardHook::ProcessHookMessage(message);
  }
  std::vector<KeyEvent> events;
  std::vector<ui::Message> seen;
};

class KeyboardHookTest : public ::testing::Test {
 protected:
  void TearDown() override { UnloadKeyboardHookDll(); }
  std::vector<Box>& Boxes() { return recorder_.boxes; }
  bool CreateBlock() { return driver_.CreateBlock(KeyboardMappingName, sizeof(KeyboardBlock)); }

  hooktest::BoxRecorder recorder_;
  hooktest::FakeLog log_;
  hooktest::HookDriver driver_;
};

TEST_F(KeyboardHookTest, KeyDownAndKeyUpEachRaiseOnlyTheirOwnEvent) {
  ASSERT_TRUE(CreateBlock());
  RecordingKeyboardHook client;
  EXPECT_EQ(client.KeyDownMsg(), ::RegisterWindowMessageA(KeyDownMessageName));
  EXPECT_EQ(client.KeyUpMsg(), ::RegisterWindowMessageA(KeyUpMessageName));
  ASSERT_TRUE(client.Start());
  EXPECT_EQ(log_.Entries().back().window, reinterpret_cast<std::uintptr_t>(client.Window()));

  driver_.Keyboard().KeyValue = 'A';
  EXPECT_EQ(Send(client.Window(), client.KeyDownMsg(), 5, 0x1234), 0);
  EXPECT_EQ(client.events, (std::vector<KeyEvent>{{'D', 'A'}}));
  // wParam comes from the block; lParam stays as delivered.
  EXPECT_EQ(client.seen.back().WParam, static_cast<WPARAM>('A'));
  EXPECT_EQ(client.seen.back().LParam, 0x1234);
  EXPECT_EQ(Send(client.Window(), client.KeyUpMsg(), 0, 0x5678), 0);
  EXPECT_EQ(client.events.back(), (KeyEvent{'U', 'A'}));

  driver_.Keyboard().KeyValue = VK_SHIFT;
  Send(client.Window(), client.KeyDownMsg());
  EXPECT_EQ(client.events.back(), (KeyEvent{'D', VK_SHIFT}));
  EXPECT_EQ(client.events.size(), 3u);

  // Unassigned events: consumed with 0. Other messages: default processing.
  client.OnKeyDown = nullptr;
  client.OnKeyUp = nullptr;
  EXPECT_EQ(Send(client.Window(), client.KeyDownMsg()), 0);
  EXPECT_EQ(Send(client.Window(), client.KeyUpMsg()), 0);
  EXPECT_EQ(client.events.size(), 3u);
  EXPECT_EQ(Send(client.Window(), WM_QUERYOPEN), ::DefWindowProcA(client.Window(), WM_QUERYOPEN, 0, 0));
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(KeyboardHookTest, FailurePathsShowTheKeyboardBoxes) {
  RecordingKeyboardHook client;
  client.SetDllName("NoSuchLibrary.dll");
  EXPECT_FALSE(client.Start());
  client.SetDllName("FakeMouse.dll");  // no keyboard exports: freed again, no box
  EXPECT_FALSE(client.Start());
  EXPECT_FALSE(KeyboardHookDllLoaded);
  EXPECT_EQ(::GetModuleHandleA("FakeMouse.dll"), nullptr);

  client.SetDllName("FakeKeyboard.dll");
  ASSERT_TRUE(client.Start());
  EXPECT_FALSE(client.Start());
  EXPECT_EQ(Send(client.Window(), client.KeyDownMsg()), 0);  // no block yet
  client.SetDllName("Other.dll");
  EXPECT_EQ(client.DllName(), "FakeKeyboard.dll");
  EXPECT_TRUE(client.events.empty());
  EXPECT_EQ(Boxes(), (std::vector<Box>{ErrorBox("IdleKeyboard.dll library could not be loaded !"),
                                       ErrorBox("cannot create share memory!"), ErrorBox("cannot map share memory!"),
                                       InfoBox("Cannot activate hook because DLL name is not set.")}));
}

TEST_F(KeyboardHookTest, StopReleasesEverythingInOrderAndTheFamilyCanStartAgain) {
  const LiveCounts before = Live();
  RecordingKeyboardHook client;
  ASSERT_TRUE(client.Start());
  ASSERT_TRUE(CreateBlock());
  Send(client.Window(), WM_QUERYOPEN);
  ASSERT_TRUE(client.Attached());
  driver_.CloseBlock();

  client.Stop();
  client.Stop();  // inactive now: nothing more
  EXPECT_FALSE(client.Active());
  EXPECT_EQ(client.Window(), nullptr);
  EXPECT_FALSE(client.Attached());
  EXPECT_FALSE(KeyboardHookDllLoaded);
  const auto entries = log_.Entries();
  ASSERT_EQ(log_.Calls(), (std::vector<Call>{Call::Loaded, Call::Enable, Call::Disable, Call::Unloaded}));
  EXPECT_EQ(entries[2].windowAlive, 0);
  EXPECT_EQ(entries[2].blockOpen, 0);
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(Live(), before);

  RecordingKeyboardHook again;
  EXPECT_TRUE(again.Start());
}

}  // namespace
