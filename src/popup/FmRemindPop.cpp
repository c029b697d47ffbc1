#include "FmRemindPop.h"

#include <windows.h>

#include <algorithm>
#include <stdexcept>

#include "PopupMath.h"
#include "ScriptFonts.h"
#include "TextFit.h"
#include "texts/LanguageTag.h"
#include "ui/Canvas.h"
#include "ui/ScreenSettings.h"

namespace idlezarep {
namespace {

std::vector<TFmRemindPop*>& Alive() {
  static std::vector<TFmRemindPop*> windows;
  return windows;
}

std::uint32_t SystemColor(int index) { return ::GetSysColor(index); }

constexpr std::uint32_t kScreenWatchInterval = 1000;

// Between the title's bottom and a text that would otherwise reach it, at 96 dots per inch.
constexpr std::int32_t kTextGap = 2;

RECT ToRect(const PixelRect& r) { return {r.left, r.top, r.right, r.bottom}; }

template <typename T>
T* Need(const ui::Component& form, const char* name) {
  T* found = form.Find<T>(name);
  if (!found) throw ui::FormDefinitionError(std::string("the popup's definition lacks ") + name);
  return found;
}

}  // namespace

TFmRemindPop* TFmRemindPop::CreatePop(TRemindPop& remindPop, const PopupScreen& screen) {
  return new TFmRemindPop(remindPop, screen);
}

TFmRemindPop::TFmRemindPop(TRemindPop& remindPop, const PopupScreen& screen)
    : ui::Form(nullptr),
      FRemindPop(&remindPop),
      FScreen(screen),
      FDpi(screen.dpi),
      FBackground(std::make_unique<ui::Bitmap>()),
      FBottomBar(std::make_unique<ui::Bitmap>()),
      FLanguage(remindPop.TextLanguage()),
      FHighContrast(ui::HighContrastOn()),
      FAnimated(ui::ClientAreaAnimationOn()) {
  Methods().Add<ui::NotifyEvent>("FormPaint", [this](ui::Component& s) { FormPaint(s); });
  Methods().Add<ui::CloseEvent>("FormClose", [this](ui::Component& s, ui::CloseAction& a) { FormClose(s, a); });
  Methods().Add<ui::NotifyEvent>("pnl1Click", [this](ui::Component& s) { pnl1Click(s); });
  Methods().Add<ui::NotifyEvent>("lblTxtClick", [this](ui::Component& s) { lblTxtClick(s); });
  Methods().Add<ui::NotifyEvent>("lblTxtMouseEnter", [this](ui::Component& s) { lblTxtMouseEnter(s); });
  Methods().Add<ui::NotifyEvent>("lblTxtMouseLeave", [this](ui::Component& s) { lblTxtMouseLeave(s); });
  Methods().Add<ui::NotifyEvent>("tmrShowTimer", [this](ui::Component& s) { tmrShowTimer(s); });
  Methods().Add<ui::NotifyEvent>("tmrHideTimer", [this](ui::Component& s) { tmrHideTimer(s); });
  Methods().Add<ui::NotifyEvent>("tmrExitTimer", [this](ui::Component& s) { tmrExitTimer(s); });
  LoadDefinition();
  lblTxt = Need<ui::Label>(*this, "lblTxt");
  lblTitle = Need<ui::Label>(*this, "lblTitle");
  tmrShow = Need<ui::Timer>(*this, "tmrShow");
  tmrHide = Need<ui::Timer>(*this, "tmrHide");
  tmrExit = Need<ui::Timer>(*this, "tmrExit");
  // Windows tells every window when a monitor goes; Wine does not always,
  // so the window also looks for itself, now and then, while it is shown.
  FScreenWatch = new ui::Timer(this);
  FScreenWatch->SetEnabled(false);
  FScreenWatch->SetInterval(kScreenWatchInterval);
  FScreenWatch->SetOnTimer([this](ui::Component&) { CheckOnScreen(); });
  // The definition places the labels for 96 dots per inch.
  for (ui::Label* label : {lblTxt, lblTitle})
    label->SetBounds(Scaled(label->Left()), Scaled(label->Top()), Scaled(label->Width()), Scaled(label->Height()));
  lblTitle->Font().SetAttributes(ScaledFont(remindPop.TitleFont()));
  lblTxt->Font().SetAttributes(ScaledFont(remindPop.TxtFont()));
  lblTitle->SetRightToLeft(RightToLeft(FLanguage));
  lblTxt->SetRightToLeft(RightToLeft(FLanguage));
  FPlainColor = Color();
  if (FHighContrast) SetColor(ui::clWindow);
  Alive().push_back(this);
}

TFmRemindPop::~TFmRemindPop() {
  FAnnouncer.reset();  // while the window is still there to let go of
  Alive().erase(std::remove(Alive().begin(), Alive().end(), this), Alive().end());
  FBackground.reset();
  FBottomBar.reset();
}

const std::vector<TFmRemindPop*>& TFmRemindPop::AliveWindows() { return Alive(); }

std::int32_t TFmRemindPop::Scaled(std::int32_t pixels) const { return ScaleToDpi(pixels, FDpi); }

ui::FontAttributes TFmRemindPop::ScaledFont(const ui::Font& font, bool hover) const {
  ui::FontAttributes attributes = font.Attributes();
  attributes.height = Scaled(attributes.height);
  // Each script in the face every Windows has for it; font linking draws
  // what the face lacks.
  if (const std::string_view face = ScriptFontFace(FLanguage); !face.empty()) {
    attributes.name = face;
    attributes.charset = DEFAULT_CHARSET;
  }
  if (FHighContrast) attributes.color = hover ? ui::clHotLight : ui::clWindowText;
  return attributes;
}

std::int32_t TFmRemindPop::SlideSpeed() const { return FAnimated ? Scaled(FRemindPop->ScrollSpeed()) : FFullHeight; }

void TFmRemindPop::FreeWindowsOf(const TRemindPop& remindPop) {
  for (std::size_t i = Alive().size(); i-- > 0;)
    if (Alive()[i]->FRemindPop == &remindPop) delete Alive()[i];
}

void TFmRemindPop::MakeCreateParams(CreateParams& params) {
  params.parent = ::GetDesktopWindow();
  params.style = (params.style & ~WS_CAPTION) | WS_POPUP;
  // No activation by pen or touch either, as by the mouse (WM_MOUSEACTIVATE).
  params.exStyle |= WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
}

LRESULT TFmRemindPop::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_GETOBJECT:
      return OnGetObject(wParam, lParam);
    case WM_SYSCOLORCHANGE:
      OnContrastChange();
      break;
    case WM_SETTINGCHANGE:
      if (wParam == SPI_SETHIGHCONTRAST) OnContrastChange();
      break;
    case WM_DESTROY:
      OnDestroy();
      break;
    case WM_DISPLAYCHANGE:
      CheckOnScreen();
      break;
    default:
      break;
  }
  return ui::Form::WndProc(message, wParam, lParam);
}

