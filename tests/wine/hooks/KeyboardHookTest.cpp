// What only the keyboard client does: two notifications, each raising its
// own event with the key from the block. What both families do alike is in
// HookClientTest.cpp.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "HookFamilies.h"
#include "HookTestSupport.h"

namespace {

using hooktest::Event;
using hooktest::Send;
using namespace idlezarep;

class KeyboardHookTest : public ::testing::Test {
 protected:
  void TearDown() override { UnloadKeyboardHookDll(); }

  hooktest::BoxRecorder recorder_;
  hooktest::FakeLog log_;
  hooktest::HookDriver driver_;
};

TEST_F(KeyboardHookTest, KeyDownAndKeyUpEachRaiseOnlyTheirOwnEvent) {
  ASSERT_TRUE(driver_.CreateBlock(KeyboardMappingName, sizeof(KeyboardBlock)));
  hooktest::RecordingKeyboardHook client;
  client.SetDllName("FakeKeyboard.dll");
  ASSERT_TRUE(client.Start());

  driver_.Keyboard().KeyValue = 'A';
  EXPECT_EQ(Send(client.Window(), client.KeyDownMsg(), 5, 0x1234), 0);
  EXPECT_EQ(client.events, (std::vector<Event>{{'D', 'A'}}));
  // wParam comes from the block; lParam stays as delivered.
  EXPECT_EQ(client.seen.back().WParam, static_cast<WPARAM>('A'));
  EXPECT_EQ(client.seen.back().LParam, 0x1234);
  EXPECT_EQ(Send(client.Window(), client.KeyUpMsg(), 0, 0x5678), 0);
  EXPECT_EQ(client.events.back(), (Event{'U', 'A'}));
  EXPECT_EQ(client.seen.back().LParam, 0x5678);

  driver_.Keyboard().KeyValue = VK_SHIFT;
  Send(client.Window(), client.KeyDownMsg());
  EXPECT_EQ(client.events.back(), (Event{'D', VK_SHIFT}));
  EXPECT_EQ(client.events.size(), 3u);

  // Unassigned events: consumed with 0. Other messages: default processing.
  client.OnKeyDown = nullptr;
  client.OnKeyUp = nullptr;
  EXPECT_EQ(Send(client.Window(), client.KeyDownMsg()), 0);
  EXPECT_EQ(Send(client.Window(), client.KeyUpMsg()), 0);
  EXPECT_EQ(client.events.size(), 3u);
  EXPECT_EQ(Send(client.Window(), WM_QUERYOPEN), ::DefWindowProcA(client.Window(), WM_QUERYOPEN, 0, 0));
  EXPECT_TRUE(recorder_.boxes.empty());
}

}  // namespace
