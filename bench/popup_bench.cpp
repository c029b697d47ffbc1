// The reminder popup's costs: one paint of a full-height popup against
// drawing its gradient (done once per popup), the platform's posted-message
// round trip beside them, and the GDI objects one open popup holds.
// An argument gives the screen's scale in dots per inch (default: the
// system's), so the costs at 150 % can be set beside those at 100 %.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "UseMonitor.h"
#include "popup/FmRemindPop.h"
#include "popup/PopupMath.h"
#include "popup/ProgramPopup.h"
#include "ui/Bitmap.h"
#include "ui/Handles.h"
#include "ui/ScreenDpi.h"

namespace {

using idlezarep::TFmRemindPop;

double Now() {
  static const double frequency = [] {
    LARGE_INTEGER f;
    ::QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart);
  }();
  LARGE_INTEGER t;
  ::QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) / frequency;
}

// The median over 7 batches of the time per call, in microseconds.
double Microseconds(int calls, const std::function<void()>& body) {
  std::vector<double> batches;
  for (int b = 0; b < 7; ++b) {
    const double start = Now();
    for (int i = 0; i < calls; ++i) body();
    batches.push_back((Now() - start) * 1e6 / calls);
  }
  std::sort(batches.begin(), batches.end());
  return batches[batches.size() / 2];
}

int Live(ui::HandleKind kind) { return ui::LiveHandles(kind); }

}  // namespace

int main(int argc, char** argv) {
  const int dpi =
      argc > 1 ? std::atoi(argv[1]) : 0;  // NOLINT(bugprone-unchecked-string-to-number-conversion): 0, no DPI
  if (dpi > 0) ui::SetScreenDpiHook([dpi] { return dpi; });
  idlezarep::TRemindPop* pop = nullptr;
  auto owner = idlezarep::LoadProgramPopup(pop);
  const ui::HandleKind gdiKinds[] = {ui::HandleKind::Font, ui::HandleKind::Bitmap, ui::HandleKind::Pen,
                                     ui::HandleKind::DeviceContext};
  const char* gdiNames[] = {"fonts", "bitmaps", "pens", "memory DCs"};
  int before[4];
  for (int k = 0; k < 4; ++k) before[k] = Live(gdiKinds[k]);
  const int windowsBefore = Live(ui::HandleKind::Window);
  const int timersBefore = Live(ui::HandleKind::Timer);

  pop->ShowRemind(0, idlezarep::kReminderTitle, idlezarep::ReminderText(60));
  TFmRemindPop* window = TFmRemindPop::AliveWindows().back();
  HWND hwnd = window->Handle();
  while (window->tmrShow->Enabled()) window->tmrShowTimer(*window->tmrShow);
  ::UpdateWindow(hwnd);

  std::printf("GDI objects held by one open popup at full height:\n");
  int total = 0;
  for (int k = 0; k < 4; ++k) {
    const int held = Live(gdiKinds[k]) - before[k];
    total += held;
    std::printf("  %-11s %d\n", gdiNames[k], held);
  }
  std::printf("  %-11s %d\n", "total", total);
  std::printf("USER objects: %d window; running timers: %d\n", Live(ui::HandleKind::Window) - windowsBefore,
              Live(ui::HandleKind::Timer) - timersBefore);

  const double paint =
      Microseconds(500, [&] { ::RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); });

  // FormPaint's own work: the two stretches, onto an off-screen surface.
  const int width = window->Width(), height = window->FullHeight();
  ui::Bitmap target;
  target.SetSize(width, height);
  const idlezarep::PanelLayout layout = idlezarep::LayoutPanel(width, height, height, window->Dpi());
  const RECT bar{layout.bar.left, layout.bar.top, layout.bar.right, layout.bar.bottom};
  const RECT background{layout.background.left, layout.background.top, layout.background.right,
                        layout.background.bottom};
  const double stretches = Microseconds(2000, [&] {
    target.Canvas().StretchDraw(bar, window->BottomBar());
    target.Canvas().StretchDraw(background, window->Background());
  });

  ui::Bitmap gradient;
  gradient.SetSize(layout.backgroundWidth, layout.backgroundHeight);
  const double drawGradient = Microseconds(200, [&] {
    TFmRemindPop::PaintGradient(gradient, pop->GradientColorStart(), pop->GradientColorEnd(), pop->Orientation());
  });

  const UINT ping = WM_APP + 1;
  const double roundTrip = Microseconds(2000, [&] {
    MSG msg;
    ::PostMessageW(hwnd, ping, 0, 0);
    ::PeekMessageW(&msg, hwnd, ping, ping, PM_REMOVE);
    ::DispatchMessageW(&msg);
  });

  std::printf("\nTimes per call (median of 7 batches), full-height %d x %d popup at %d dots per inch:\n", width, height,
              window->Dpi());
  std::printf("  one paint (WM_PAINT through RedrawWindow)      %8.1f us\n", paint);
  std::printf("  FormPaint's two stretches alone (off-screen)   %8.1f us\n", stretches);
  std::printf("  drawing the gradient, %d x %d, %d lines     %8.1f us\n", layout.backgroundWidth,
              layout.backgroundHeight, layout.backgroundHeight, drawGradient);
  std::printf("  posted message round trip (the platform)       %8.1f us\n", roundTrip);
  std::printf("  one paint / drawing the gradient               %8.1f x\n", paint / drawGradient);
  return 0;
}
