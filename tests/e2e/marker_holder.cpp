// Stands in for a copy of the program started with other rights (as
// administrator): it holds the single-instance marker with a security
// descriptor that denies everyone access, so that opening it fails with
// ERROR_ACCESS_DENIED. Prints "held" and keeps it for MS milliseconds.
//   e2e_marker_holder MS
#include <windows.h>
#include <sddl.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  const DWORD ms = argc > 1 ? std::strtoul(argv[1], nullptr, 0) : 30000;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!::ConvertStringSecurityDescriptorToSecurityDescriptorA("D:(D;;GA;;;WD)", SDDL_REVISION_1, &descriptor, nullptr))
    return 1;
  SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
  HANDLE marker = ::CreateMutexA(&attributes, FALSE, "Orvanta-Falvox");
  const DWORD error = ::GetLastError();
  ::LocalFree(descriptor);
  if (!marker || error == ERROR_ALREADY_EXISTS) return 1;
  // Creating the name again is refused, as it will be for the program.
  if (HANDLE again = ::CreateMutexA(nullptr, FALSE, "Orvanta-Falvox")) {
    ::CloseHandle(again);
    return 3;
  }
  if (::GetLastError() != ERROR_ACCESS_DENIED) return 4;
  std::puts("held");
  std::fflush(stdout);
  ::Sleep(ms);
  ::CloseHandle(marker);
  return 0;
}
