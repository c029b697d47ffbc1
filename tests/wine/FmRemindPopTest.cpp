// The popup window under Wine: its kind of window, the slide, clicks and
// hover, the text's geometry, what it paints, and whole cycles on real timers.
#include <map>

#include "PopupFixture.h"
#include "popup/MsnBitmap.h"
#include "popup/PopupMath.h"
#include "ui/Canvas.h"
#include "ui/Handles.h"

namespace popup_test {
namespace {

using idlezarep::kMsnHeight;
using idlezarep::kMsnWidth;

TEST_F(PopupTest, ABorderlessTopMostToolWindowNamedAfterItsClassAtTheWorkAreasCorner) {
  TFmRemindPop* window = Show();
  HWND hwnd = window->Handle();
  wchar_t text[64];
  ::GetClassNameW(hwnd, text, 64);
  EXPECT_STREQ(text, L"TFmRemindPop");
  ::GetWindowTextW(hwnd, text, 64);
  EXPECT_STREQ(text, L"健康提示");  // its title, for readers that name windows
  const LONG_PTR style = ::GetWindowLongPtrW(hwnd, GWL_STYLE);
  const LONG_PTR exStyle = ::GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
  EXPECT_TRUE(style & WS_POPUP);
  EXPECT_EQ(style & WS_CAPTION, 0);
  EXPECT_EQ(style & WS_THICKFRAME, 0);
  EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW);
  EXPECT_TRUE(exStyle & WS_EX_NOACTIVATE);
  EXPECT_TRUE(exStyle & WS_EX_TOPMOST);
  EXPECT_TRUE(::IsWindowVisible(hwnd));
  // Shown 0 pixels high with its right edge on the work area's.
  const RECT area = WorkArea();
  const RECT r = WindowRect(hwnd);
  EXPECT_EQ(r.left, area.right - 300);
  EXPECT_EQ(r.right, area.right);
  EXPECT_EQ(r.top, area.bottom);
  EXPECT_EQ(r.bottom, area.bottom);
  EXPECT_TRUE(window->tmrShow->Running());
  EXPECT_EQ(window->tmrShow->Interval(), 100u);
  EXPECT_EQ(window->tmrHide->Interval(), 100u);
  EXPECT_EQ(window->tmrExit->Interval(), 30000u);
  EXPECT_FALSE(window->tmrHide->Enabled());
  EXPECT_FALSE(window->tmrExit->Enabled());
}

TEST_F(PopupTest, ShowingOrClickingAPopupLeavesTheKeyboardWhereItWas) {
  HWND typing = ::CreateWindowExW(0, L"EDIT", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200, nullptr, nullptr,
                                  nullptr, nullptr);
  ASSERT_NE(typing, nullptr);
  ::SetForegroundWindow(typing);
  ::SetFocus(typing);
  PumpExceptTimers();
  ASSERT_EQ(::GetForegroundWindow(), typing);
  TFmRemindPop* window = Show();
  SlideIn(window);
  EXPECT_EQ(::GetForegroundWindow(), typing);
  EXPECT_EQ(::GetActiveWindow(), typing);
  EXPECT_EQ(::GetFocus(), typing);

  // A real click on the text neither: the popup never takes the focus.
  const RECT r = WindowRect(window->Handle());
  ::SetCursorPos(r.left + 150, r.top + 58);
  INPUT click[2] = {};
  click[0].type = click[1].type = INPUT_MOUSE;
  click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  ASSERT_EQ(::SendInput(2, click, sizeof(INPUT)), 2u);
  RunUntil([] { return false; }, 300);
  EXPECT_EQ(::GetForegroundWindow(), typing);
  EXPECT_EQ(::GetFocus(), typing);
  ::DestroyWindow(typing);
}

TEST_F(PopupTest, SlidesInHoldsSlidesOutAndFreesItselfWithItsBottomEdgeFixed) {
  const RECT area = WorkArea();
  TFmRemindPop* window = Show();
  std::vector<int> tops;
  std::vector<int> heights;
  while (window->tmrShow->Enabled()) {
    window->tmrShowTimer(*window->tmrShow);
    const RECT r = WindowRect(window->Handle());
    heights.push_back(r.bottom - r.top);
    tops.push_back(r.top);
    EXPECT_EQ(r.bottom, area.bottom);
  }
  EXPECT_EQ(heights, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 117}));
  EXPECT_EQ(tops.front(), area.bottom - 10);
  EXPECT_EQ(tops.back(), area.bottom - 117);
  // Holding: only the hold timer runs.
  EXPECT_FALSE(window->tmrShow->Enabled());
  EXPECT_TRUE(window->tmrExit->Running());
  EXPECT_FALSE(window->tmrHide->Enabled());

  window->tmrExitTimer(*window->tmrExit);
  EXPECT_TRUE(window->tmrHide->Running());
  EXPECT_TRUE(window->tmrExit->Enabled());  // stays on; its later ticks change nothing
  heights.clear();
  for (;;) {
    window->tmrHideTimer(*window->tmrHide);
    if (pop_->PopCount() == 0) break;
    const RECT r = WindowRect(window->Handle());
    heights.push_back(r.bottom - r.top);
    EXPECT_EQ(r.bottom, area.bottom);
    window->tmrExitTimer(*window->tmrExit);  // does not restart the slide-out
  }
  EXPECT_EQ(heights, (std::vector<int>{107, 97, 87, 77, 67, 57, 47, 37, 27, 17, 7}));
  // Closed: freed once the running handler has returned.
  ASSERT_EQ(TFmRemindPop::AliveWindows().size(), 1u);
  HWND hwnd = window->Handle();
  PumpExceptTimers();
  EXPECT_TRUE(TFmRemindPop::AliveWindows().empty());
  EXPECT_FALSE(::IsWindow(hwnd));
}

