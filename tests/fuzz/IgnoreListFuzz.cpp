// The ignore lists: any [Calls] Ignore value makes a list whose names hold
// no character a file name cannot, and any program or consent entry is
// judged without fault. Every name kept is ignored by its own list.
#include <cstdlib>

#include "CaptureSessionRule.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input(data, size);
  const std::uint8_t flags = input.Byte();
  const std::string value = input.Text();
  const std::string program = input.Text();
  const std::string entry = input.Rest();
  const idlezarep::CallIgnoreList list(value);
  for (const std::string& name : list.Names()) {
    if (name.empty() || name.find_first_of("\\/:*?\"<>|") != std::string::npos) std::abort();
    if (!list.Ignores(name)) std::abort();
  }
  idlezarep::CaptureSessionOwner owner{program, (flags & 1) != 0, static_cast<std::uint32_t>(flags >> 1u)};
  (void)idlezarep::VerdictName(idlezarep::JudgeCaptureSession(owner, static_cast<std::uint32_t>(flags & 7u), list));
  (void)list.IgnoresConsentEntry(entry, (flags & 2) != 0);
  return 0;
}
