#include <gtest/gtest.h>

#include <string_view>

#include "popup/PopupPlacement.h"

namespace {

using namespace idlezarep;

TEST(PopupMonitorFromText, OnlyActiveInAnyCaseChoosesTheActiveMonitor) {
  for (const std::string_view text : {"Active", "active", "ACTIVE", "aCtIvE"})
    EXPECT_EQ(PopupMonitorFromText(text), PopupMonitor::Active) << text;
  // Missing, the default, misspelt, or more than the word: the primary monitor.
  const std::string_view others[] = {
      "", "Primary", "primary", "Activ", "Actives", "Active monitor", "Aktive", "1", std::string_view("Active\0", 7)};
  for (const std::string_view text : others) EXPECT_EQ(PopupMonitorFromText(text), PopupMonitor::Primary) << text;
}

TEST(ChoosePopupMonitor, TheMonitorInFrontThenThePointersThenThePrimary) {
  constexpr MonitorKey primary = 1, second = 2, third = 3, unknown = 0;
  using enum ForegroundKind;
  const struct {
    const char* what;
    PopupMonitor setting;
    ForegroundKind foreground;
    MonitorKey foregroundMonitor, pointerMonitor, want;
  } cases[] = {
      {"primary: whatever is in front", PopupMonitor::Primary, Window, second, third, primary},
      {"primary: pointer elsewhere, nothing in front", PopupMonitor::Primary, None, unknown, third, primary},
      {"another program's window in front", PopupMonitor::Active, Window, second, third, second},
      {"a window in front on the primary, the pointer elsewhere", PopupMonitor::Active, Window, primary, third,
       primary},
      {"nothing in front: the pointer's", PopupMonitor::Active, None, unknown, third, third},
      {"the desktop in front: the pointer's", PopupMonitor::Active, Desktop, second, third, third},
      {"this program's own window in front: the pointer's", PopupMonitor::Active, OwnProgram, second, third, third},
      {"a window whose monitor the system could not tell", PopupMonitor::Active, Window, unknown, third, third},
      {"nothing in front and the pointer's place unknown", PopupMonitor::Active, None, unknown, unknown, primary},
      {"own window in front and the pointer's place unknown", PopupMonitor::Active, OwnProgram, second, unknown,
       primary},
  };
  for (const auto& c : cases) {
    const ScreenFacts facts{primary, c.foreground, c.foregroundMonitor, c.pointerMonitor};
    EXPECT_EQ(ChoosePopupMonitor(c.setting, facts), c.want) << c.what;
  }
}

// Popups stacking on two monitors, 117 pixels high: each monitor has its own
// pile, and within a pile places follow the count of popups open there.
TEST(MonitorStacks, EachMonitorPilesItsOwnPopups) {
  constexpr MonitorKey left = 10, right = 20;
  constexpr std::int32_t height = 117;
  const struct {
    const char* what;
    bool open;
    MonitorKey monitor;
    std::int32_t wantPopPosY;  // for an opened popup
    std::int32_t wantLeft, wantRight;
  } steps[] = {
      {"first on the left", true, left, 0, 1, 0},
      {"first on the right: the left one does not push it up", true, right, 0, 1, 1},
      {"second on the left", true, left, 117, 2, 1},
      {"third on the left", true, left, 234, 3, 1},
      {"second on the right", true, right, 117, 3, 2},
      {"one on the left closes", false, left, 0, 2, 2},
      {"the next on the left takes the place of the top one still there", true, left, 234, 3, 2},
      {"both on the right close", false, right, 0, 3, 1},
      {"", false, right, 0, 3, 0},
      {"a close more than were open leaves 0", false, right, 0, 3, 0},
      {"the right starts again at the bottom", true, right, 0, 3, 1},
  };
  MonitorStacks stacks;
  for (const auto& s : steps) {
    if (s.open) {
      EXPECT_EQ(StackPosition(stacks.Open(s.monitor), height), s.wantPopPosY) << s.what;
    } else {
      stacks.Close(s.monitor);
    }
    EXPECT_EQ(stacks.OpenOn(left), s.wantLeft) << s.what;
    EXPECT_EQ(stacks.OpenOn(right), s.wantRight) << s.what;
  }
  EXPECT_EQ(stacks.OpenOn(30), 0);  // a monitor never used
}

// A popup that grew to fit its text counts its own height: those opened
// after it sit above it, and once it closes they pile as before.
TEST(MonitorStacks, APopupThatGrewCountsItsOwnHeight) {
  constexpr MonitorKey left = 10, right = 20;
  constexpr std::int32_t height = 117;
  MonitorStacks stacks;
  const auto popPosY = [&](MonitorKey monitor, std::int32_t open, std::int32_t dpi = 96) {
    return StackPosition(open, height) + stacks.GrownExtra(monitor, height, dpi);
  };
  EXPECT_EQ(popPosY(left, stacks.Open(left)), 0);
  stacks.Grew(left, 200, 96);
  EXPECT_EQ(popPosY(left, stacks.Open(left)), 200) << "above the one that grew";
  EXPECT_EQ(popPosY(left, stacks.Open(left) /* 3 */), 317);
  EXPECT_EQ(popPosY(right, stacks.Open(right)), 0) << "another monitor's pile";
  EXPECT_EQ(popPosY(0, 5), 4 * 117 + 83) << "every monitor's popups count where the primary's pile takes all";
  EXPECT_EQ(stacks.GrownExtra(left, height, 144), 300 - 117) << "measured again at another scale";
  stacks.Close(left, 200, 96);  // the one that grew goes
  EXPECT_EQ(stacks.GrownExtra(left, height, 96), 0);
  EXPECT_EQ(popPosY(left, stacks.Open(left)), 234);
  // Only a popup that grew takes its height away with it.
  stacks.Grew(right, 150, 96);
  stacks.Close(right);
  EXPECT_EQ(stacks.GrownExtra(right, height, 96), 33);
  stacks.Close(right, 150, 120);  // another scale: not the one that grew
  EXPECT_EQ(stacks.GrownExtra(right, height, 96), 33);
}

TEST(LandingRect, TheBottomRightOfTheWorkAreaPopPosYUp) {
  const struct {
    PixelRect workArea;
    std::int32_t width, height, popPosY;
    PixelRect want;
  } cases[] = {
      {{0, 0, 1024, 768}, 300, 117, 0, {724, 651, 1024, 768}},
      {{0, 0, 1024, 728}, 300, 117, 117, {724, 494, 1024, 611}},       // a taskbar below
      {{1024, 0, 2048, 768}, 300, 117, 117, {1748, 534, 2048, 651}},   // a monitor to the right
      {{-1080, -400, 0, 1520}, 450, 176, 176, {-450, 1168, 0, 1344}},  // portrait, left of the primary, at 150 %
  };
  for (const auto& c : cases)
    EXPECT_EQ(LandingRect(c.workArea, c.width, c.height, c.popPosY), c.want) << c.workArea.right << " " << c.popPosY;
}

}  // namespace
