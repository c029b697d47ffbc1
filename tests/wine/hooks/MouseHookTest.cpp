// What only the mouse client does: the block flag given to its enable
// export, and the values its notification takes from the block. What both
// families do alike is in HookClientTest.cpp.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "HookFamilies.h"
#include "HookTestSupport.h"

namespace {

using fakehook::Call;
using hooktest::Box;
using hooktest::Event;
using hooktest::InfoBox;
using hooktest::Send;
using namespace idlezarep;

class MouseHookTest : public ::testing::Test {
 protected:
  void TearDown() override { UnloadMouseHookDll(); }
  std::vector<Box>& Boxes() { return recorder_.boxes; }

  hooktest::BoxRecorder recorder_;
  hooktest::FakeLog log_;
  hooktest::HookDriver driver_;
};

TEST_F(MouseHookTest, TheBlockFlagReachesTheEnableExport) {
  EXPECT_TRUE(TMouseHook().Block());
  // Left at its default, then after SetBlock(false).
  for (const bool block : {true, false}) {
    TMouseHook client;
    client.SetDllName("FakeMouse.dll");
    if (!block) client.SetBlock(false);
    ASSERT_TRUE(client.Start());
    const fakehook::Entry enable = log_.Entries().back();
    EXPECT_EQ(enable.call, Call::Enable);
    EXPECT_EQ(enable.block, block ? 1 : 0);
  }
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(MouseHookTest, NotificationTakesItsValuesFromTheBlock) {
  ASSERT_TRUE(driver_.CreateBlock(MouseMappingName, sizeof(MouseBlock)));
  hooktest::RecordingMouseHook client;
  client.SetDllName("FakeMouse.dll");
  ASSERT_TRUE(client.Start());
  MouseBlock& block = driver_.Mouse();
  block.X = -1;
  block.Y = 65536;
  block.Param = WM_LBUTTONDOWN;
  // The notification's own parameters make no difference.
  EXPECT_EQ(Send(client.Window(), client.MouseMsg(), 7, 0x00090008), 0);
  EXPECT_EQ(Send(client.Window(), client.MouseMsg(), 0, 0), 0);
  EXPECT_EQ(client.events, (std::vector<Event>{{'M', WM_LBUTTONDOWN, 65535, 0}, {'M', WM_LBUTTONDOWN, 65535, 0}}));
  EXPECT_EQ(client.seen.back().WParam, static_cast<WPARAM>(WM_LBUTTONDOWN));
  EXPECT_EQ(client.seen.back().LParam, 0x0000FFFF);

  // Read afresh at every notification.
  block.X = 0x12345;
  block.Y = -2;
  block.Param = -5;
  Send(client.Window(), client.MouseMsg());
  EXPECT_EQ(client.events.back(), (Event{'M', -5, 0x2345, 65534}));

  // Unassigned: consumed with 0, nothing else.
  client.OnMouseEvent = nullptr;
  EXPECT_EQ(Send(client.Window(), client.MouseMsg()), 0);
  EXPECT_EQ(client.events.size(), 3u);
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(MouseHookTest, SetBlockIsRefusedWhileActiveAndStoresAnyValueOtherwise) {
  TMouseHook client;
  client.SetDllName("FakeMouse.dll");
  ASSERT_TRUE(client.Start());
  client.SetBlock(false);
  EXPECT_EQ(Boxes(), std::vector<Box>{InfoBox("Cannot set block property of hook because hook is active!")});
  EXPECT_TRUE(client.Block());

  client.Stop();
  client.SetBlock(false);
  EXPECT_FALSE(client.Block());
  client.SetBlock(true);
  EXPECT_TRUE(client.Block());
  EXPECT_EQ(Boxes().size(), 1u);
}

}  // namespace