TEST_F(PopupTest, ASpeedAtLeastTheHeightTakesOneTickEachWay) {
  pop_->SetScrollSpeed(117);
  TFmRemindPop* window = Show();
  EXPECT_EQ(SlideIn(window), (std::vector<int>{117}));
  EXPECT_TRUE(SlideOut(window).empty());
  EXPECT_EQ(pop_->PopCount(), 0);
}

TEST_F(PopupTest, AClickOnTheBackgroundOrTitleWhileSlidingInSlidesOutAtOnceAndNeverHolds) {
  for (const bool onTitle : {false, true}) {
    TFmRemindPop* window = Show();
    for (int i = 0; i < 4; ++i) window->tmrShowTimer(*window->tmrShow);
    ASSERT_EQ(window->Height(), 40);
    const ui::Label& title = *window->lblTitle;
    if (onTitle) Click(window->Handle(), title.Left() + 2, title.Top() + 2);
    else Click(window->Handle(), 290, 35);
    EXPECT_FALSE(window->tmrShow->Enabled());
    EXPECT_TRUE(window->tmrHide->Running());
    std::vector<int> heights;
    for (;;) {
      window->tmrHideTimer(*window->tmrHide);
      if (pop_->PopCount() == 0) break;
      heights.push_back(window->Height());
    }
    EXPECT_EQ(heights, (std::vector<int>{30, 20, 10}));
    EXPECT_FALSE(window->tmrExit->Enabled());
    PumpExceptTimers();
  }
}

TEST_F(PopupTest, AClickOnTheTextRaisesOnURLClickWithTheRemindIdAndChangesNothing) {
  std::vector<std::int32_t> clicked;
  TFmRemindPop* window = Show(7);
  SlideIn(window);
  const ui::Label& text = *window->lblTxt;
  const int x = text.Left() + text.Width() / 2, y = text.Top() + text.Height() / 2;

  Click(window->Handle(), x, y);  // unassigned: nothing is called, nothing breaks
  pop_->OnURLClick = [&](std::int32_t id) { clicked.push_back(id); };
  Click(window->Handle(), x, y);
  EXPECT_EQ(clicked, (std::vector<std::int32_t>{7}));
  EXPECT_TRUE(window->tmrExit->Enabled());
  EXPECT_FALSE(window->tmrHide->Enabled());
  EXPECT_EQ(window->Height(), 117);

  // Pressed on the text and released elsewhere: no click at all.
  PressAt(window->Handle(), x, y);
  ReleaseAt(window->Handle(), 290, 3);
  EXPECT_EQ(clicked.size(), 1u);
  EXPECT_FALSE(window->tmrHide->Enabled());
}

