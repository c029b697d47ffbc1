#pragma once
// Shared by the popup tests: the program's own popup component, loaded
// from the main form's definition, and helpers that drive and look at the
// popup windows it opens.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "popup/FmRemindPop.h"
#include "popup/ProgramPopup.h"
#include "popup/RemindPopup.h"
#include "ui/Component.h"
#include "ui/Handles.h"

namespace popup_test {

using idlezarep::TFmRemindPop;
using idlezarep::TRemindPop;

RECT WorkArea();
RECT WindowRect(HWND window);

// Dispatches what is queued, but no timer tick: handlers are driven by hand.
void PumpExceptTimers();
// Dispatches everything, timers too, until `done` or `ms` milliseconds.
bool RunUntil(const std::function<bool()>& done, DWORD ms);

// Clicks with the left button at a point of the window's client area.
void Click(HWND window, int x, int y);
void PressAt(HWND window, int x, int y);
void ReleaseAt(HWND window, int x, int y);
void MoveTo(HWND window, int x, int y);

// The window's pixels as 0x00RRGGBB, row by row.
struct Pixels {
  int width = 0, height = 0;
  std::vector<std::uint32_t> data;
  std::uint32_t At(int x, int y) const { return data[static_cast<std::size_t>(y) * width + x]; }
};
Pixels Capture(HWND window, int width, int height);
// A colour as stored (0x00BBGGRR) in the pixels' order (0x00RRGGBB).
std::uint32_t AsPixel(std::int32_t color);
std::uint32_t Rgb(int r, int g, int b);

class PopupTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  TFmRemindPop* Newest() const { return TFmRemindPop::AliveWindows().back(); }
  // Shows one reminder and returns its window.
  TFmRemindPop* Show(std::int32_t id = 0, const std::string& title = "健康提示",
                     const std::string& text = ProgramText());
  // Slide-in ticks until the window holds; returns the heights after each tick.
  std::vector<int> SlideIn(TFmRemindPop* window);
  // Slide-out ticks (after a click on the background) until the window
  // closes; returns the heights after each tick that did not close it.
  std::vector<int> SlideOut(TFmRemindPop* window);
  static std::string ProgramText();
  // The screen's scale the next popups see, instead of the system's.
  static void AtDpi(int dpi);

  ui::ComApartment apartment_;  // as the program's GUI thread has it, for the popups' accessible objects
  std::unique_ptr<ui::Component> root_;
  TRemindPop* pop_ = nullptr;
  std::vector<std::string> boxes_;
};

}  // namespace popup_test
