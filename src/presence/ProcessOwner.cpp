#include "ProcessOwner.h"

#include <windows.h>

#include <utility>

#include "ui/Handles.h"
#include "ui/Text.h"

namespace idlezarep {

namespace {

std::function<std::uint32_t()>& Hook() {
  static std::function<std::uint32_t()> hook;
  return hook;
}

}  // namespace

std::string ExecutableName(std::uint32_t processId) {
  ui::KernelHandle process(::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
  if (!process) return {};
  std::wstring path(MAX_PATH, L'\0');
  for (int attempt = 0; attempt < 4; ++attempt) {
    DWORD length = static_cast<DWORD>(path.size());
    if (::QueryFullProcessImageNameW(process.get(), 0, path.data(), &length)) {
      path.resize(length);
      const auto slash = path.find_last_of(L"\\/");
      return ui::Narrow(slash == std::wstring::npos ? path : path.substr(slash + 1));
    }
    if (::GetLastError() != ERROR_INSUFFICIENT_BUFFER) return {};
    path.resize(path.size() * 4);
  }
  return {};
}

CaptureSessionOwner ProcessOwner(std::uint32_t processId) {
  CaptureSessionOwner owner;
  owner.executable = ExecutableName(processId);
  DWORD session = 0;
  owner.sessionKnown = ::ProcessIdToSessionId(processId, &session) != FALSE;
  owner.sessionId = session;
  return owner;
}

std::uint32_t PersonSession() {
  if (Hook()) return Hook()();
  DWORD session = 0;
  ::ProcessIdToSessionId(::GetCurrentProcessId(), &session);
  return session;
}

void SetPersonSessionHook(std::function<std::uint32_t()> hook) { Hook() = std::move(hook); }

}  // namespace idlezarep