TEST_F(PopupTest, WhereTitleAndTextOverlapTheTitleGetsTheClick) {
  const std::string tall = ProgramText() + ProgramText() + ProgramText() + ProgramText();
  std::vector<std::int32_t> clicked;
  pop_->OnURLClick = [&](std::int32_t id) { clicked.push_back(id); };
  TFmRemindPop* window = Show(3, "健康提示", tall);
  SlideIn(window);
  const ui::Label& title = *window->lblTitle;
  const ui::Label& text = *window->lblTxt;
  const POINT inTitle{title.Left() + title.Width() - 3, title.Top() + 3};
  ASSERT_TRUE(text.Contains(inTitle)) << "the text should reach over the title";
  Click(window->Handle(), inTitle.x, inTitle.y);
  EXPECT_TRUE(clicked.empty());
  EXPECT_TRUE(window->tmrHide->Running());
}

TEST_F(PopupTest, TheTextTakesTheHoverFontWhileThePointerIsOverItAndIsMeasuredAgain) {
  pop_->TxtOverFont().SetHeight(-16);  // a bigger hover font shows the new measuring
  TFmRemindPop* window = Show();
  SlideIn(window);
  ui::Label& text = *window->lblTxt;
  const RECT before = text.BoundsRect();
  HWND hwnd = window->Handle();

  MoveTo(hwnd, 290, 5);  // the background: nothing changes
  EXPECT_EQ(text.Font().Attributes(), pop_->TxtFont().Attributes());
  MoveTo(hwnd, text.Left() + 5, text.Top() + 5);
  EXPECT_EQ(text.Font().Attributes(), pop_->TxtOverFont().Attributes());
  EXPECT_EQ(text.Left(), before.left);  // keeps its place, not centred again
  EXPECT_EQ(text.Top(), before.top);
  EXPECT_GT(text.Height(), before.bottom - before.top);
  MoveTo(hwnd, text.Left() + 6, text.Top() + 6);
  EXPECT_EQ(text.Font().Attributes(), pop_->TxtOverFont().Attributes());
  MoveTo(hwnd, 290, 5);
  EXPECT_EQ(text.Font().Attributes(), pop_->TxtFont().Attributes());
  MoveTo(hwnd, text.Left() + 5, text.Top() + 5);
  ::SendMessageW(hwnd, WM_MOUSELEAVE, 0, 0);  // the pointer left the window
  EXPECT_EQ(text.Font().Attributes(), pop_->TxtFont().Attributes());
  // Later changes to the component's fonts reach the window only through the hover swap.
  pop_->TitleFont().SetHeight(-30);
  EXPECT_EQ(window->lblTitle->Font().Height(), -12);
}

struct LineMetrics {
  int lineHeight, spaceWidth;
};
LineMetrics Measure(const ui::Font& font) {
  ui::ScreenDC screen(::GetDC(nullptr));
  ui::SelectScope select(screen.get(), font.Handle());
  TEXTMETRICW tm;
  ::GetTextMetricsW(screen.get(), &tm);
  SIZE space;
  ::GetTextExtentPoint32W(screen.get(), L" ", 1, &space);
  return {tm.tmHeight, space.cx};
}

TEST_F(PopupTest, TheTextIsWrappedAt252PixelsAndCentredInTheWholePanel) {
  const std::string longWord(60, 'W');
  std::string tall;
  for (int i = 0; i < 12; ++i) tall += "第" + std::to_string(i) + "行\n";
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"the program's text", ProgramText()},
      {"a word wider than 252", "短 " + longWord + " 短"},
      {"a word wider than the panel", longWord + longWord},
      {"empty", ""},
      {"taller than the panel", tall},
  };
  const LineMetrics metrics = Measure(pop_->TxtFont());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TFmRemindPop* window = Show(0, "健康提示", c.text);
    const ui::Label& text = *window->lblTxt;
    EXPECT_EQ(text.Left(), (300 - text.Width()) / 2);
    EXPECT_EQ(text.Top(), (117 - text.Height()) / 2);
    EXPECT_EQ(text.Height() % metrics.lineHeight, 0);
    if (c.text == ProgramText()) {
      EXPECT_LE(text.Width(), 252);
      EXPECT_GT(text.Width(), 200);
      EXPECT_GE(text.Height(), 2 * metrics.lineHeight);
      EXPECT_GE(text.Left(), 24);
    } else if (c.text.empty()) {
      EXPECT_EQ(text.Height(), metrics.lineHeight);
      EXPECT_EQ(text.Width(), metrics.spaceWidth);
    } else if (c.text == tall) {
      EXPECT_EQ(text.Height(), 12 * metrics.lineHeight);
      EXPECT_LT(text.Top(), 0);
    } else if (c.text.size() > 100) {
      EXPECT_GT(text.Width(), 300);
      EXPECT_LT(text.Left(), 0);
      EXPECT_EQ(text.Height(), metrics.lineHeight);  // one word stays on one line
    } else {
      EXPECT_GT(text.Width(), 252);
      EXPECT_LT(text.Left(), 24);
      EXPECT_EQ(text.Height(), 3 * metrics.lineHeight);
    }
    // The title keeps its place and takes the size of its text, on one line.
    EXPECT_EQ(window->lblTitle->Left(), 8);
    EXPECT_EQ(window->lblTitle->Top(), 8);
    EXPECT_EQ(window->lblTitle->Height(), Measure(pop_->TitleFont()).lineHeight);
    EXPECT_GT(window->lblTitle->Width(), 30);
  }
}

