#include "PopupFixture.h"

#include "UseMonitor.h"
#include "ui/Handles.h"
#include "ui/MessageBox.h"
#include "ui/ScreenDpi.h"
#include "ui/ScreenSettings.h"

namespace popup_test {

RECT WorkArea() {
  RECT r{};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
  return r;
}

RECT WindowRect(HWND window) {
  RECT r{};
  ::GetWindowRect(window, &r);
  return r;
}

void PumpExceptTimers() {
  MSG msg;
  for (;;) {
    if (::PeekMessageW(&msg, nullptr, 0, WM_TIMER - 1, PM_REMOVE) ||
        ::PeekMessageW(&msg, nullptr, WM_TIMER + 1, 0xFFFFFFFF, PM_REMOVE)) {
      ::DispatchMessageW(&msg);
    } else {
      return;
    }
  }
}

bool RunUntil(const std::function<bool()>& done, DWORD ms) {
  const DWORD start = ::GetTickCount();
  MSG msg;
  while (!done()) {
    if (::GetTickCount() - start > ms) return false;
    if (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
    else ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  return true;
}

void PressAt(HWND window, int x, int y) { ::SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y)); }
void ReleaseAt(HWND window, int x, int y) { ::SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y)); }
void Click(HWND window, int x, int y) {
  PressAt(window, x, y);
  ReleaseAt(window, x, y);
}
void MoveTo(HWND window, int x, int y) { ::SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(x, y)); }

Pixels Capture(HWND window, int width, int height) {
  Pixels out;
  out.width = width;
  out.height = height;
  out.data.resize(static_cast<std::size_t>(width) * height);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  ui::BitmapHandle dib(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  ui::MemoryDC memory(::CreateCompatibleDC(nullptr));
  {
    ui::SelectScope select(memory.get(), dib.get());
    HDC windowDc = ::GetDC(window);
    ::BitBlt(memory.get(), 0, 0, width, height, windowDc, 0, 0, SRCCOPY);
    ::ReleaseDC(window, windowDc);
    ::GdiFlush();
    const auto* p = static_cast<const std::uint32_t*>(bits);
    for (std::size_t i = 0; i < out.data.size(); ++i) out.data[i] = p[i] & 0x00FFFFFF;
  }
  return out;
}

std::uint32_t Rgb(int r, int g, int b) { return static_cast<std::uint32_t>(r << 16 | g << 8 | b); }

std::uint32_t AsPixel(std::int32_t color) { return Rgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

void PopupTest::SetUp() {
  ui::SetMessageBoxHook([this](const std::string& text, const std::string&, unsigned) {
    boxes_.push_back(text);
    return IDOK;
  });
  root_ = LoadProgramPopup(pop_);
  ASSERT_NE(pop_, nullptr);
}

void PopupTest::TearDown() {
  root_.reset();  // frees the component and any popup still open
  PumpExceptTimers();
  ui::SetMessageBoxHook(nullptr);
  ui::SetScreenDpiHook(nullptr);
  ui::SetHighContrastHook(nullptr);
  EXPECT_TRUE(TFmRemindPop::AliveWindows().empty());
  EXPECT_TRUE(boxes_.empty()) << boxes_.front();
}

void PopupTest::AtDpi(int dpi) {
  ui::SetScreenDpiHook([dpi] { return dpi; });
}

std::string PopupTest::ProgramText() { return idlezarep::ReminderText(60); }

TFmRemindPop* PopupTest::Show(std::int32_t id, const std::string& title, const std::string& text) {
  pop_->ShowRemind(id, title, text);
  PumpExceptTimers();
  return Newest();
}

std::vector<int> PopupTest::SlideIn(TFmRemindPop* window) {
  std::vector<int> heights;
  while (window->tmrShow->Enabled() && heights.size() < 1000) {
    window->tmrShowTimer(*window->tmrShow);
    heights.push_back(window->Height());
  }
  PumpExceptTimers();
  return heights;
}

std::vector<int> PopupTest::SlideOut(TFmRemindPop* window) {
  std::vector<int> heights;
  window->pnl1Click(*window);
  const std::int32_t open = pop_->PopCount();
  for (;;) {
    window->tmrHideTimer(*window->tmrHide);
    if (pop_->PopCount() != open || heights.size() >= 1000) break;
    heights.push_back(window->Height());
  }
  return heights;
}

}  // namespace popup_test
