// The status answer a running copy gives: any result another program
// returns is read as a state or refused, and a state read writes back to
// the same result.
#include <cstdlib>

#include "FuzzInput.h"
#include "ProgramStatus.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input(data, size);
  const std::int64_t answer = static_cast<std::int64_t>((std::uint64_t{input.U32()} << 32) | input.U32());
  if (const auto state = idlezarep::ReadStatusStateAnswer(answer)) {
    if (idlezarep::StatusStateAnswer(*state) != answer) std::abort();
  }
  return 0;
}
