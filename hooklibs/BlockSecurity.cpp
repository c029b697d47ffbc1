#include "BlockSecurity.h"

#include <sddl.h>
#include <strsafe.h>

namespace hooklib {
namespace {

// The string form ("S-1-5-21-...") of the SID that the token gives for
// `which`: TokenUser or TokenIntegrityLevel, whose answers both begin with
// the SID and its attributes. Empty on failure.
ui::LocalMemory TokenSidText(HANDLE token, TOKEN_INFORMATION_CLASS which) {
  union {
    SID_AND_ATTRIBUTES sid;
    BYTE bytes[sizeof(SID_AND_ATTRIBUTES) + SECURITY_MAX_SID_SIZE];
  } answer{};
  DWORD size = 0;
  if (!::GetTokenInformation(token, which, &answer, sizeof answer, &size)) return {};
  wchar_t* text = nullptr;
  if (!::ConvertSidToStringSidW(answer.sid.Sid, &text)) return {};
  return ui::LocalMemory(text);
}

}  // namespace

ui::LocalMemory BlockSecurity(bool labelled) {
  HANDLE opened = nullptr;
  if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &opened)) return {};
  const ui::KernelHandle token(opened);
  const ui::LocalMemory user = TokenSidText(token.get(), TokenUser);
  if (!user) return {};
  // Windows before Vista has no integrity level to ask for.
  const ui::LocalMemory level = labelled ? TokenSidText(token.get(), TokenIntegrityLevel) : ui::LocalMemory();
  if (labelled && !level) return {};

  // D:P: a protected DACL; (A;;GA;;;user): all access for the user alone.
  // S:(ML;;NWNR;;;level): the label, no write-up and no read-up.
  wchar_t text[1024];
  const HRESULT made =
      labelled ? ::StringCchPrintfW(text, ARRAYSIZE(text), L"D:P(A;;GA;;;%s)S:(ML;;NWNR;;;%s)",
                                    static_cast<const wchar_t*>(user.get()), static_cast<const wchar_t*>(level.get()))
               : ::StringCchPrintfW(text, ARRAYSIZE(text), L"D:P(A;;GA;;;%s)", static_cast<const wchar_t*>(user.get()));
  if (FAILED(made)) return {};
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!::ConvertStringSecurityDescriptorToSecurityDescriptorW(text, SDDL_REVISION_1, &descriptor, nullptr)) return {};
  return ui::LocalMemory(descriptor);
}

}  // namespace hooklib
