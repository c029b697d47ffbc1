// A small console companion for the end-to-end scripts: it runs on the
// same Wine desktop as the program and looks at it from outside.
//   probe wait-window MS      the main window exists within MS ms (exit 0) or not (1)
//   probe wait-gone MS        the main window is gone within MS ms
//   probe hidden              the main window exists and is not visible
//   probe post [W L]          posts 0x0842 to the main window
//   probe send [W L]          sends it and prints the result
//   probe send-to-popups      sends 0x0842 to every popup window of the program
//   probe count-popups        prints the number of visible popup windows
//   probe popup-rect          prints "left top right bottom" of each visible popup
//   probe workarea            prints the work area
//   probe close-box TITLE TEXT MS   waits for a box with that title and text, closes it
//   probe block NAME OFFSET   prints the 32-bit value at OFFSET of the named shared
//                             memory (a hook library's block); exit 1 when it does not exist
//   probe ping MS             the main window answers a sent message within MS ms
//   probe stats               prints "windows gdi user" of the program's process: its
//                             top-level windows, and GetGuiResources (0 under Wine)
//   probe process             prints the id of the process that owns the main window
//   probe start COMMAND-LINE  starts a command line as Windows does a Run entry (CreateProcess)
//   probe run COMMAND-LINE    the same, waits for it and exits with its exit code (127: not started)
//   probe wait-text TITLE TEXT MS   waits for a dialog whose title begins with TITLE (a setup
//                             program adds the page's name) with a control showing TEXT
//   probe shortcut FILE.lnk   prints the shortcut's target, arguments and working folder, a line each
//   probe display-setting V   writes a POWERBROADCAST_SETTING of the session's display status
//                             with the value V (0 off, 1 on, 2 dimmed) into the program's memory,
//                             as the system does; prints "WINDOW ADDRESS" for post-power
//   probe post-power WINDOW ADDRESS   posts WM_POWERBROADCAST (PBT_POWERSETTINGCHANGE) with
//                             that setting to the window; needs no answer from a stopped program
#include <windows.h>
#include <shlobj.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr UINT kStopRemind = 0x0842;

HWND MainWindow() { return ::FindWindowA("TFmIdleZarep", "FmIdleZarep"); }

bool WaitFor(bool wantPresent, DWORD ms) {
  const DWORD start = ::GetTickCount();
  for (;;) {
    if ((MainWindow() != nullptr) == wantPresent) return true;
    if (::GetTickCount() - start > ms) return false;
    ::Sleep(50);
  }
}

struct WindowCount {
  DWORD process;
  int count;
};

BOOL CALLBACK CountWindow(HWND hwnd, LPARAM param) {
  auto* counting = reinterpret_cast<WindowCount*>(param);
  DWORD process = 0;
  ::GetWindowThreadProcessId(hwnd, &process);
  if (process == counting->process) ++counting->count;
  return TRUE;
}

int PrintStats() {
  HWND main = MainWindow();
  if (!main) return 1;
  WindowCount counting{0, 0};
  ::GetWindowThreadProcessId(main, &counting.process);
  ::EnumWindows(CountWindow, reinterpret_cast<LPARAM>(&counting));
  HANDLE process = ::OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, counting.process);
  const DWORD gdi = process ? ::GetGuiResources(process, GR_GDIOBJECTS) : 0;
  const DWORD user = process ? ::GetGuiResources(process, GR_USEROBJECTS) : 0;
  if (process) ::CloseHandle(process);
  std::printf("%d %lu %lu\n", counting.count, gdi, user);
  return 0;
}

std::vector<HWND> Popups() {
  std::vector<HWND> found;
  HWND h = nullptr;
  while ((h = ::FindWindowExA(nullptr, h, "TFmRemindPop", nullptr)) != nullptr)
    if (::IsWindowVisible(h)) found.push_back(h);
  return found;
}

struct BoxSearch {
  std::wstring title, text;
  HWND found = nullptr;
};

BOOL CALLBACK FindStatic(HWND child, LPARAM param) {
  auto* search = reinterpret_cast<BoxSearch*>(param);
  wchar_t buf[512];
  ::GetWindowTextW(child, buf, 512);
  if (search->text == buf) {
    search->found = child;
    return FALSE;
  }
  return TRUE;
}

std::wstring Wide(const char* s) {
  const int n = ::MultiByteToWideChar(CP_UTF8, 0, s, -1, nullptr, 0);
  std::wstring w(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, s, -1, w.data(), n);
  w.resize(static_cast<std::size_t>(n > 0 ? n - 1 : 0));
  return w;
}

