// The cost of asking whether a call is in progress, which the program does
// only when a reminder is due or held: the first answer (it loads COM and the
// audio libraries), later answers, each source alone, and what stays behind
// in the process (libraries, threads) once the answer is given.
#include <windows.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "CallInProgress.h"
#include "CameraMonitor.h"
#include "CaptureSessions.h"
#include "ConsentStore.h"

namespace {

double Milliseconds(const std::function<void()>& work) {
  LARGE_INTEGER frequency, start, end;
  ::QueryPerformanceFrequency(&frequency);
  ::QueryPerformanceCounter(&start);
  work();
  ::QueryPerformanceCounter(&end);
  return 1000.0 * static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double MedianMilliseconds(const std::function<void()>& work, int runs) {
  std::vector<double> times;
  times.reserve(static_cast<std::size_t>(runs));
  for (int i = 0; i < runs; ++i) times.push_back(Milliseconds(work));
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

int ThreadsOfThisProcess() {
  const HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return -1;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  int threads = 0;
  for (BOOL more = ::Thread32First(snapshot, &entry); more; more = ::Thread32Next(snapshot, &entry))
    if (entry.th32OwnerProcessID == ::GetCurrentProcessId()) ++threads;
  ::CloseHandle(snapshot);
  return threads;
}

void PrintLoaded(const char* when) {
  std::printf("  libraries loaded %s:", when);
  for (const wchar_t* name : {L"ole32.dll", L"combase.dll", L"mmdevapi.dll", L"mfplat.dll", L"mfsensorgroup.dll"})
    if (::GetModuleHandleW(name)) std::printf(" %ls", name);
  std::printf("\n");
}

}  // namespace

// With a number of seconds, pauses that long before the first answer and
// after the last, so that the process's memory can be read from outside
// (under Wine, from Linux: GetProcessMemoryInfo answers 0 there).
int main(int argc, char** argv) {
  constexpr int kRuns = 15;
  // NOLINTNEXTLINE(bugprone-unchecked-string-to-number-conversion): 0, no pause
  const DWORD pauseMs = argc > 1 ? 1000 * static_cast<DWORD>(std::atoi(argv[1])) : 0;
  std::printf("  process %lu\n", ::GetCurrentProcessId());
  std::fflush(stdout);
  ::Sleep(pauseMs);
  PrintLoaded("before the first answer");
  const int threadsBefore = ThreadsOfThisProcess();
  bool call = false;
  std::printf("  first answer (loads what it needs): %.1f ms\n",
              Milliseconds([&] { call = idlezarep::CallInProgress(); }));
  std::printf("  later answers, median of %d: %.1f ms (answer: %s)\n", kRuns,
              MedianMilliseconds([&] { call = idlezarep::CallInProgress(); }, kRuns), call ? "call" : "no call");
  std::printf("  Core Audio capture sessions: %.1f ms\n",
              MedianMilliseconds([] { idlezarep::CaptureSessionsUse(); }, kRuns));
  std::printf("  camera monitor: %.1f ms\n", MedianMilliseconds([] { idlezarep::CameraMonitorUse(); }, kRuns));
  std::printf("  consent store, webcam and microphone: %.2f ms\n", MedianMilliseconds(
                                                                       [] {
                                                                         idlezarep::ConsentStoreUse(L"webcam");
                                                                         idlezarep::ConsentStoreUse(L"microphone");
                                                                       },
                                                                       kRuns));
  PrintLoaded("after the answers");
  std::printf("  threads: %d before the first answer, %d after the last\n", threadsBefore, ThreadsOfThisProcess());
  std::fflush(stdout);
  ::Sleep(pauseMs);
  return 0;
}
