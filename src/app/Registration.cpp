#include "Registration.h"

#include "popup/RemindPopup.h"
#include "ui/Label.h"
#include "ui/Timer.h"

namespace idlezarep {

void RegisterProgramClasses() {
  ui::RegisterComponentClass<ui::Timer>("TTimer");
  ui::RegisterComponentClass<ui::Label>("TLabel");
  ui::RegisterComponentClass<TRemindPop>("TRemindPop");
}

}  // namespace idlezarep
