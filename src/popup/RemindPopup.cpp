#include "RemindPopup.h"

#include "FmRemindPop.h"
#include "PopupMath.h"
#include "ui/ScreenDpi.h"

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
  // The screen's scale is read once per reminder: the window keeps it, and
  // the popups stack by their height in the screen's pixels.
  const std::int32_t dpi = ui::PrimaryMonitorDpi();
  TFmRemindPop* pop = TFmRemindPop::CreatePop(*this, dpi);
  ++FPopCount;
  FPopPosY = StackPosition(FPopCount, ScaleToDpi(FHeight, dpi));
  try {
    pop->ShowPop(RemindID, Title, Text);
  } catch (...) {
    // A popup that could not be shown must not stay counted, or every later
    // one would sit above a place that nothing fills.
    PopClosed();
    delete pop;
    throw;
  }
}

void TRemindPop::PopClosed() {
  if (FPopCount > 0) --FPopCount;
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
