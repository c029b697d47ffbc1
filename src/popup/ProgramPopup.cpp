#include "ProgramPopup.h"

#include <windows.h>

#include <stdexcept>
#include <string>

#include "Registration.h"
#include "ui/FormDefinition.h"

namespace idlezarep {

std::unique_ptr<ui::Component> LoadProgramPopup(TRemindPop*& pop) {
  RegisterProgramClasses();
  HMODULE module = ::GetModuleHandleW(nullptr);
  HRSRC info = ::FindResourceW(module, L"TFmIdleZarep", MAKEINTRESOURCEW(10) /* RT_RCDATA */);
  if (!info) throw std::runtime_error("no main form definition");
  const std::string text(static_cast<const char*>(::LockResource(::LoadResource(module, info))),
                         ::SizeofResource(module, info));
  const ui::ObjectDef mainForm = ui::ParseFormDefinition(text);
  ui::ObjectDef onlyPopup{"Root", "TRoot", {}, {}};
  for (const ui::ObjectDef& child : mainForm.children)
    if (child.name == "msnp") onlyPopup.children.push_back(child);
  if (onlyPopup.children.size() != 1) throw std::runtime_error("no msnp in the main form's definition");
  auto root = std::make_unique<ui::Component>(nullptr);
  ui::LoadComponents(*root, onlyPopup, ui::MethodTable{});
  pop = root->Find<TRemindPop>("msnp");
  return root;
}

}  // namespace idlezarep