TEST_F(PopupTest, AnAmpersandMarksTheNextCharacterAndTwoShowOne) {
  ui::Label& title = *Show(0, "", "")->lblTitle;
  const auto width = [&](const char* caption, bool accel) {
    title.SetShowAccelChar(accel);
    title.SetCaption(caption);
    return title.Width();
  };
  EXPECT_EQ(width("&A", true), width("A", true));  // the mark is not shown
  EXPECT_GT(width("&A", false), width("A", false));
  EXPECT_EQ(width("&&", true), width("&", false));  // "&&" shows one "&"
}

TEST_F(PopupTest, TheBackgroundIsTheGradientAndTheBarIsTheMsnResource) {
  TFmRemindPop* window = Show();
  ui::Bitmap& background = window->Background();
  ASSERT_EQ(background.Width(), 296);
  ASSERT_EQ(background.Height(), 113);
  HDC dc = background.Canvas().Handle();
  const auto rgb = [](int r, int g, int b) { return RGB(r, g, b); };
  for (const int x : {0, 150, 295}) {
    EXPECT_EQ(::GetPixel(dc, x, 0), rgb(153, 204, 255));
    EXPECT_EQ(::GetPixel(dc, x, 56), rgb(204, 229, 255));
    EXPECT_EQ(::GetPixel(dc, x, 112), rgb(254, 255, 255));
  }
  ui::Bitmap& bar = window->BottomBar();
  ASSERT_EQ(bar.Width(), kMsnWidth);
  ASSERT_EQ(bar.Height(), kMsnHeight);
  HDC barDc = bar.Canvas().Handle();
  for (const auto& [x, y] : {std::pair{0, 0}, {72, 0}, {100, 1}, {137, 2}, {93, 2}, {116, 1}}) {
    const idlezarep::Rgb want = idlezarep::MsnPixel(x, y);
    EXPECT_EQ(::GetPixel(barDc, x, y), rgb(want.red, want.green, want.blue)) << x << "," << y;
  }

  // Horizontal: the columns run from start to end; a system colour code
  // as the end stands for that colour's current value.
  pop_->SetOrientation(idlezarep::mbHorizontal);
  pop_->SetGradientColorStart(0x000000FF);
  pop_->SetGradientColorEnd(ui::clBtnFace);
  HDC sideways = Show()->Background().Canvas().Handle();
  const auto noSystemColors = [](int) -> std::uint32_t { return 0; };
  const auto face = static_cast<std::int32_t>(::GetSysColor(COLOR_BTNFACE));
  for (const int x : {0, 100, 295})
    for (const int y : {0, 112})
      EXPECT_EQ(::GetPixel(sideways, x, y),
                static_cast<COLORREF>(idlezarep::GradientColor(0xFF, face, 297, x + 1, noSystemColors)));
  EXPECT_EQ(::GetPixel(sideways, 0, 50), rgb(255, 0, 0));
}

TEST(MsnResource, TheExecutableHoldsTheBitmapByteForByte) {
  HMODULE module = ::GetModuleHandleW(nullptr);
  HRSRC info = ::FindResourceW(module, L"MSN", MAKEINTRESOURCEW(2) /* RT_BITMAP */);
  ASSERT_NE(info, nullptr);
  const auto* bytes = static_cast<const std::uint8_t*>(::LockResource(::LoadResource(module, info)));
  const std::vector<std::uint8_t> file = idlezarep::MsnBitmapFile();
  // A bitmap resource is the file without its 14-byte file header.
  ASSERT_EQ(::SizeofResource(module, info), file.size() - 14);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes, bytes + file.size() - 14),
            std::vector<std::uint8_t>(file.begin() + 14, file.end()));
}

