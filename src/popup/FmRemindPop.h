#pragma once
// TFmRemindPop: one reminder window. Borderless, top-most, with no taskbar
// button; it grows upward at the right edge of the work area ScrollSpeed
// pixels every 100 ms, holds TimeOut seconds, shrinks back down, tells its
// component and frees itself. A click on the background or the title
// starts the slide-out; a click on the text raises the component's
// OnURLClick; the text takes the hover font while the pointer is over it.
// Its sizes, places, speed and fonts are given for 96 dots per inch; the
// window draws them in its monitor's pixels at the scale it was made with,
// and keeps that monitor and scale for its whole life. When the monitor
// goes (a laptop undocked), the window goes at once.
// It tells screen readers once that it has appeared, at its first slide
// step (PopupAnnouncer); its window text is its title. In a high-contrast
// theme it is drawn in the theme's colours, with no gradient and no bar,
// and it follows the theme being switched on or off while it shows; with
// animations turned off it appears and goes in one step, a setting read
// when the window is made and kept.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "PopupAnnouncer.h"
#include "PopupScreen.h"
#include "RemindPopup.h"
#include "ui/Bitmap.h"
#include "ui/Form.h"
#include "ui/Label.h"
#include "ui/Timer.h"

namespace idlezarep {

class TFmRemindPop : public ui::Form {
 public:
  // A hidden window bound to `remindPop`, which must outlive it, for the
  // monitor `screen`. Nothing but its own closing frees it (or the
  // component's destruction).
  static TFmRemindPop* CreatePop(TRemindPop& remindPop, const PopupScreen& screen);
  ~TFmRemindPop() override;
  const char* ClassName() const override { return "TFmRemindPop"; }

  // Shows the title and text, places the window at the bottom-right of its
  // monitor's work area PopPosY screen pixels up, 0 pixels high, and starts
  // the slide-in. Where the monitor has gone meanwhile, it closes instead.
  void ShowPop(std::int32_t RemindID, const std::string& Title, const std::string& Text);

  // Colour i of n from start to end; system colour codes use their current values.
  static std::int32_t GradientColor(std::int32_t start, std::int32_t end, std::int32_t n, std::int32_t i);
  // Fills the whole bitmap with the gradient, one line per row (vertical)
  // or column (horizontal); the last line stops one step short of `end`.
  static void PaintGradient(ui::Bitmap& bitmap, std::int32_t start, std::int32_t end, TOrientation orientation);

  // Handlers bound by the form definition.
  void FormPaint(ui::Component& sender);
  void FormClose(ui::Component& sender, ui::CloseAction& action);
  void pnl1Click(ui::Component& sender);
  void lblTxtClick(ui::Component& sender);
  void lblTxtMouseEnter(ui::Component& sender);
  void lblTxtMouseLeave(ui::Component& sender);
  void tmrShowTimer(ui::Component& sender);
  void tmrHideTimer(ui::Component& sender);
  void tmrExitTimer(ui::Component& sender);

  ui::Label* lblTxt = nullptr;
  ui::Label* lblTitle = nullptr;
  ui::Timer* tmrShow = nullptr;
  ui::Timer* tmrHide = nullptr;
  ui::Timer* tmrExit = nullptr;

  std::int32_t RemindID() const { return FRemindID; }
  std::int32_t FullHeight() const { return FFullHeight; }
  // Its full height where it grew to fit its text (TRemindPop::GrowToFit); else 0.
  std::int32_t GrownHeight() const { return FGrownHeight; }
  // The language its texts are drawn in, the component's when it was made.
  Language TextLanguage() const { return FLanguage; }
  std::int32_t Dpi() const { return FDpi; }
  const PopupScreen& Screen() const { return FScreen; }
  // Its rectangle at full height; empty until ShowPop.
  const PixelRect& Place() const { return FPlace; }
  // A length given for 96 dots per inch, in this window's pixels.
  std::int32_t Scaled(std::int32_t pixels) const;
  ui::Bitmap& Background() { return *FBackground; }
  ui::Bitmap& BottomBar() { return *FBottomBar; }
  bool HighContrast() const { return FHighContrast; }
  bool Animated() const { return FAnimated; }
  // Null until ShowPop.
  PopupAnnouncer* Announcer() const { return FAnnouncer.get(); }

  // Every popup window not yet freed, oldest first.
  static const std::vector<TFmRemindPop*>& AliveWindows();
  // Frees at once every window bound to `remindPop`, without closing it.
  static void FreeWindowsOf(const TRemindPop& remindPop);

 protected:
  void MakeCreateParams(CreateParams& params) override;
  // A click dismisses the panel or follows its text; it never takes the
  // keyboard focus from the program the person is typing in.
  LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  TFmRemindPop(TRemindPop& remindPop, const PopupScreen& screen);
  // A copy of one of the component's fonts, its height in this window's
  // pixels; in high contrast, in the theme's text colour (`hover`: its
  // colour for the hovered text).
  ui::FontAttributes ScaledFont(const ui::Font& font, bool hover = false) const;
  // Pixels per slide step: the whole height at once when animations are off.
  std::int32_t SlideSpeed() const;
  void PaintContrastFrame();

  // Paints the gradient and loads the bar, unless the theme's plain colours replace them.
  void PreparePanel();
  // The panel's full height: its own where it grew, else the component's Height.
  std::int32_t PanelHeight() const;
  // Grows the window for a text that would reach over the title or the
  // bar, and cuts what still does not fit, with "…".
  void FitText(const std::string& text, std::int32_t height, std::int32_t wrapWidth);

  LRESULT OnGetObject(WPARAM flags, LPARAM objectId);
  void OnContrastChange();
  void OnDestroy();
  void CheckOnScreen();

  TRemindPop* FRemindPop;
  PopupScreen FScreen;
  std::int32_t FDpi;
  PixelRect FPlace{};
  bool FClosed = false;
  ui::Timer* FScreenWatch = nullptr;  // owned by the window
  std::int32_t FRemindID = 0;
  std::unique_ptr<ui::Bitmap> FBackground;
  std::unique_ptr<ui::Bitmap> FBottomBar;
  std::int32_t FFullHeight = 0;
  std::int32_t FGrownHeight = 0;
  Language FLanguage;
  bool FHighContrast;
  bool FAnimated;
  std::int32_t FPlainColor = 0;  // the definition's colour, outside high contrast
  bool FPanelReady = false;
  bool FHovered = false;
  std::unique_ptr<PopupAnnouncer> FAnnouncer;
};

}  // namespace idlezarep
