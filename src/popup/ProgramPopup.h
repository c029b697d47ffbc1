#pragma once
// The program's own popup component: the msnp object of the main form's
// definition, loaded on its own (without the main form, whose creation
// handler has nothing to do with the popups). For a start of the program
// that finds no running copy to answer --status, IdleZarepCheck (where the
// next reminder would land), the tests, the end-to-end helpers and the
// benchmark.
#include <memory>

#include "popup/RemindPopup.h"

namespace idlezarep {

// Registers the program's classes, loads msnp, and returns the component
// that owns it; `pop` points at it.
std::unique_ptr<ui::Component> LoadProgramPopup(TRemindPop*& pop);

}  // namespace idlezarep
