// Stands in for another program that takes the program's names first:
//   e2e_squatter blocks MS   makes both hook libraries' blocks, open to
//                            everyone (D:(A;;GA;;;WD)), and holds them
//   e2e_squatter event MS    makes an event named as the single-instance
//                            marker, so that the marker cannot be made
// Prints "held" once it holds them, and keeps them for MS milliseconds.
#include <windows.h>
#include <sddl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "hooks/HookContract.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const DWORD ms = argc > 2 ? std::strtoul(argv[2], nullptr, 0) : 30000;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!::ConvertStringSecurityDescriptorToSecurityDescriptorA("D:(A;;GA;;;WD)", SDDL_REVISION_1, &descriptor, nullptr))
    return 1;
  SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
  HANDLE held[2] = {};
  if (std::strcmp(argv[1], "blocks") == 0) {
    held[0] =
        ::CreateFileMappingA(INVALID_HANDLE_VALUE, &attributes, PAGE_READWRITE, 0, 4096, idlezarep::MouseMappingName);
    held[1] = ::CreateFileMappingA(INVALID_HANDLE_VALUE, &attributes, PAGE_READWRITE, 0, 4096,
                                   idlezarep::KeyboardMappingName);
    if (!held[0] || !held[1]) return 3;
  } else if (std::strcmp(argv[1], "event") == 0) {
    held[0] = ::CreateEventA(&attributes, TRUE, FALSE, "Orvanta-Falvox");
    if (!held[0] || ::GetLastError() == ERROR_ALREADY_EXISTS) return 3;
    // The program's call is refused now, and not with access denied.
    if (::CreateMutexA(nullptr, FALSE, "Orvanta-Falvox") || ::GetLastError() == ERROR_ACCESS_DENIED) return 4;
  } else {
    return 2;
  }
  ::LocalFree(descriptor);
  std::puts("held");
  std::fflush(stdout);
  ::Sleep(ms);
  for (HANDLE h : held)
    if (h) ::CloseHandle(h);
  return 0;
}
