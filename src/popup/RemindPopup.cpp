#include "RemindPopup.h"

#include "FmRemindPop.h"
#include "PopupMath.h"

namespace idlezarep {

TRemindPop::TRemindPop(ui::Component* owner)
    : ui::Component(owner),
      FTxtFont(std::make_unique<ui::Font>()),
      FTxtOverFont(std::make_unique<ui::Font>()),
      FTitleFont(std::make_unique<ui::Font>()) {
  FTitleFont->SetStyle(ui::fsBold);
  FTxtOverFont->SetStyle(ui::fsUnderline);
}

TRemindPop::~TRemindPop() {
  TFmRemindPop::FreeWindowsOf(*this);
  FTxtFont.reset();
  FTxtOverFont.reset();
  FTitleFont.reset();
}

void TRemindPop::ShowRemind(std::int32_t RemindID, const std::string& Title, const std::string& Text) {
  // The monitor and its scale are chosen once per reminder: the window
  // keeps them, and the popups stack by their height in that monitor's pixels.
  const PopupLanding landing = NextLanding();
  TFmRemindPop* pop = TFmRemindPop::CreatePop(*this, landing.screen);
  ++FPopCount;
  FStacks.Open(landing.screen.Key());
  FPopPosY = landing.popPosY;
  try {
    pop->ShowPop(RemindID, Title, Text);
  } catch (...) {
    // A popup that could not be shown must not stay counted, or every later
    // one would sit above a place that nothing fills.
    PopClosed(landing.screen.Key(), pop->GrownHeight(), pop->Dpi());
    delete pop;
    throw;
  }
}

PopupLanding TRemindPop::NextLanding() const {
  PopupLanding landing;
  landing.screen = ChoosePopupScreen(FMonitorChoice);
  // On the primary monitor every open popup counts, as it always has; on
  // the active one only those on the same monitor.
  const std::int32_t open =
      (FMonitorChoice == PopupMonitor::Active ? FStacks.OpenOn(landing.screen.Key()) : FPopCount) + 1;
  const std::int32_t width = ScaleToDpi(FWidth, landing.screen.dpi);
  const std::int32_t height = ScaleToDpi(FHeight, landing.screen.dpi);
  // Popups that grew count their own height.
  const std::int32_t grown =
      FStacks.GrownExtra(FMonitorChoice == PopupMonitor::Active ? landing.screen.Key() : 0, height, landing.screen.dpi);
  landing.popPosY = static_cast<std::int32_t>(static_cast<std::uint32_t>(StackPosition(open, height)) +
                                              static_cast<std::uint32_t>(grown));
  if (WorkAreaOf(landing.screen, landing.workArea))
    landing.rect = LandingRect(landing.workArea, width, height, landing.popPosY);
  return landing;
}

void TRemindPop::PopClosed() {
  if (FPopCount > 0) --FPopCount;
}

void TRemindPop::PopClosed(MonitorKey monitor, std::int32_t grownHeight, std::int32_t dpi) {
  FStacks.Close(monitor, grownHeight, dpi);
  PopClosed();
}

void TRemindPop::PopGrew(MonitorKey monitor, std::int32_t height, std::int32_t dpi) {
  FStacks.Grew(monitor, height, dpi);
}

void TRemindPop::WriteFont(ui::Font& held, const ui::Font* font) {
  if (font == &held) return;
  held.Assign(font);
}

void TRemindPop::SetTxtFont(const ui::Font* font) { WriteFont(*FTxtFont, font); }
void TRemindPop::SetTxtOverFont(const ui::Font* font) { WriteFont(*FTxtOverFont, font); }
void TRemindPop::SetTitleFont(const ui::Font* font) { WriteFont(*FTitleFont, font); }

namespace {

TOrientation OrientationValue(const ui::PropValue& value) {
  const std::string& name = ui::IdentValue(value);
  if (name == "mbHorizontal") return mbHorizontal;
  if (name == "mbVertical") return mbVertical;
  throw ui::FormDefinitionError("unknown orientation " + name);
}

}  // namespace

bool TRemindPop::SetProperty(std::string_view name, const ui::PropValue& value, const ui::MethodTable& methods) {
  // Stored font attributes go straight into the component's own fonts.
  for (auto [prefix, font] : {std::pair{std::string_view("TxtFont."), FTxtFont.get()},
                              std::pair{std::string_view("TxtOverFont."), FTxtOverFont.get()},
                              std::pair{std::string_view("TitleFont."), FTitleFont.get()}})
    if (name.starts_with(prefix)) return font->SetAttribute(name.substr(prefix.size()), value);

  if (name == "Width") {
    FWidth = ui::IntValue(value);
  } else if (name == "Height") {
    FHeight = ui::IntValue(value);
  } else if (name == "TimeOut") {
    FTimeOut = ui::IntValue(value);
  } else if (name == "ScrollSpeed") {
    FScrollSpeed = static_cast<TScrollSpeed>(ui::IntValue(value));  // a one-byte field keeps the low 8 bits
  } else if (name == "Orientation") {
    FOrientation = OrientationValue(value);
  } else if (name == "GradientColorStart") {
    FGradientColorStart = ui::IntValue(value);
  } else if (name == "GradientColorEnd") {
    FGradientColorEnd = ui::IntValue(value);
  } else if (name == "PopPosY") {
    FPopPosY = ui::IntValue(value);
  } else if (name == "OnURLClick") {
    OnURLClick = methods.Get<TRemindLink>(ui::IdentValue(value));
  } else {
    return ui::Component::SetProperty(name, value, methods);
  }
  return true;
}

}  // namespace idlezarep