LRESULT TFmRemindPop::OnGetObject(WPARAM flags, LPARAM objectId) {
  if (FAnnouncer)
    if (const LRESULT answer = FAnnouncer->AnswerGetObject(flags, objectId)) return answer;
  return ui::Form::WndProc(WM_GETOBJECT, flags, objectId);
}

void TFmRemindPop::OnDestroy() { FAnnouncer.reset(); }

// High contrast switched on or off, or the theme's colours changed, while
// the popup is there: it is drawn again as a new one would be.
void TFmRemindPop::OnContrastChange() {
  const bool on = ui::HighContrastOn();
  if (on != FHighContrast) {
    FHighContrast = on;
    SetColor(on ? ui::clWindow : FPlainColor);
    lblTitle->Font().SetAttributes(ScaledFont(FRemindPop->TitleFont()));
    lblTxt->Font().SetAttributes(FHovered ? ScaledFont(FRemindPop->TxtOverFont(), true)
                                          : ScaledFont(FRemindPop->TxtFont()));
    if (FAnnouncer) PreparePanel();  // shown already: the gradient and the bar may be missing
  }
  if (HandleAllocated()) ::InvalidateRect(Handle(), nullptr, TRUE);
}

void TFmRemindPop::PreparePanel() {
  if (FHighContrast || FPanelReady) return;  // the theme's plain colours replace gradient and bar
  const TRemindPop& pop = *FRemindPop;
  const std::int32_t H = PanelHeight();
  const PanelLayout layout = LayoutPanel(Scaled(pop.Width()), H, H, FDpi);
  FBackground->SetSize(layout.backgroundWidth, layout.backgroundHeight);
  PaintGradient(*FBackground, pop.GradientColorStart(), pop.GradientColorEnd(), pop.Orientation());
  FBottomBar->LoadFromResourceName(::GetModuleHandleW(nullptr), "MSN");
  FPanelReady = true;
}

