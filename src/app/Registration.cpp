#include "Registration.h"

#include "ui/Timer.h"

namespace idlezarep {

void RegisterProgramClasses() { ui::RegisterComponentClass<ui::Timer>("TTimer"); }

}  // namespace idlezarep