TEST(MulDiv, AgreesWithWindows) {
  const std::int32_t values[] = {0, 1, -1, 2, -2, 3, 5, -51, 112, 113, 255, -255, 46341, 0x7FFFFFFF, -0x7FFFFFFF};
  for (const std::int32_t a : values)
    for (const std::int32_t b : values)
      for (const std::int32_t c : values)
        EXPECT_EQ(idlezarep::MulDiv(a, b, c), ::MulDiv(a, b, c)) << a << " " << b << " " << c;
}

TEST_F(PopupTest, AtFullHeightItPaintsFrameGradientBarAndText) {
  TFmRemindPop* window = Show();
  SlideIn(window);
  ::UpdateWindow(window->Handle());
  const Pixels p = Capture(window->Handle(), 300, 117);
  const std::uint32_t face = AsPixel(ui::ColorToRGB(ui::clBtnFace));
  for (int y = 0; y < 113; y += 7) {
    for (const int x : {0, 1, 298, 299}) EXPECT_EQ(p.At(x, y), face) << x << "," << y;
  }
  for (int x = 0; x < 300; x += 13) {
    EXPECT_EQ(p.At(x, 0), face);
    EXPECT_EQ(p.At(x, 1), face);
  }
  for (int x = 2; x < 298; x += 9) EXPECT_EQ(p.At(x, 2), Rgb(153, 204, 255)) << x;  // the gradient's first row
  // The bar on rows 113 to 116, its four blocks stretched from 138 to 296 columns.
  const int blockCentres[] = {2 + 77, 2 + 178, 2 + 225, 2 + 272};
  for (int block = 0; block < 4; ++block) {
    const int sourceX = (blockCentres[block] - 2) * kMsnWidth / 296;
    const auto shade = [&](int row) {
      const idlezarep::Rgb c = idlezarep::MsnPixel(sourceX, row);
      return Rgb(c.red, c.green, c.blue);
    };
    EXPECT_EQ(p.At(blockCentres[block], 113), shade(0)) << block;
    EXPECT_EQ(p.At(blockCentres[block], 116), shade(2)) << block;
    for (const int y : {114, 115}) {
      const std::uint32_t got = p.At(blockCentres[block], y);
      EXPECT_TRUE(got == shade(0) || got == shade(1) || got == shade(2)) << block << " row " << y;
    }
  }
  EXPECT_EQ(p.At(1, 115), face);
  EXPECT_EQ(p.At(298, 115), face);
  // Text and title are drawn in their font's colour (clWindowText) over the gradient.
  const std::uint32_t ink = AsPixel(ui::ColorToRGB(ui::clWindowText));
  const auto inkIn = [&](const ui::Label& label) {
    int count = 0;
    for (int y = std::max(label.Top(), 0); y < std::min(label.Top() + label.Height(), 117); ++y)
      for (int x = std::max(label.Left(), 0); x < std::min(label.Left() + label.Width(), 300); ++x)
        count += p.At(x, y) == ink;
    return count;
  };
  EXPECT_GT(inkIn(*window->lblTxt), 200);
  EXPECT_GT(inkIn(*window->lblTitle), 40);
}

