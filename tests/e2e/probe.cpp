// A small console companion for the end-to-end scripts: it runs on the
// same Wine desktop as the program and looks at it from outside.
//   probe wait-window MS      the main window exists within MS ms (exit 0) or not (1)
//   probe wait-gone MS        the main window is gone within MS ms
//   probe count-windows       prints the number of windows of the main form's class and
//                             text (the program's and any other program's)
//   probe hidden              the main window exists and is not visible
//   probe post [W L]          posts 0x0842 to the main window
//   probe send [W L]          sends it and prints the result
//   probe send-to-popups      sends 0x0842 to every popup window of the program
//   probe count-popups        prints the number of visible popup windows
//   probe popup-rect          prints "left top right bottom" of each visible popup
//   probe popup-text          prints each visible popup's window text (UTF-8), as another
//                             program (a screen reader naming the window) reads it
//   probe popup-names         prints the accessible name of each visible popup (what a
//                             screen reader says: title and text), in UTF-8, a line each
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
//   probe post-to WINDOW MSG [W L]  posts MSG to the window whose handle is WINDOW (0x…)
//   probe shortcut FILE.lnk   prints the shortcut's target, arguments and working folder, a line each
//   probe wait-check TITLE TEXT STATE MS   waits for a check box showing TEXT, in a dialog whose
//                             title begins with TITLE, to be checked (STATE 1) or not (0)
//   probe set-edit TITLE NEW  in a dialog whose title begins with TITLE, gives the first
//                             edit box the text NEW, as typing it would
//   probe hold FILE MS        opens FILE for writing, shared with no one, prints "holding" and
//                             keeps it so for MS ms, as a program that has it open would
//   probe display-setting V   writes the power setting "the session's display is V" (0 off,
//                             1 on, 2 dimmed) into the program's memory, as the system hands
//                             it over; prints "WINDOW ADDRESS" for post-power
//   probe post-power WINDOW ADDRESS   posts that setting to the window as the system does
//                             (WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE); needs no answer
//   probe last-input          prints the session's last input time (GetLastInputInfo) and
//                             its age in ms
//   probe wait-alert TEXT MS  waits MS ms for an alert (EVENT_SYSTEM_ALERT, as a screen
//                             reader hears it from any process) whose accessible name holds
//                             TEXT (UTF-8); prints the name; exit 0 when one came, 1 if not
//   probe parent              prints the image name of the process that started the
//                             main window's process ("gone" when it has ended)
//   probe icon-sizes FILE     prints the size of each image of FILE's first icon that Windows
//                             makes into an icon of its own size, smallest first
//   probe load-library PATH   loads the library PATH into the probe (exit 0 when it loaded)
#include <windows.h>
#include <oleacc.h>
#include <shlobj.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "popup/AlertAccessible.h"
#include "presence/DisplayNotifications.h"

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

// The accessible name of the popup's client area, asked across processes
// as a screen reader does; empty when it has none.
std::wstring AccessibleName(HWND popup) {
  IAccessible* object = nullptr;
  if (FAILED(::AccessibleObjectFromWindow(popup, static_cast<DWORD>(OBJID_CLIENT), idlezarep::kIidAccessible,
                                          reinterpret_cast<void**>(&object))))
    return {};
  VARIANT self;
  ::VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  std::wstring result;
  if (SUCCEEDED(object->get_accName(self, &name)) && name) result = name;
  ::SysFreeString(name);
  object->Release();
  return result;
}

int PrintPopupNames() {
  if (FAILED(::CoInitialize(nullptr))) return 1;
  for (HWND h : Popups()) {
    const std::wstring name = AccessibleName(h);
    std::string utf8(static_cast<size_t>(::WideCharToMultiByte(CP_UTF8, 0, name.c_str(), static_cast<int>(name.size()),
                                                               nullptr, 0, nullptr, nullptr)),
                     '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, name.c_str(), static_cast<int>(name.size()), utf8.data(),
                          static_cast<int>(utf8.size()), nullptr, nullptr);
    std::printf("%s\n", utf8.c_str());
  }
  ::CoUninitialize();
  return 0;
}

// An alert heard from another process, as a screen reader hears it.
struct AlertWait {
  std::wstring text;
  std::wstring heard;
  bool found = false;
};
AlertWait* g_alertWait = nullptr;

