#include "ShellSurfaces.h"

#include <algorithm>
#include <initializer_list>

namespace idlezarep {

namespace {

bool SameWithoutCase(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

bool AnyOf(std::initializer_list<std::string_view> names, std::string_view name) {
  return std::any_of(names.begin(), names.end(), [name](std::string_view n) { return SameWithoutCase(n, name); });
}

}  // namespace

bool IsShellSurface(std::string_view executable, std::string_view className) {
  if (AnyOf({"StartMenuExperienceHost.exe", "ShellExperienceHost.exe", "SearchHost.exe", "SearchApp.exe",
             "SearchUI.exe", "TextInputHost.exe"},
            executable))
    return true;
  return SameWithoutCase(executable, "explorer.exe") &&
         AnyOf({"Shell_TrayWnd", "Shell_SecondaryTrayWnd", "Progman", "WorkerW", "TaskSwitcherWnd",
                "MultitaskingViewFrame", "XamlExplorerHostIslandWindow", "ImmersiveLauncher", "DV2ControlHost",
                "ForegroundStaging"},
               className);
}

}  // namespace idlezarep
