#include "ProgramWindow.h"

#include "ImagePath.h"
#include "MainWindow.h"
#include "ui/Handles.h"

namespace idlezarep {

namespace {

// The path in its long form where the file can be found; as given otherwise.
std::wstring LongForm(const std::wstring& path) {
  std::wstring plain = WithoutLongPathPrefix(path);
  const DWORD needed = ::GetLongPathNameW(plain.c_str(), nullptr, 0);
  if (needed == 0) return plain;
  std::wstring longer(needed, L'\0');
  const DWORD written = ::GetLongPathNameW(plain.c_str(), longer.data(), needed);
  if (written == 0 || written >= needed) return plain;
  longer.resize(written);
  return WithoutLongPathPrefix(longer);
}

DWORD SessionOf(DWORD processId) {
  DWORD session = 0;
  return ::ProcessIdToSessionId(processId, &session) ? session : static_cast<DWORD>(-1);
}

bool RunsFromOneOf(DWORD processId, const std::vector<std::wstring>& programPaths) {
  const std::wstring image = ProcessImagePath(processId);
  if (image.empty()) return false;
  for (const std::wstring& path : programPaths)
    if (SameFile(image, path)) return true;
  return false;
}

}  // namespace

std::wstring OwnExecutablePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

bool SameFile(const std::wstring& a, const std::wstring& b) {
  if (a.empty() || b.empty()) return false;
  const std::wstring left = LongForm(a), right = LongForm(b);
  return ::CompareStringOrdinal(left.c_str(), static_cast<int>(left.size()), right.c_str(),
                                static_cast<int>(right.size()), TRUE) == CSTR_EQUAL;
}

std::wstring ProcessImagePath(DWORD processId) {
  const ui::KernelHandle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
  if (!process) return {};
  std::wstring image(32768, L'\0');
  DWORD length = static_cast<DWORD>(image.size());
  if (!::QueryFullProcessImageNameW(process.get(), 0, image.data(), &length)) return {};
  image.resize(length);
  return image;
}

ProgramWindow FindProgramWindow(const std::vector<std::wstring>& programPaths) {
  ProgramWindow found;
  const DWORD ownSession = SessionOf(::GetCurrentProcessId());
  HWND window = nullptr;
  while ((window = ::FindWindowExW(nullptr, window, kMainFormClass, kMainFormTitle)) != nullptr) {
    DWORD processId = 0;
    ::GetWindowThreadProcessId(window, &processId);
    if (processId != 0 && SessionOf(processId) == ownSession && RunsFromOneOf(processId, programPaths)) {
      found.window = window;
      found.processId = processId;
      return found;
    }
    ++found.impostors;
  }
  return found;
}

}  // namespace idlezarep
