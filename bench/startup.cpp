// Start-up time, side by side: launches two programs in turn, measures from
// the launch to their main window existing, then stops each one again.
//   bench_startup RUNS  EXE CLASS TITLE STOP_MESSAGE  EXE CLASS TITLE STOP_MESSAGE
// Prints one line per program: its median in ms, then every run.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ui/Handles.h"
#include "ui/Text.h"

namespace {

struct Subject {
  std::wstring exe, windowClass, title;
  UINT stopMessage = 0;
  std::vector<double> runsMs;
};

double NowMs() {
  LARGE_INTEGER frequency, counter;
  ::QueryPerformanceFrequency(&frequency);
  ::QueryPerformanceCounter(&counter);
  return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// One start: launch, poll for the window, stop, wait for the end. Returns ms, or -1.
double MeasureOnce(const Subject& subject) {
  std::wstring commandLine = L"\"" + subject.exe + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  const double start = NowMs();
  if (!::CreateProcessW(subject.exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &info))
    return -1;
  ui::KernelHandle process(info.hProcess), thread(info.hThread);
  HWND window = nullptr;
  while ((window = ::FindWindowW(subject.windowClass.c_str(), subject.title.c_str())) == nullptr) {
    if (::WaitForSingleObject(process.get(), 1) == WAIT_OBJECT_0) return -1;
  }
  const double elapsed = NowMs() - start;
  ::PostMessageW(window, subject.stopMessage, 0, 0);
  if (::WaitForSingleObject(process.get(), 10000) != WAIT_OBJECT_0) {
    ::TerminateProcess(process.get(), 1);
    return -1;
  }
  return elapsed;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 10) {
    std::printf("usage: bench_startup RUNS  EXE CLASS TITLE STOP_MESSAGE  EXE CLASS TITLE STOP_MESSAGE\n");
    return 2;
  }
  const int runs = std::atoi(argv[1]);  // NOLINT(bugprone-unchecked-string-to-number-conversion): 0 runs, none
  std::vector<Subject> subjects;
  for (int first : {2, 6})
    subjects.push_back({ui::Widen(argv[first]),
                        ui::Widen(argv[first + 1]),
                        ui::Widen(argv[first + 2]),
                        static_cast<UINT>(std::strtoul(argv[first + 3], nullptr, 0)),
                        {}});

  // One start of each first, not counted: it warms the file cache and the Wine server.
  for (const Subject& subject : subjects)
    if (MeasureOnce(subject) < 0) {
      std::printf("could not start %s\n", ui::Narrow(subject.exe).c_str());
      return 1;
    }
  for (int run = 0; run < runs; ++run)
    for (Subject& subject : subjects) {
      const double ms = MeasureOnce(subject);
      if (ms < 0) return 1;
      subject.runsMs.push_back(ms);
    }
  for (const Subject& subject : subjects) {
    std::printf("%.1f", Median(subject.runsMs));
    for (double ms : subject.runsMs) std::printf(" %.1f", ms);
    std::printf("\n");
  }
  return 0;
}
