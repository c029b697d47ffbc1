// IdleZarep: one hidden instance per logon that reminds the person at the
// computer to rest after long stretches of use.
#include "Main.h"

#include <windows.h>

#include "CommandLine.h"
#include "InstanceMarker.h"
#include "ProgramWindow.h"
#include "Registration.h"
#include "SecondStart.h"
#include "ui/Application.h"
#include "ui/Handles.h"
#include "ui/SystemLibrary.h"

namespace {

// The last error of creating the marker. A copy started with other rights
// (as administrator) holds a marker that this one may not open: that is a
// running copy too.
bool AnotherCopyRuns(DWORD error) { return error == ERROR_ALREADY_EXISTS || error == ERROR_ACCESS_DENIED; }

// The marker could not be made for another reason: its name is taken by an
// object of another kind (an event that another program made first) or the
// system refused. A copy may run all the same: one whose marker appeared
// since, or, seen by its main form, one run from this very file in this
// session.
bool CopyRunsWithoutMarker() {
  if (const ui::KernelHandle marker(::OpenMutexA(SYNCHRONIZE, FALSE, idlezarep::kInstanceMarker)); marker) return true;
  return idlezarep::FindProgramWindow({idlezarep::OwnExecutablePath()}).window != nullptr;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  ui::SearchSystemFolderOnly();
  // Read before the marker is made: a start with a request never becomes
  // the running copy, and one whose arguments cannot be read changes nothing.
  const auto arguments = idlezarep::StartArguments();
  if (!arguments) return idlezarep::kBadArguments;
  const idlezarep::StartCommand command = idlezarep::ReadCommandLine(*arguments);
  if (command.kind == idlezarep::StartCommand::Bad) return idlezarep::kBadArguments;
  if (command.kind == idlezarep::StartCommand::Hand) return idlezarep::HandToRunningCopy(command.request);

  // The name alone marks a running copy. The handle is deliberately not
  // kept, so nothing ever closes it: the name lasts until the process has
  // ended, when the system closes it.
  const HANDLE marker = ::CreateMutexA(nullptr, FALSE, idlezarep::kInstanceMarker);
  if (AnotherCopyRuns(::GetLastError())) return 0;
  if (!marker && CopyRunsWithoutMarker()) return 0;

  idlezarep::RegisterProgramClasses();
  ui::Application& app = ui::Application::Instance();
  app.Initialize();
  app.CreateForm<idlezarep::TFmIdleZarep>();
  app.SetShowMainForm(false);
  app.Run();
  return 0;
}
