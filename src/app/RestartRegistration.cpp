#include "RestartRegistration.h"

#include <utility>

#include "ui/SystemLibrary.h"

namespace idlezarep {

namespace {

std::function<RestartRegistrar()>& Hook() {
  static std::function<RestartRegistrar()> hook;
  return hook;
}

// Looked up at run time: the program also runs where kernel32 has no such export.
RestartRegistrar LookUpRegistrar() {
  if (Hook()) return Hook()();
  return ui::SystemProc<RestartRegistrar>(::GetModuleHandleW(L"kernel32.dll"), "RegisterApplicationRestart");
}

}  // namespace

bool RegisterForRestart() {
  const RestartRegistrar registrar = LookUpRegistrar();
  return registrar && SUCCEEDED(registrar(kRestartArguments, kRestartFlags));
}

void SetRestartRegistrarHook(std::function<RestartRegistrar()> hook) { Hook() = std::move(hook); }

}  // namespace idlezarep
