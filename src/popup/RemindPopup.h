#pragma once
// TRemindPop: the look that every reminder popup shares (size, hold time,
// slide speed, background gradient, three fonts) and the count of popups
// open. The program shows a reminder with one call, ShowRemind; each popup
// window (TFmRemindPop) reads these settings while it runs and reports back
// through PopClosed when it closes. The component keeps no window.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "PopupScreen.h"
#include "texts/Language.h"
#include "ui/Component.h"
#include "ui/Font.h"

namespace idlezarep {

using TScrollSpeed = std::uint8_t;  // pixels per slide step, meant to be 1..50
enum TOrientation : std::uint8_t { mbHorizontal = 0, mbVertical = 1 };
using TRemindLink = std::function<void(std::int32_t RemindID)>;

class TRemindPop : public ui::Component {
 public:
  explicit TRemindPop(ui::Component* owner);
  // Frees the fonts; popups of this component still open are freed with it,
  // since they cannot run without it.
  ~TRemindPop() override;

  // Opens one popup on the monitor that MonitorChoice asks for, PopPosY
  // pixels above its work area's bottom: the number of popups already open
  // (with Active, those open on that monitor) times Height, in that
  // monitor's pixels.
  void ShowRemind(std::int32_t RemindID, const std::string& Title, const std::string& Text);
  // One popup has closed; the count never goes below 0.
  void PopClosed();
  // One popup on `monitor` has closed; `grownHeight` (at `dpi`) for one
  // that grew to fit its text.
  void PopClosed(MonitorKey monitor, std::int32_t grownHeight = 0, std::int32_t dpi = 0);
  // One popup open on `monitor` grew to fit its text: `height` pixels at
  // `dpi`. The popups opened after it pile up above its own height.
  void PopGrew(MonitorKey monitor, std::int32_t height, std::int32_t dpi);
  std::int32_t PopCount() const { return FPopCount; }

  // Where the popups open ([Popup] Monitor); Primary until set.
  PopupMonitor MonitorChoice() const { return FMonitorChoice; }
  void SetMonitorChoice(PopupMonitor value) { FMonitorChoice = value; }
  // The language of the texts shown: each popup draws them in that
  // language's font (ScriptFonts.h), Arabic from right to left. Simplified
  // Chinese, the default, keeps the fonts as they are.
  Language TextLanguage() const { return FLanguage; }
  void SetTextLanguage(Language value) { FLanguage = value; }
  // Whether a popup grows taller, up to kTallestPopupFactor × Height, when
  // its text would reach over the title or the bar; what still does not fit
  // then ends with "…" (screen readers are told the whole text). Off by
  // default: the text keeps its place and the panel's edges cut it.
  bool GrowToFit() const { return FGrowToFit; }
  void SetGrowToFit(bool on) { FGrowToFit = on; }
  // Where the next ShowRemind would put its popup if it came now: the
  // monitor, its work area and scale, PopPosY and the rectangle of a popup
  // of the component's Height. Opens nothing.
  PopupLanding NextLanding() const;

  // Properties, with their constructor values. A form definition that
  // stores none of them keeps these; the declared defaults (Width 200,
  // Height 100, TimeOut 30, ScrollSpeed 9, Orientation mbHorizontal) only
  // tell a form writer what to leave out. Width, Height, ScrollSpeed and the
  // fonts' heights are pixels at 96 dots per inch; each popup scales them
  // to the screen it is shown on.
  std::int32_t Width() const { return FWidth; }  // 300
  void SetWidth(std::int32_t value) { FWidth = value; }
  std::int32_t Height() const { return FHeight; }  // 185; also the step between stacked popups
  void SetHeight(std::int32_t value) { FHeight = value; }
  std::int32_t TimeOut() const { return FTimeOut; }  // 30 seconds at full height; 0 or less: until clicked
  void SetTimeOut(std::int32_t value) { FTimeOut = value; }
  TScrollSpeed ScrollSpeed() const { return FScrollSpeed; }  // 10
  void SetScrollSpeed(TScrollSpeed value) { FScrollSpeed = value; }
  TOrientation Orientation() const { return FOrientation; }  // mbVertical
  void SetOrientation(TOrientation value) { FOrientation = value; }
  std::int32_t GradientColorStart() const { return FGradientColorStart; }  // 0x00FFCC99
  void SetGradientColorStart(std::int32_t value) { FGradientColorStart = value; }
  std::int32_t GradientColorEnd() const { return FGradientColorEnd; }  // clWhite
  void SetGradientColorEnd(std::int32_t value) { FGradientColorEnd = value; }
  std::int32_t PopPosY() const { return FPopPosY; }  // 0; replaced by every ShowRemind
  void SetPopPosY(std::int32_t value) { FPopPosY = value; }

  // The fonts are the component's own for its whole life. Their writers
  // copy every attribute of the given font (which stays the caller's);
  // the component's own font changes nothing, no font at all is refused.
  const ui::Font& TxtFont() const { return *FTxtFont; }  // no style
  ui::Font& TxtFont() { return *FTxtFont; }
  void SetTxtFont(const ui::Font* font);
  const ui::Font& TxtOverFont() const { return *FTxtOverFont; }  // underlined; the text under the pointer
  ui::Font& TxtOverFont() { return *FTxtOverFont; }
  void SetTxtOverFont(const ui::Font* font);
  const ui::Font& TitleFont() const { return *FTitleFont; }  // bold
  ui::Font& TitleFont() { return *FTitleFont; }
  void SetTitleFont(const ui::Font* font);

  // Raised by a popup when its text is clicked, with its RemindID.
  TRemindLink OnURLClick;

  bool SetProperty(std::string_view name, const ui::PropValue& value, const ui::MethodTable& methods) override;

 private:
  static void WriteFont(ui::Font& held, const ui::Font* font);

  std::int32_t FWidth = 300;
  std::int32_t FHeight = 185;
  std::int32_t FTimeOut = 30;
  TScrollSpeed FScrollSpeed = 10;
  std::int32_t FGradientColorStart = 0x00FFCC99;
  std::int32_t FGradientColorEnd = ui::clWhite;
  TOrientation FOrientation = mbVertical;
  std::unique_ptr<ui::Font> FTxtFont;
  std::unique_ptr<ui::Font> FTxtOverFont;
  std::unique_ptr<ui::Font> FTitleFont;
  std::int32_t FPopCount = 0;
  std::int32_t FPopPosY = 0;
  PopupMonitor FMonitorChoice = PopupMonitor::Primary;
  Language FLanguage = Language::ZhHans;
  bool FGrowToFit = false;
  MonitorStacks FStacks;  // the open popups of each monitor
};

}  // namespace idlezarep
