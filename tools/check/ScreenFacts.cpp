#include "ScreenFacts.h"

#include <windows.h>

#include <exception>
#include <memory>
#include <vector>

#include "Output.h"
#include "popup/PopupScreen.h"
#include "popup/ProgramPopup.h"
#include "popup/RemindPopup.h"
#include "ui/ScreenDpi.h"
#include "ui/SystemLibrary.h"
#include "ui/Text.h"

namespace check {

namespace {

std::string Rect(const RECT& r) {
  return Format("%ld,%ld-%ld,%ld (%ldx%ld)", r.left, r.top, r.right, r.bottom, r.right - r.left, r.bottom - r.top);
}

BOOL CALLBACK CollectMonitor(HMONITOR monitor, HDC, RECT*, LPARAM list) {
  reinterpret_cast<std::vector<HMONITOR>*>(list)->push_back(monitor);
  return TRUE;
}

// A monitor's own scale (Windows 8.1 and later), as the program's popup
// would be drawn on it; nothing on older Windows.
std::string MonitorDpi(HMONITOR monitor) {
  constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI
  using GetDpiForMonitor = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
  static const auto getDpi = ui::SystemProc<GetDpiForMonitor>(ui::LoadSystemLibrary(L"shcore.dll"), "GetDpiForMonitor");
  if (!getDpi) return Format("GetDpiForMonitor: %s", kNotAvailable);
  UINT x = 0, y = 0;
  const HRESULT result = getDpi(monitor, kEffectiveDpi, &x, &y);
  if (FAILED(result)) return Format("GetDpiForMonitor: failed, 0x%08lX", static_cast<unsigned long>(result));
  return Format("GetDpiForMonitor: %u (%u %%)", x, x * 100 / 96);
}

// Where the next reminder would land, asked of the program's own popup
// component (as its main form's definition makes it) without opening one.
void ReportNextPopup(const std::vector<HMONITOR>& monitors) {
  idlezarep::TRemindPop* pop = nullptr;
  std::unique_ptr<ui::Component> owner;
  try {
    owner = idlezarep::LoadProgramPopup(pop);
  } catch (const std::exception& error) {
    Fact("Next popup", "unknown", "TRemindPop::NextLanding", error.what());
    return;
  }
  pop->SetMonitorChoice(idlezarep::PopupMonitorSetting());
  const idlezarep::PopupLanding landing = pop->NextLanding();
  std::string where = "an unlisted monitor";
  for (std::size_t i = 0; i < monitors.size(); ++i)
    if (monitors[i] == landing.screen.monitor) where = Format("monitor %zu", i + 1);
  const idlezarep::PixelRect& r = landing.rect;
  const idlezarep::PixelRect& area = landing.workArea;
  Fact("Next popup",
       Format("%d,%d-%d,%d (%dx%d) on %s at %d DPI", r.left, r.top, r.right, r.bottom, r.Width(), r.Height(),
              where.c_str(), landing.screen.dpi),
       "TRemindPop::NextLanding",
       Format("[Popup] Monitor %s, work area %d,%d-%d,%d%s, PopPosY %d",
              pop->MonitorChoice() == idlezarep::PopupMonitor::Active ? "Active" : "Primary", area.left, area.top,
              area.right, area.bottom, landing.screen.systemWorkArea ? " (SPI_GETWORKAREA)" : "", landing.popPosY));
}

}  // namespace

void ReportScreens() {
  std::vector<HMONITOR> monitors;
  ::EnumDisplayMonitors(nullptr, nullptr, CollectMonitor, reinterpret_cast<LPARAM>(&monitors));
  Fact("Monitors", Format("%zu", monitors.size()), "EnumDisplayMonitors", Format("%zu", monitors.size()));
  int number = 0;
  for (HMONITOR monitor : monitors) {
    MONITORINFOEXW info{};
    info.cbSize = sizeof info;
    if (!::GetMonitorInfoW(monitor, &info)) continue;
    const bool primary = (info.dwFlags & MONITORINFOF_PRIMARY) != 0;
    Fact(Format("Monitor %d", ++number),
         Format("%s%s, work area %s", Rect(info.rcMonitor).c_str(), primary ? " primary" : "",
                Rect(info.rcWork).c_str()),
         "GetMonitorInfoW", Format("%s; %s", ui::Narrow(info.szDevice).c_str(), MonitorDpi(monitor).c_str()));
  }
  ReportNextPopup(monitors);
  const int dpi = ui::PrimaryMonitorDpi();
  Fact("Popup scale", Format("%d DPI (%d %%), the primary monitor's", dpi, dpi * 100 / 96),
       "GetDpiForMonitor, or GetDeviceCaps(LOGPIXELSX) before Windows 8.1", Format("%d", dpi));
}

}  // namespace check
