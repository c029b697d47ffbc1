// The hidden utility window that the hook clients receive their messages in.
#include <gtest/gtest.h>
#include <windows.h>

#include <stdexcept>
#include <vector>

#include "HookTestSupport.h"
#include "ui/UtilityWindow.h"

namespace {

TEST(UtilityWindowTest, HiddenZeroSizeOwnerlessToolPopupThatGetsBroadcasts) {
  ui::UtilityWindow window;
  const UINT broadcast = ::RegisterWindowMessageA("IdleZarepUtilityWindowTest");
  int broadcasts = 0;
  ASSERT_TRUE(window.Create([&](ui::Message& message) { broadcasts += message.Msg == broadcast; }));
  const HWND hwnd = window.Handle();
  const auto style = static_cast<DWORD>(::GetWindowLongPtrA(hwnd, GWL_STYLE));
  const auto exStyle = static_cast<DWORD>(::GetWindowLongPtrA(hwnd, GWL_EXSTYLE));
  EXPECT_TRUE(style & WS_POPUP);
  EXPECT_FALSE(style & WS_VISIBLE);
  EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW);
  EXPECT_EQ(::GetWindow(hwnd, GW_OWNER), nullptr);
  RECT rect;
  ::GetWindowRect(hwnd, &rect);
  EXPECT_EQ(rect.right - rect.left, 0);
  EXPECT_EQ(rect.bottom - rect.top, 0);
  EXPECT_EQ(::GetClassLongPtrA(hwnd, GCLP_WNDPROC), reinterpret_cast<ULONG_PTR>(&::DefWindowProcA));
  // A top-level window, not a message-only one: broadcasts reach it.
  EXPECT_EQ(::GetAncestor(hwnd, GA_PARENT), ::GetDesktopWindow());
  DWORD_PTR ignored;
  ::SendMessageTimeoutA(HWND_BROADCAST, broadcast, 0, 0, SMTO_ABORTIFHUNG, 2000, &ignored);
  EXPECT_EQ(broadcasts, 1);
}

TEST(UtilityWindowTest, DeliversEveryMessageUntilItsDestructionWithTheResultPresetToZero) {
  hooktest::BoxRecorder recorder;
  const int windowsBefore = ui::LiveHandles(ui::HandleKind::Window);
  ui::UtilityWindow window;
  struct Seen {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result;
    bool destroying;
    HWND handle;
  };
  std::vector<Seen> seen;
  ASSERT_TRUE(window.Create([&](ui::Message& message) {
    seen.push_back({message.Msg, message.WParam, message.LParam, message.Result, window.Destroying(), window.Handle()});
    if (message.Msg == WM_USER + 1) message.Result = 42;
    if (message.Msg == WM_USER + 2) throw std::runtime_error("method failed");
  }));
  const HWND hwnd = window.Handle();
  EXPECT_EQ(ui::LiveHandles(ui::HandleKind::Window), windowsBefore + 1);
  EXPECT_TRUE(seen.empty());  // creation messages got default processing

  EXPECT_EQ(::SendMessageA(hwnd, WM_USER + 1, 3, -4), 42);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].wParam, 3u);
  EXPECT_EQ(seen[0].lParam, -4);
  EXPECT_EQ(seen[0].result, 0);
  EXPECT_EQ(::SendMessageA(hwnd, WM_USER + 2, 0, 0), 0);  // the error stops at the window
  EXPECT_EQ(recorder.boxes.size(), 1u);

  seen.clear();
  window.Destroy();
  EXPECT_EQ(window.Handle(), nullptr);
  EXPECT_FALSE(::IsWindow(hwnd));
  EXPECT_EQ(ui::LiveHandles(ui::HandleKind::Window), windowsBefore);
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen[seen.size() - 2].msg, static_cast<UINT>(WM_DESTROY));
  EXPECT_EQ(seen.back().msg, static_cast<UINT>(WM_NCDESTROY));
  for (const Seen& s : seen) {
    EXPECT_TRUE(s.destroying);
    EXPECT_EQ(s.handle, hwnd);
  }
  EXPECT_FALSE(window.Destroying());
}

}  // namespace