std::int32_t TFmRemindPop::PanelHeight() const {
  return FGrownHeight > 0 ? FGrownHeight : Scaled(FRemindPop->Height());
}

void TFmRemindPop::FitText(const std::string& text, std::int32_t height, std::int32_t wrapWidth) {
  // The text keeps clear of the title, and as far from the bottom edge.
  const std::int32_t clearance = lblTitle->Top() + lblTitle->Height() + Scaled(kTextGap);
  const std::int32_t limit = Scaled(kTallestPopupFactor * FRemindPop->Height());
  FFullHeight = FittedHeight(height, lblTxt->Height(), clearance, limit);
  const std::int32_t room = FFullHeight - 2 * clearance;
  if (lblTxt->Height() > room && room > 0) {
    // The longest beginning that fits with its ellipsis; only an ellipsis
    // where not even one character does.
    const std::vector<std::size_t> cuts = CutPoints(text);
    std::size_t fits = 0, tooLong = cuts.size();
    while (tooLong - fits > 1) {
      const std::size_t middle = fits + (tooLong - fits) / 2;
      if (lblTxt->MeasureHeight(CutWithEllipsis(text, cuts[middle - 1]), wrapWidth) <= room) {
        fits = middle;
      } else {
        tooLong = middle;
      }
    }
    lblTxt->SetAutoSize(false);
    lblTxt->SetWidth(wrapWidth);
    lblTxt->SetCaption(CutWithEllipsis(text, fits == 0 ? 0 : cuts[fits - 1]));
    lblTxt->SetAutoSize(true);
  }
  if (FFullHeight > height) {
    FGrownHeight = FFullHeight;
    FRemindPop->PopGrew(FScreen.Key(), FFullHeight, FDpi);
  }
}

// A monitor was added, removed or changed. A popup whose place is on no
// monitor any more would come and go where nobody sees it: it goes now.
void TFmRemindPop::CheckOnScreen() {
  if (FClosed || FPlace.Empty() || PlaceOnAMonitor(FPlace)) return;
  Close();
}

std::int32_t TFmRemindPop::GradientColor(std::int32_t start, std::int32_t end, std::int32_t n, std::int32_t i) {
  return idlezarep::GradientColor(start, end, n, i, &SystemColor);
}

void TFmRemindPop::PaintGradient(ui::Bitmap& bitmap, std::int32_t start, std::int32_t end, TOrientation orientation) {
  const int width = bitmap.Width(), height = bitmap.Height();
  ui::Canvas& canvas = bitmap.Canvas();
  if (orientation == mbVertical) {
    for (int y = 0; y < height; ++y) {
      canvas.SetPenColor(GradientColor(start, end, height + 1, y + 1));
      canvas.MoveTo(0, y);
      canvas.LineTo(width, y);
    }
  } else {
    for (int x = 0; x < width; ++x) {
      canvas.SetPenColor(GradientColor(start, end, width + 1, x + 1));
      canvas.MoveTo(x, 0);
      canvas.LineTo(x, height);
    }
  }
}

