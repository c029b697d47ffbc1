#include <gtest/gtest.h>

#include "ShellSurfaces.h"

namespace {

TEST(ShellSurfaces, TheShellsOwnWindowsAreNoFullScreenProgram) {
  const struct {
    const char* executable;
    const char* className;
    bool shell;
  } cases[] = {
      // The Start menu and search, whatever their window's class.
      {"StartMenuExperienceHost.exe", "Windows.UI.Core.CoreWindow", true},
      {"ShellExperienceHost.exe", "Windows.UI.Core.CoreWindow", true},
      {"SearchHost.exe", "Windows.UI.Core.CoreWindow", true},
      {"SearchApp.exe", "Windows.UI.Core.CoreWindow", true},
      {"searchui.exe", "windows.ui.core.corewindow", true},
      {"TextInputHost.exe", "Windows.UI.Core.CoreWindow", true},
      // The taskbar, the desktop and the task switchers of explorer.exe.
      {"explorer.exe", "Shell_TrayWnd", true},
      {"EXPLORER.EXE", "Shell_SecondaryTrayWnd", true},
      {"explorer.exe", "Progman", true},
      {"explorer.exe", "WorkerW", true},
      {"explorer.exe", "MultitaskingViewFrame", true},
      {"explorer.exe", "XamlExplorerHostIslandWindow", true},
      {"explorer.exe", "TaskSwitcherWnd", true},
      {"explorer.exe", "ImmersiveLauncher", true},
      {"explorer.exe", "DV2ControlHost", true},
      {"explorer.exe", "ForegroundStaging", true},
      // File Explorer in full screen (F11) is a program like any other.
      {"explorer.exe", "CabinetWClass", false},
      // A Store app or game, in its own process or its frame host.
      {"Netflix.exe", "Windows.UI.Core.CoreWindow", false},
      {"ApplicationFrameHost.exe", "ApplicationFrameWindow", false},
      // A program that borrows a shell class name is not the shell.
      {"game.exe", "Shell_TrayWnd", false},
      {"vlc.exe", "Qt5QWindowIcon", false},
      // A name that cannot be read is nobody's.
      {"", "Shell_TrayWnd", false},
      {"StartMenuExperienceHost", "Windows.UI.Core.CoreWindow", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(idlezarep::IsShellSurface(c.executable, c.className), c.shell)
        << c.executable << ", class " << c.className;
}

}  // namespace