void CALLBACK OnAlert(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD) {
  IAccessible* accessible = nullptr;
  VARIANT id;
  ::VariantInit(&id);
  if (FAILED(
          ::AccessibleObjectFromEvent(window, static_cast<DWORD>(object), static_cast<DWORD>(child), &accessible, &id)))
    return;
  BSTR name = nullptr;
  if (SUCCEEDED(accessible->get_accName(id, &name)) && name) {
    g_alertWait->heard = name;
    if (g_alertWait->heard.find(g_alertWait->text) != std::wstring::npos) g_alertWait->found = true;
  }
  ::SysFreeString(name);
  accessible->Release();
}

int WaitAlert(const std::wstring& text, DWORD ms) {
  if (FAILED(::CoInitialize(nullptr))) return 1;
  AlertWait wait{text, {}, false};
  g_alertWait = &wait;
  HWINEVENTHOOK hook =
      ::SetWinEventHook(EVENT_SYSTEM_ALERT, EVENT_SYSTEM_ALERT, nullptr, OnAlert, 0, 0, WINEVENT_OUTOFCONTEXT);
  std::printf("listening\n");
  std::fflush(stdout);
  const DWORD start = ::GetTickCount();
  while (hook && !wait.found && ::GetTickCount() - start < ms) {
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
  }
  if (hook) ::UnhookWinEvent(hook);
  g_alertWait = nullptr;
  const std::wstring& said = wait.heard;
  std::string utf8(static_cast<size_t>(::WideCharToMultiByte(CP_UTF8, 0, said.c_str(), static_cast<int>(said.size()),
                                                             nullptr, 0, nullptr, nullptr)),
                   '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, said.c_str(), static_cast<int>(said.size()), utf8.data(),
                        static_cast<int>(utf8.size()), nullptr, nullptr);
  std::printf("%s\n", utf8.c_str());
  ::CoUninitialize();
  return wait.found ? 0 : 1;
}

struct BoxSearch {
  std::wstring title, text;
  HWND found = nullptr;
};

