// The command line: any arguments give one of the three outcomes, and a
// request handed on is one the running copy takes.
#include <cstdlib>

#include "CommandLine.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input(data, size);
  const idlezarep::StartCommand command = idlezarep::ReadCommandLine(input.Texts());
  if (command.kind == idlezarep::StartCommand::Hand) {
    const idlezarep::RequestData sent = idlezarep::WriteRequest(command.request);
    if (!idlezarep::ReadRequest(sent.kind, sent.size, &sent.minutes)) std::abort();
  }
  return 0;
}