int CloseBox(const char* title, const char* text, DWORD ms) {
  const DWORD start = ::GetTickCount();
  for (;;) {
    HWND box = ::FindWindowW(L"#32770", Wide(title).c_str());
    if (box) {
      BoxSearch search{Wide(title), Wide(text)};
      ::EnumChildWindows(box, FindStatic, reinterpret_cast<LPARAM>(&search));
      if (!search.found) {
        std::printf("box found, text differs\n");
        return 1;
      }
      ::PostMessageW(box, WM_COMMAND, IDOK, 0);
      return 0;
    }
    if (::GetTickCount() - start > ms) return 1;
    ::Sleep(100);
  }
}

// A dialog whose title begins with `title` and a control inside it with that text, within `ms`.
bool WaitForDialogText(const std::wstring& title, const std::wstring& text, DWORD ms) {
  const DWORD start = ::GetTickCount();
  for (;;) {
    HWND dialog = nullptr;
    while ((dialog = ::FindWindowExW(nullptr, dialog, L"#32770", nullptr)) != nullptr) {
      wchar_t caption[512] = L"";
      ::GetWindowTextW(dialog, caption, 512);
      if (!std::wstring(caption).starts_with(title)) continue;
      BoxSearch search{title, text};
      ::EnumChildWindows(dialog, FindStatic, reinterpret_cast<LPARAM>(&search));
      if (search.found) return true;
    }
    if (::GetTickCount() - start > ms) return false;
    ::Sleep(100);
  }
}

// The command line goes to the process as it is (a shell would quote an
// argument with blanks, which a switch such as /D= does not take).
int StartCommandLine(std::wstring line, bool wait) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started)) {
    std::printf("could not start: error %lu\n", ::GetLastError());
    return 127;
  }
  DWORD exitCode = 0;
  if (wait) {
    ::WaitForSingleObject(started.hProcess, INFINITE);
    ::GetExitCodeProcess(started.hProcess, &exitCode);
  }
  ::CloseHandle(started.hThread);
  ::CloseHandle(started.hProcess);
  return static_cast<int>(exitCode);
}

std::string Utf8(const wchar_t* s) {
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, s, -1, nullptr, 0, nullptr, nullptr);
  std::string u(static_cast<std::size_t>(n), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, s, -1, u.data(), n, nullptr, nullptr);
  u.resize(static_cast<std::size_t>(n > 0 ? n - 1 : 0));
  return u;
}

// Reads a shortcut the way the shell does, through IShellLink.
int PrintShortcut(const std::wstring& file) {
  if (FAILED(::CoInitialize(nullptr))) return 1;
  int result = 1;
  IShellLinkW* link = nullptr;
  if (SUCCEEDED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void**>(&link)))) {
    IPersistFile* persist = nullptr;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist)))) {
      wchar_t target[MAX_PATH] = L"", arguments[1024] = L"", folder[MAX_PATH] = L"";
      if (SUCCEEDED(persist->Load(file.c_str(), STGM_READ)) && SUCCEEDED(link->GetPath(target, MAX_PATH, nullptr, 0)) &&
          SUCCEEDED(link->GetArguments(arguments, 1024)) && SUCCEEDED(link->GetWorkingDirectory(folder, MAX_PATH))) {
        std::printf("%s\n%s\n%s\n", Utf8(target).c_str(), Utf8(arguments).c_str(), Utf8(folder).c_str());
        result = 0;
      }
      persist->Release();
    }
    link->Release();
  }
  ::CoUninitialize();
  return result;
}

// Argument i as the process received it: the narrow argv holds only what the
// system's code page can spell, and paths and titles here may be Chinese.
std::wstring WideArgument(int i) {
  int count = 0;
  LPWSTR* arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  std::wstring argument = arguments && i < count ? arguments[i] : L"";
  ::LocalFree(static_cast<HLOCAL>(arguments));
  return argument;
}

int PrintBlockValue(const char* name, long offset) {
  HANDLE mapping = ::OpenFileMappingA(FILE_MAP_READ, FALSE, name);
  if (!mapping) return 1;
  const void* view = ::MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
  if (view) {
    std::int32_t value;
    std::memcpy(&value, static_cast<const char*>(view) + offset, sizeof value);
    std::printf("%ld\n", static_cast<long>(value));
    ::UnmapViewOfFile(view);
  }
  ::CloseHandle(mapping);
  return view ? 0 : 1;
}

// GUID_SESSION_DISPLAY_STATUS.
constexpr GUID kSessionDisplayStatus = {0x2b84c20e, 0xad23, 0x4ddf, {0x93, 0xdb, 0x05, 0xff, 0xbd, 0x7e, 0xfc, 0xa5}};