void TFmRemindPop::ShowPop(std::int32_t RemindID, const std::string& Title, const std::string& Text) {
  const TRemindPop& pop = *FRemindPop;
  const std::int32_t W = Scaled(pop.Width()), H = Scaled(pop.Height());
  FRemindID = RemindID;
  lblTitle->SetCaption(Title);
  // Right to left, the title stands as far from the right edge as it otherwise does from the left.
  if (lblTitle->RightToLeft()) lblTitle->SetLeft(W - lblTitle->Left() - lblTitle->Width());
  lblTxt->SetCaption(Text);
  const std::int32_t wrapWidth = W - 2 * lblTxt->Left();  // the width the text wraps at
  lblTxt->SetWidth(wrapWidth);
  lblTxt->SetAutoSize(true);
  FFullHeight = H;
  if (pop.GrowToFit()) FitText(Text, H, wrapWidth);
  // The text block is centred in the whole panel, frame and bar included.
  lblTxt->SetTop((FFullHeight - lblTxt->Height()) / 2);
  lblTxt->SetLeft((W - lblTxt->Width()) / 2);
  SetWidth(W);

  PreparePanel();

  PixelRect workArea{};
  if (!WorkAreaOf(FScreen, workArea)) {
    if (FScreen.systemWorkArea) throw std::runtime_error("no work area");
    Close();  // its monitor went in the moment since it was chosen
    return;
  }
  FPlace = LandingRect(workArea, W, FFullHeight, pop.PopPosY());
  // The bottom edge, which the slide keeps fixed, lies PopPosY above the work area's bottom.
  SetTop(workArea.bottom - pop.PopPosY());
  SetLeft(workArea.right - W);
  SetHeight(0);

  tmrShow->SetInterval(100);
  tmrHide->SetInterval(100);
  tmrExit->SetInterval(HoldInterval(pop.TimeOut()));
  // Readers that name a window say its title, not the definition's caption.
  SetCaption(Title);
  FAnnouncer = std::make_unique<PopupAnnouncer>(
      Handle(), Title, Text, [this] { pnl1Click(*this); }, [this] { return FClosed || tmrHide->Enabled(); });
  // A notification: whoever is typing keeps the keyboard.
  ShowNoActivate();
  tmrShow->SetEnabled(true);
  FScreenWatch->SetEnabled(true);
}

void TFmRemindPop::FormPaint(ui::Component&) {
  if (FHighContrast) {
    PaintContrastFrame();
    return;
  }
  const PanelLayout layout = LayoutPanel(Scaled(FRemindPop->Width()), PanelHeight(), Height(), FDpi);
  // The bar first: the background covers it until the window is nearly full height.
  Canvas().StretchDraw(ToRect(layout.bar), *FBottomBar);
  Canvas().StretchDraw(ToRect(layout.background), *FBackground);
}

// The window is filled with the theme's window colour already; the frame
// runs all round, its bottom on the window's current bottom edge.
void TFmRemindPop::PaintContrastFrame() {
  const int w = Width(), h = Height(), frame = Scaled(2);
  for (const RECT& side :
       {RECT{0, 0, w, frame}, RECT{0, 0, frame, h}, RECT{w - frame, 0, w, h}, RECT{0, h - frame, w, h}})
    Canvas().FillRect(side, ui::clWindowFrame);
}

void TFmRemindPop::tmrShowTimer(ui::Component&) {
  const SlideStep step = SlideInStep(Height(), FFullHeight, SlideSpeed());
  SetTop(Top() - step.topShift);
  SetHeight(step.height);
  // Said once it is on screen: a reader that checks where it is finds it there.
  if (Height() > 0 && FAnnouncer) FAnnouncer->Announce();
  if (step.last) {
    tmrShow->SetEnabled(false);
    tmrExit->SetEnabled(true);
  }
}

void TFmRemindPop::tmrHideTimer(ui::Component&) {
  const SlideStep step = SlideOutStep(Height(), SlideSpeed());
  if (step.last) {
    Close();
    return;
  }
  SetHeight(step.height);
  SetTop(Top() + step.topShift);
}

void TFmRemindPop::tmrExitTimer(ui::Component&) {
  tmrShow->SetEnabled(false);
  tmrHide->SetEnabled(true);
}

void TFmRemindPop::pnl1Click(ui::Component&) {
  tmrShow->SetEnabled(false);
  tmrHide->SetEnabled(true);
}

void TFmRemindPop::FormClose(ui::Component&, ui::CloseAction& action) {
  FClosed = true;
  FRemindPop->PopClosed(FScreen.Key(), FGrownHeight, FDpi);
  action = ui::CloseAction::Free;
}

void TFmRemindPop::lblTxtClick(ui::Component&) {
  if (FRemindPop->OnURLClick) FRemindPop->OnURLClick(FRemindID);
}

void TFmRemindPop::lblTxtMouseEnter(ui::Component&) {
  FHovered = true;
  lblTxt->Font().SetAttributes(ScaledFont(FRemindPop->TxtOverFont(), true));
}

void TFmRemindPop::lblTxtMouseLeave(ui::Component&) {
  FHovered = false;
  lblTxt->Font().SetAttributes(ScaledFont(FRemindPop->TxtFont()));
}

}  // namespace idlezarep