BOOL CALLBACK FindStatic(HWND child, LPARAM param) {
  auto* search = reinterpret_cast<BoxSearch*>(param);
  wchar_t buf[512] = L"";
  wchar_t name[32] = L"";
  ::GetClassNameW(child, name, 32);
  // An edit box keeps its text to itself: GetWindowText does not ask another process's.
  if (::lstrcmpiW(name, L"Edit") == 0)
    ::SendMessageTimeoutW(child, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(buf), SMTO_ABORTIFHUNG, 2000, nullptr);
  else ::GetWindowTextW(child, buf, 512);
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

// Waits up to `ms` for a dialog whose title begins with `title` holding a
// control with the text `text` for which `accept` holds.
bool WaitForDialogControl(const std::wstring& title, const std::wstring& text, const std::function<bool(HWND)>& accept,
                          DWORD ms) {
  const DWORD start = ::GetTickCount();
  for (;;) {
    HWND dialog = nullptr;
    while ((dialog = ::FindWindowExW(nullptr, dialog, L"#32770", nullptr)) != nullptr) {
      wchar_t caption[512] = L"";
      ::GetWindowTextW(dialog, caption, 512);
      if (!std::wstring(caption).starts_with(title)) continue;
      BoxSearch search{title, text};
      ::EnumChildWindows(dialog, FindStatic, reinterpret_cast<LPARAM>(&search));
      if (search.found && accept(search.found)) return true;
    }
    if (::GetTickCount() - start > ms) return false;
    ::Sleep(100);
  }
}

// A dialog whose title begins with `title` and a control inside it with that text, within `ms`.
bool WaitForDialogText(const std::wstring& title, const std::wstring& text, DWORD ms) {
  return WaitForDialogControl(title, text, [](HWND) { return true; }, ms);
}

// A check box showing `text` in a dialog whose title begins with `title`
// reaches `state` (BST_CHECKED or BST_UNCHECKED) within `ms`.
bool WaitForCheck(const std::wstring& title, const std::wstring& text, LRESULT state, DWORD ms) {
  return WaitForDialogControl(
      title, text, [state](HWND box) { return ::SendMessageW(box, BM_GETCHECK, 0, 0) == state; }, ms);
}

BOOL CALLBACK FindEdit(HWND child, LPARAM param) {
  wchar_t name[32] = L"";
  ::GetClassNameW(child, name, 32);
  if (::lstrcmpiW(name, L"Edit") != 0) return TRUE;
  *reinterpret_cast<HWND*>(param) = child;
  return FALSE;
}

int SetEditText(const std::wstring& title, const std::wstring& text) {
  HWND dialog = nullptr;
  while ((dialog = ::FindWindowExW(nullptr, dialog, L"#32770", nullptr)) != nullptr) {
    wchar_t caption[512] = L"";
    ::GetWindowTextW(dialog, caption, 512);
    if (!std::wstring(caption).starts_with(title)) continue;
    HWND edit = nullptr;
    ::EnumChildWindows(dialog, FindEdit, reinterpret_cast<LPARAM>(&edit));
    if (edit) {
      ::SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
      return 0;
    }
  }
  return 1;
}

int HoldFile(const std::wstring& file, DWORD ms) {
  HANDLE held = ::CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (held == INVALID_HANDLE_VALUE) {
    std::printf("could not open: error %lu\n", ::GetLastError());
    return 1;
  }
  std::printf("holding\n");
  std::fflush(stdout);
  ::Sleep(ms);
  ::CloseHandle(held);
  return 0;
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

// Under Wine, memory is given to a process stopped with SIGSTOP only once
// it runs again: write while the program runs, post at any time.
int WriteDisplaySetting(DWORD value) {
  HWND main = MainWindow();
  DWORD processId = 0;
  if (!main || !::GetWindowThreadProcessId(main, &processId)) return 1;
  HANDLE process = ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, processId);
  if (!process) return 1;
  POWERBROADCAST_SETTING setting{idlezarep::kSessionDisplayStatus, sizeof value, {}};
  unsigned char buffer[offsetof(POWERBROADCAST_SETTING, Data) + sizeof value] = {};
  std::memcpy(buffer, &setting, offsetof(POWERBROADCAST_SETTING, Data));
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

int PrintLastInput() {
  LASTINPUTINFO input{sizeof input, 0};
  if (!::GetLastInputInfo(&input)) return 1;
  std::printf("%lu %lu\n", static_cast<unsigned long>(input.dwTime),
              static_cast<unsigned long>(::GetTickCount() - input.dwTime));
  return 0;
}

// The image name of the main window's process's parent: the shell's, when
// the shell started it.
int PrintParent() {
  DWORD process = 0;
  if (!MainWindow() || !::GetWindowThreadProcessId(MainWindow(), &process)) return 1;
  HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return 1;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  DWORD parent = 0;
  for (BOOL more = ::Process32FirstW(snapshot, &entry); more; more = ::Process32NextW(snapshot, &entry))
    if (entry.th32ProcessID == process) parent = entry.th32ParentProcessID;
  std::wstring name = L"gone";
  entry.dwSize = sizeof entry;
  for (BOOL more = ::Process32FirstW(snapshot, &entry); more; more = ::Process32NextW(snapshot, &entry))
    if (parent && entry.th32ProcessID == parent) name = entry.szExeFile;
  ::CloseHandle(snapshot);
  std::printf("%s\n", Utf8(name.c_str()).c_str());
  return 0;
}

// Every image of the file's first icon group, each made into an icon as the
// shell does (CreateIconFromResourceEx, at the image's own size): a size is
// printed only when its image could be read and came out that size.
int PrintIconSizes(const std::wstring& file) {
  HMODULE module = ::LoadLibraryExW(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (!module) return 1;
  HRSRC group = ::FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14));  // RT_GROUP_ICON
  const auto* directory = group ? static_cast<const BYTE*>(::LockResource(::LoadResource(module, group))) : nullptr;
  if (!directory) {
    ::FreeLibrary(module);
    return 1;
  }
  // The group's header is 6 bytes (reserved, type, count), each entry 14:
  // width, height, colours, reserved, planes, bit count, bytes, icon id.
  WORD count = 0;
  std::memcpy(&count, directory + 4, sizeof count);
  std::vector<int> sizes;
  for (std::size_t i = 0; i < count; ++i) {
    const BYTE* entry = directory + 6 + 14 * i;
    WORD id = 0;
    std::memcpy(&id, entry + 12, sizeof id);
    HRSRC image = ::FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(3));  // RT_ICON
    if (!image) continue;
    auto* bits = static_cast<BYTE*>(::LockResource(::LoadResource(module, image)));
    HICON icon = ::CreateIconFromResourceEx(bits, ::SizeofResource(module, image), TRUE, 0x00030000, 0, 0, 0);
    if (!icon) continue;
    ICONINFO info{};
    BITMAP bitmap{};
    if (::GetIconInfo(icon, &info) && ::GetObjectW(info.hbmColor, sizeof bitmap, &bitmap)) {
      const int stated = entry[0] ? entry[0] : 256;
      if (bitmap.bmWidth == stated && bitmap.bmHeight == stated) sizes.push_back(stated);
    }
    if (info.hbmColor) ::DeleteObject(info.hbmColor);
    if (info.hbmMask) ::DeleteObject(info.hbmMask);
    ::DestroyIcon(icon);
  }
  ::FreeLibrary(module);
  std::sort(sizes.begin(), sizes.end());
  for (std::size_t i = 0; i < sizes.size(); ++i) std::printf(i ? " %d" : "%d", sizes[i]);
  std::printf("\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string cmd = argv[1];
  const auto arg = [&](int i, long fallback) { return argc > i ? std::strtol(argv[i], nullptr, 0) : fallback; };
  if (cmd == "wait-window") return WaitFor(true, static_cast<DWORD>(arg(2, 10000))) ? 0 : 1;
  if (cmd == "wait-gone") return WaitFor(false, static_cast<DWORD>(arg(2, 10000))) ? 0 : 1;
  if (cmd == "count-windows") {
    int count = 0;
    for (HWND h = nullptr; (h = ::FindWindowExW(nullptr, h, L"TFmIdleZarep", L"FmIdleZarep")) != nullptr;) ++count;
    std::printf("%d\n", count);
    return 0;
  }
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
  if (cmd == "popup-text") {
    for (HWND h : Popups()) {
      wchar_t text[256] = L"";
      const int length = ::GetWindowTextW(h, text, 256);
      char utf8[1024] = "";
      ::WideCharToMultiByte(CP_UTF8, 0, text, length, utf8, sizeof utf8 - 1, nullptr, nullptr);
      std::printf("%s\n", utf8);
    }
    return 0;
  }
  if (cmd == "popup-names") return PrintPopupNames();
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
  if (cmd == "post-to" && argc >= 4) {
    HWND window = reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::strtoull(argv[2], nullptr, 0)));
    return ::PostMessageW(window, static_cast<UINT>(arg(3, 0)), arg(4, 0), arg(5, 0)) ? 0 : 1;
  }
  if (cmd == "stats") return PrintStats();
  if (cmd == "icon-sizes" && argc >= 3) return PrintIconSizes(WideArgument(2));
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
  if (cmd == "wait-check" && argc >= 6)
    return WaitForCheck(WideArgument(2), WideArgument(3), arg(4, 0) ? BST_CHECKED : BST_UNCHECKED,
                        static_cast<DWORD>(arg(5, 10000)))
               ? 0
               : 1;
  if (cmd == "set-edit" && argc >= 4) return SetEditText(WideArgument(2), WideArgument(3));
  if (cmd == "hold" && argc >= 4) return HoldFile(WideArgument(2), static_cast<DWORD>(arg(3, 10000)));
  if (cmd == "display-setting" && argc == 3) return WriteDisplaySetting(static_cast<DWORD>(arg(2, 0)));
  if (cmd == "post-power" && argc == 4) return PostPowerSetting(argv[2], argv[3]);
  if (cmd == "last-input") return PrintLastInput();
  if (cmd == "wait-alert" && argc >= 4) return WaitAlert(WideArgument(2), static_cast<DWORD>(arg(3, 10000)));
  if (cmd == "parent") return PrintParent();
  if (cmd == "load-library" && argc == 3) return ::LoadLibraryW(WideArgument(2).c_str()) ? 0 : 1;
  if (cmd == "block" && argc >= 3) return PrintBlockValue(argv[2], arg(3, 0));
  if (cmd == "close-box" && argc >= 4) return CloseBox(argv[2], argv[3], static_cast<DWORD>(arg(4, 10000)));
  return 2;
}