// Moving and resizing keep old pixels unless the window is painted whole.
// At every step a window h pixels high must show the top h rows of the
// finished panel, except the bar, which lies on its current bottom edge
// wherever the background does not cover it: from H - 3 pixels high on,
// and over the frame's two top rows while the window is 5 or less high.
TEST_F(PopupTest, EverySlideStepShowsTheTopRowsOfTheFinishedPanelAndNoStaleBar) {
  for (const int speed : {10, 1}) {
    SCOPED_TRACE("ScrollSpeed " + std::to_string(speed));
    pop_->SetScrollSpeed(static_cast<idlezarep::TScrollSpeed>(speed));
    TFmRemindPop* window = Show();
    HWND hwnd = window->Handle();
    std::vector<Pixels> steps;
    while (window->tmrShow->Enabled()) {
      window->tmrShowTimer(*window->tmrShow);
      ::UpdateWindow(hwnd);
      steps.push_back(Capture(hwnd, 300, window->Height()));
    }
    ::InvalidateRect(hwnd, nullptr, FALSE);  // the finished panel, painted whole
    ::UpdateWindow(hwnd);
    const Pixels full = Capture(hwnd, 300, 117);
    window->pnl1Click(*window);
    for (;;) {
      window->tmrHideTimer(*window->tmrHide);
      if (pop_->PopCount() == 0) break;
      ::UpdateWindow(hwnd);
      steps.push_back(Capture(hwnd, 300, window->Height()));
    }
    PumpExceptTimers();
    const int H = 117;
    for (const Pixels& step : steps) {
      const int h = step.height;
      int wrong = 0;
      for (int y = 0; y < h; ++y) {
        const int barRow = y - (h - 4);  // 0..3 where the bar shows through
        const bool barShows = barRow >= 0 && (y >= H - 4 || y < 2);
        const int fullY = barShows ? H - 4 + barRow : y;
        for (int x = 0; x < 300; ++x) wrong += step.At(x, y) != full.At(x, fullY);
      }
      EXPECT_EQ(wrong, 0) << "window " << h << " pixels high";
    }
  }
}

TEST_F(PopupTest, RealTimersRunTwoStackedPopupsThroughWholeCycles) {
  pop_->SetTimeOut(1);
  const RECT area = WorkArea();
  std::map<TFmRemindPop*, std::vector<int>> heights;
  std::map<TFmRemindPop*, RECT> fullRects;
  std::vector<TFmRemindPop*> order;
  for (int i = 0; i < 2; ++i) {
    pop_->ShowRemind(i, "健康提示", ProgramText());
    order.push_back(Newest());
  }
  const auto record = [&] {
    for (TFmRemindPop* w : TFmRemindPop::AliveWindows()) {
      const RECT r = WindowRect(w->Handle());
      const int h = r.bottom - r.top;
      std::vector<int>& seen = heights[w];
      if (seen.empty() || seen.back() != h) seen.push_back(h);
      if (h == 117) fullRects[w] = r;
    }
    return TFmRemindPop::AliveWindows().empty();
  };
  ASSERT_TRUE(RunUntil(record, 15000)) << "the popups did not close";
  EXPECT_EQ(pop_->PopCount(), 0);
  const std::vector<int> cycle{0,   10,  20, 30, 40, 50, 60, 70, 80, 90, 100, 110,
                               117, 107, 97, 87, 77, 67, 57, 47, 37, 27, 17,  7};
  for (TFmRemindPop* w : order) EXPECT_EQ(heights[w], cycle);
  EXPECT_EQ(fullRects[order[0]].bottom, area.bottom);
  EXPECT_EQ(fullRects[order[1]].bottom, area.bottom - 117);
  EXPECT_EQ(fullRects[order[1]].right, area.right);
}

TEST_F(PopupTest, TimeOutZeroHoldsUntilClicked) {
  pop_->SetTimeOut(0);
  TFmRemindPop* window = Show();
  ASSERT_TRUE(RunUntil([&] { return window->Height() == 117; }, 5000));
  EXPECT_TRUE(window->tmrExit->Enabled());
  EXPECT_FALSE(window->tmrExit->Running());  // interval 0: it never fires
  RunUntil([] { return false; }, 1500);
  EXPECT_EQ(window->Height(), 117);
  EXPECT_FALSE(window->tmrHide->Enabled());
  Click(window->Handle(), 290, 60);
  ASSERT_TRUE(RunUntil([] { return TFmRemindPop::AliveWindows().empty(); }, 5000));
  EXPECT_EQ(pop_->PopCount(), 0);
}

