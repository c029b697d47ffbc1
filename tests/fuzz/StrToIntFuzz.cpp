// The number reader: every text gives the fallback or a number whose
// decimal form reads back as the same number.
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "common/StrToInt.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input(data, size);
  const auto fallback = static_cast<std::int32_t>(input.U32());
  const std::string text = input.Rest();
  const std::int32_t value = idlezarep::StrToIntDef(text, fallback);
  if (value != fallback && idlezarep::StrToIntDef(std::to_string(value), fallback ^ 1) != value) std::abort();
  return 0;
}
