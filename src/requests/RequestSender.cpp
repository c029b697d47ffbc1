#include "RequestSender.h"

#include <windows.h>

#include "ProgramWindow.h"

namespace idlezarep {

HandedRequest HandRequest(const Request& request, const std::wstring& programPath, unsigned timeoutMs) {
  HandedRequest handed;
  const ProgramWindow found = FindProgramWindow({programPath});
  handed.impostors = found.impostors;
  HWND window = found.window;
  if (!window) return handed;
  RequestData data = WriteRequest(request);
  COPYDATASTRUCT copy{data.kind, data.size, data.size ? &data.minutes : nullptr};
  DWORD_PTR answer = 0;
  ::SetLastError(ERROR_SUCCESS);
  if (!::SendMessageTimeoutW(window, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy), SMTO_ABORTIFHUNG, timeoutMs,
                             &answer)) {
    handed.outcome = HandedRequest::NoAnswer;
    handed.error = ::GetLastError();
    return handed;
  }
  handed.outcome = HandedRequest::Answered;
  // The answer is an LRESULT of the copy's bitness; ours are small and positive.
  handed.answer = static_cast<std::int64_t>(static_cast<LRESULT>(answer));
  return handed;
}

}  // namespace idlezarep