// Under Wine, allocating in a process stopped with SIGSTOP waits until it
// runs again: call this while the program runs, post the setting any time.
int WriteDisplaySetting(DWORD value) {
  HWND main = MainWindow();
  DWORD processId = 0;
  if (!main || !::GetWindowThreadProcessId(main, &processId)) return 1;
  HANDLE process = ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, processId);
  if (!process) return 1;
  POWERBROADCAST_SETTING setting{kSessionDisplayStatus, sizeof value, {}};
  unsigned char buffer[sizeof setting + sizeof value] = {};
  std::memcpy(buffer, &setting, sizeof setting);
  std::memcpy(buffer + offsetof(POWERBROADCAST_SETTING, Data), &value, sizeof value);
  void* address = ::VirtualAllocEx(process, nullptr, sizeof buffer, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  const bool written = address && ::WriteProcessMemory(process, address, buffer, sizeof buffer, nullptr);
  ::CloseHandle(process);
  if (!written) return 1;
  std::printf("%llu %llu\n", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(main)),
              static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(address)));
  return 0;
}

int PostPowerSetting(const char* window, const char* address) {
  const auto number = [](const char* text) { return static_cast<UINT_PTR>(std::strtoull(text, nullptr, 0)); };
  return ::PostMessageW(reinterpret_cast<HWND>(number(window)), WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE,
                        static_cast<LPARAM>(number(address)))
             ? 0
             : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string cmd = argv[1];
  const auto arg = [&](int i, long fallback) { return argc > i ? std::strtol(argv[i], nullptr, 0) : fallback; };
  if (cmd == "wait-window") return WaitFor(true, static_cast<DWORD>(arg(2, 10000))) ? 0 : 1;
  if (cmd == "wait-gone") return WaitFor(false, static_cast<DWORD>(arg(2, 10000))) ? 0 : 1;
  if (cmd == "hidden") return MainWindow() && !::IsWindowVisible(MainWindow()) ? 0 : 1;
  if (cmd == "post") return MainWindow() && ::PostMessageW(MainWindow(), kStopRemind, arg(2, 0), arg(3, 0)) ? 0 : 1;
  if (cmd == "send") {
    if (!MainWindow()) return 1;
    std::printf("%lld\n", static_cast<long long>(::SendMessageW(MainWindow(), kStopRemind, arg(2, 0), arg(3, 0))));
    return 0;
  }
  if (cmd == "send-to-popups") {
    for (HWND h : Popups()) ::SendMessageW(h, kStopRemind, 0, 0);
    return 0;
  }
  if (cmd == "count-popups") {
    std::printf("%d\n", static_cast<int>(Popups().size()));
    return 0;
  }
  if (cmd == "popup-rect") {
    for (HWND h : Popups()) {
      RECT r;
      ::GetWindowRect(h, &r);
      std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right, r.bottom);
    }
    return 0;
  }
  if (cmd == "workarea") {
    RECT r;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0);
    std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right, r.bottom);
    return 0;
  }
  if (cmd == "ping") {
    DWORD_PTR result = 0;
    return MainWindow() && ::SendMessageTimeoutW(MainWindow(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG,
                                                 static_cast<UINT>(arg(2, 5000)), &result)
               ? 0
               : 1;
  }
  if (cmd == "stats") return PrintStats();
  if (cmd == "process") {
    DWORD process = 0;
    if (!MainWindow() || !::GetWindowThreadProcessId(MainWindow(), &process)) return 1;
    std::printf("%lu\n", process);
    return 0;
  }
  if (cmd == "shortcut" && argc == 3) return PrintShortcut(WideArgument(2));
  if (cmd == "start" && argc == 3) return StartCommandLine(WideArgument(2), false);
  if (cmd == "run" && argc == 3) return StartCommandLine(WideArgument(2), true);
  if (cmd == "wait-text" && argc >= 4)
    return WaitForDialogText(WideArgument(2), WideArgument(3), static_cast<DWORD>(arg(4, 10000))) ? 0 : 1;
  if (cmd == "block" && argc >= 3) return PrintBlockValue(argv[2], arg(3, 0));
  if (cmd == "display-setting" && argc == 3) return WriteDisplaySetting(static_cast<DWORD>(arg(2, 0)));
  if (cmd == "post-power" && argc == 4) return PostPowerSetting(argv[2], argv[3]);
  if (cmd == "close-box" && argc >= 4) return CloseBox(argv[2], argv[3], static_cast<DWORD>(arg(4, 10000)));
  return 2;
}