TEST_F(PopupTest, TwoHundredPopupsLeaveNoHandleBehind) {
  constexpr int kKinds = static_cast<int>(ui::HandleKind::Count);
  int before[kKinds];
  for (int k = 0; k < kKinds; ++k) before[k] = ui::LiveHandles(static_cast<ui::HandleKind>(k));
  HANDLE process = ::GetCurrentProcess();
  const DWORD gdiBefore = ::GetGuiResources(process, GR_GDIOBJECTS);
  const DWORD userBefore = ::GetGuiResources(process, GR_USEROBJECTS);
  for (int round = 0; round < 50; ++round) {
    std::vector<TFmRemindPop*> open;
    open.reserve(4);
    for (int i = 0; i < 4; ++i) open.push_back(Show(round * 4 + i));
    for (TFmRemindPop* w : open) {
      SlideIn(w);
      ::UpdateWindow(w->Handle());
      MoveTo(w->Handle(), w->lblTxt->Left() + 3, w->lblTxt->Top() + 3);  // the hover font
      MoveTo(w->Handle(), 290, 3);
    }
    for (TFmRemindPop* w : open) SlideOut(w);
    PumpExceptTimers();
    ASSERT_TRUE(TFmRemindPop::AliveWindows().empty());
    ASSERT_EQ(pop_->PopCount(), 0);
  }
  for (int k = 0; k < kKinds; ++k)
    EXPECT_EQ(ui::LiveHandles(static_cast<ui::HandleKind>(k)), before[k]) << "kind " << k;
  // Under Wine these two always answer 0; on Windows they are the second check.
  EXPECT_EQ(::GetGuiResources(process, GR_GDIOBJECTS), gdiBefore);
  EXPECT_EQ(::GetGuiResources(process, GR_USEROBJECTS), userBefore);
}

// At 150 % the panel is drawn in the screen's own pixels: every length of
// the 96-dot panel times 1.5 (MulDiv), the fonts too, nothing stretched.
TEST_F(PopupTest, At150PercentThePanelIsDrawnInTheScreensPixels) {
  AtDpi(144);
  const RECT area = WorkArea();
  TFmRemindPop* window = Show();
  HWND hwnd = window->Handle();
  EXPECT_EQ(window->Dpi(), 144);
  RECT r = WindowRect(hwnd);
  EXPECT_EQ(r.left, area.right - 450);
  EXPECT_EQ(r.top, area.bottom);
  EXPECT_EQ(SlideIn(window), (std::vector<int>{15, 30, 45, 60, 75, 90, 105, 120, 135, 150, 165, 176}));
  r = WindowRect(hwnd);
  EXPECT_EQ(r.right - r.left, 450);
  EXPECT_EQ(r.bottom - r.top, 176);
  EXPECT_EQ(r.right, area.right);
  EXPECT_EQ(r.bottom, area.bottom);

  // Fonts 18 pixels instead of 12; the title at (12, 12); the text wrapped
  // at 378 pixels and centred in the whole panel.
  const ui::Label& title = *window->lblTitle;
  const ui::Label& text = *window->lblTxt;
  EXPECT_EQ(title.Font().Height(), -18);
  EXPECT_EQ(title.Font().Style(), ui::fsBold);
  EXPECT_EQ(text.Font().Height(), -18);
  EXPECT_EQ(text.Font().Name(), pop_->TxtFont().Name());
  EXPECT_EQ(title.Left(), 12);
  EXPECT_EQ(title.Top(), 12);
  EXPECT_EQ(title.Height(), Measure(title.Font()).lineHeight);
  const int lineHeight = Measure(text.Font()).lineHeight;
  const int lineHeightAt96 = Measure(pop_->TxtFont()).lineHeight;
  // About 1.5 times: the font's leading is rounded to whole pixels at each
  // size (WenQuanYi Zen Hei and its Sharp face under Wine: 16 at 12 pixels,
  // 22 at 18).
  EXPECT_GE(lineHeight * 10, lineHeightAt96 * 13) << lineHeight << " against " << lineHeightAt96;
  EXPECT_LE(lineHeight * 10, lineHeightAt96 * 17) << lineHeight << " against " << lineHeightAt96;
  EXPECT_EQ(text.Height() % lineHeight, 0);
  EXPECT_GE(text.Height(), 2 * lineHeight);
  EXPECT_LE(text.Width(), 378);
  EXPECT_GT(text.Width(), 300);
  EXPECT_EQ(text.Left(), (450 - text.Width()) / 2);
  EXPECT_EQ(text.Top(), (176 - text.Height()) / 2);

  // The gradient is made at the scaled size: 444 × 170, last row one step short.
  ui::Bitmap& background = window->Background();
  ASSERT_EQ(background.Width(), 444);
  ASSERT_EQ(background.Height(), 170);
  HDC dc = background.Canvas().Handle();
  const auto noSystemColors = [](int) -> std::uint32_t { return 0; };
  for (const int y : {0, 85, 169})
    EXPECT_EQ(::GetPixel(dc, 443, y),
              static_cast<COLORREF>(idlezarep::GradientColor(0x00FFCC99, ui::clWhite, 171, y + 1, noSystemColors)))
        << "row " << y;

  // On screen: a 3-pixel frame, the gradient from row 3, the bar on the
  // bottom 6 rows, stretched from 138 to 444 columns, and the text's ink.
  ::InvalidateRect(hwnd, nullptr, FALSE);
  ::UpdateWindow(hwnd);
  const Pixels p = Capture(hwnd, 450, 176);
  const std::uint32_t face = AsPixel(ui::ColorToRGB(ui::clBtnFace));
  int frameWrong = 0;
  for (int y = 0; y < 170; ++y)
    for (const int x : {0, 1, 2, 447, 448, 449}) frameWrong += p.At(x, y) != face;
  for (int x = 0; x < 450; ++x)
    for (const int y : {0, 1, 2}) frameWrong += p.At(x, y) != face;
  EXPECT_EQ(frameWrong, 0);
  for (int x = 3; x < 447; x += 11) EXPECT_EQ(p.At(x, 3), Rgb(153, 204, 255)) << x;
  const int blockCentres[] = {3 + 115, 3 + 267, 3 + 337, 3 + 408};
  for (int block = 0; block < 4; ++block) {
    const int sourceX = (blockCentres[block] - 3) * kMsnWidth / 444;
    const auto shade = [&](int row) {
      const idlezarep::Rgb c = idlezarep::MsnPixel(sourceX, row);
      return Rgb(c.red, c.green, c.blue);
    };
    EXPECT_EQ(p.At(blockCentres[block], 170), shade(0)) << block;
    EXPECT_EQ(p.At(blockCentres[block], 175), shade(2)) << block;
    for (int y = 171; y < 175; ++y) {
      const std::uint32_t got = p.At(blockCentres[block], y);
      EXPECT_TRUE(got == shade(0) || got == shade(1) || got == shade(2)) << block << " row " << y;
    }
  }
  EXPECT_EQ(p.At(2, 173), face);
  EXPECT_EQ(p.At(447, 173), face);
  const std::uint32_t ink = AsPixel(ui::ColorToRGB(ui::clWindowText));
  int textInk = 0;
  for (int y = std::max(text.Top(), 0); y < std::min(text.Top() + text.Height(), 176); ++y)
    for (int x = std::max(text.Left(), 0); x < std::min(text.Left() + text.Width(), 450); ++x)
      textInk += p.At(x, y) == ink;
  EXPECT_GT(textInk, 450);
}

