// Shows one reminder through the program's own popup component, as the
// main form would after an hour of use, and runs until the popup has gone.
// With --until-clicked the popup stays until it is clicked (TimeOut 0), so
// that a scenario's checks on a loaded machine do not race its hold time.
// It prints where the title and text lie in the popup, the window colour,
// the screen's scale it was shown at and the text's line height in the
// popup's font and in the component's unscaled one, so the end-to-end
// scripts know where to look in a screenshot and what to expect there.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "UseMonitor.h"
#include "popup/FmRemindPop.h"
#include "popup/ProgramPopup.h"
#include "ui/Canvas.h"
#include "ui/Handles.h"

namespace {

int LineHeight(const ui::Font& font) {
  ui::ScreenDC screen(::GetDC(nullptr));
  ui::SelectScope select(screen.get(), font.Handle());
  TEXTMETRICW metrics{};
  ::GetTextMetricsW(screen.get(), &metrics);
  return metrics.tmHeight;
}

}  // namespace

int main(int argc, char** argv) {
  idlezarep::TRemindPop* pop = nullptr;
  auto owner = idlezarep::LoadProgramPopup(pop);
  if (argc > 1 && std::strcmp(argv[1], "--until-clicked") == 0) pop->SetTimeOut(0);
  pop->ShowRemind(0, idlezarep::kReminderTitle, idlezarep::ReminderText(60));
  const idlezarep::TFmRemindPop* window = idlezarep::TFmRemindPop::AliveWindows().back();
  for (const ui::Label* label : {window->lblTitle, window->lblTxt})
    std::printf("%s %d %d %d %d\n", label->Name().c_str(), label->Left(), label->Top(), label->Width(),
                label->Height());
  const std::int32_t face = ui::ColorToRGB(ui::clBtnFace);
  std::printf("face %02X%02X%02X\n", face & 0xFF, (face >> 8) & 0xFF, (face >> 16) & 0xFF);
  std::printf("dpi %d\n", window->Dpi());
  std::printf("lineheight %d %d\n", LineHeight(window->lblTxt->Font()), LineHeight(pop->TxtFont()));
  std::fflush(stdout);
  MSG msg;
  while (!idlezarep::TFmRemindPop::AliveWindows().empty() && ::GetMessageW(&msg, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  return pop->PopCount();
}
