// The copy-data entry: whatever another program sends, a request is read
// only from a buffer of the size its kind names, and what is read writes
// back to the same bytes. The pause-state answer reads back as given.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "FuzzInput.h"
#include "Requests.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input(data, size);
  const std::uint64_t kind = (static_cast<std::uint64_t>(input.U32()) << 32) | input.U32();
  const bool missing = (input.Byte() & 1) != 0;
  const std::string bytes = input.Rest();
  // A buffer of exactly the bytes given, so that a read past it is seen.
  std::vector<unsigned char> buffer(bytes.begin(), bytes.end());
  const auto request = idlezarep::ReadRequest(kind, static_cast<std::uint32_t>(buffer.size()),
                                              missing || buffer.empty() ? nullptr : buffer.data());
  if (request) {
    const idlezarep::RequestData back = idlezarep::WriteRequest(*request);
    if (back.kind != kind || back.size != buffer.size()) std::abort();
    if (back.size > 0 && std::memcmp(&back.minutes, buffer.data(), back.size) != 0) std::abort();
  }
  const auto answer = static_cast<std::int64_t>(kind);
  if (const auto seconds = idlezarep::ReadPauseStateAnswer(answer)) {
    const std::optional<std::uint64_t> remaining =
        *seconds == 0 ? std::nullopt : std::optional<std::uint64_t>(std::uint64_t{*seconds} * 1000);
    if (idlezarep::PauseStateAnswer(remaining) != answer) std::abort();
  }
  return 0;
}