TEST_F(PopupTest, APopupKeepsTheScaleItWasShownWith) {
  AtDpi(144);
  TFmRemindPop* window = Show();
  AtDpi(96);  // the person changes the screen's scale while it is open
  EXPECT_EQ(SlideIn(window).front(), 15);
  EXPECT_EQ(window->Width(), 450);
  EXPECT_EQ(window->Height(), 176);
  HWND hwnd = window->Handle();
  const ui::Label& text = *window->lblTxt;
  MoveTo(hwnd, text.Left() + 5, text.Top() + 5);
  EXPECT_EQ(text.Font().Height(), -18);
  EXPECT_EQ(text.Font().Style(), ui::fsUnderline);
  MoveTo(hwnd, 440, 5);
  EXPECT_EQ(text.Font().Height(), -18);
  EXPECT_EQ(text.Font().Style(), 0);
  ::InvalidateRect(hwnd, nullptr, FALSE);
  ::UpdateWindow(hwnd);
  const Pixels p = Capture(hwnd, 450, 176);
  EXPECT_EQ(p.At(446, 3), Rgb(153, 204, 255));  // the gradient still reaches the 450-pixel frame
  EXPECT_EQ(SlideOut(window).front(), 161);
  PumpExceptTimers();
}

TEST_F(PopupTest, At125PercentHalvesRoundAwayFromZero) {
  AtDpi(120);
  TFmRemindPop* window = Show();
  EXPECT_EQ(SlideIn(window), (std::vector<int>{13, 26, 39, 52, 65, 78, 91, 104, 117, 130, 143, 146}));
  EXPECT_EQ(window->Width(), 375);
  EXPECT_EQ(window->lblTitle->Left(), 10);
  EXPECT_EQ(window->lblTxt->Font().Height(), -15);
  EXPECT_LE(window->lblTxt->Width(), 315);
  EXPECT_EQ(window->Background().Height(), 140);
}

}  // namespace
}  // namespace popup_test
