// The cost of the settings at a minute tick: looking at the settings file's
// stamp, which every tick does, and reading every setting from its sources,
// which a tick does only after the file changed or a policy was applied.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <vector>

#include "common/PublicFunc.h"

namespace {

double MedianMicroseconds(const std::function<void()>& work, int runs) {
  LARGE_INTEGER frequency;
  ::QueryPerformanceFrequency(&frequency);
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    LARGE_INTEGER start, end;
    ::QueryPerformanceCounter(&start);
    work();
    ::QueryPerformanceCounter(&end);
    times.push_back(1e6 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart));
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

void ReadEverySetting() {
  for (const idlezarep::IntSetting* setting : idlezarep::kIntSettings) idlezarep::ReadSetting(*setting);
  for (const idlezarep::TextSetting* setting : idlezarep::kTextSettings) idlezarep::ReadSetting(*setting);
}

}  // namespace

int main() {
  const std::wstring path = idlezarep::SettingsFilePath();
  const bool had = idlezarep::ReadFileStamp(path).exists;
  if (!had)
    std::ofstream(idlezarep::ExecutableFolder() + "LastCondition.ini")
        << "; IdleZarep settings\n[ClockSet]\nWorkTimeRemind=60\nRestTimeRemind=5\n[Popup]\nMonitor=Primary\n";
  volatile bool exists = false;
  std::printf("the file's stamp, every tick: %.1f us (median of 1000)\n",
              MedianMicroseconds([&] { exists = idlezarep::ReadFileStamp(path).exists; }, 1000));
  std::printf("every setting from every source, after a change: %.0f us (median of 200)\n",
              MedianMicroseconds(ReadEverySetting, 200));
  if (!had) ::DeleteFileW(path.c_str());
  return exists ? 0 : 1;
}
