// A policy value as any program can write it, of any type and size: a
// number only from four bytes of a REG_DWORD, texts well-formed UTF-8
// without a NUL, a REG_MULTI_SZ's texts never empty.
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "common/PolicyData.h"
#include "texts/TextDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input(data, size);
  const std::uint32_t type = input.Byte() % 12;
  const std::string bytes = input.Rest();
  // A buffer of exactly the bytes given, so that a read past it is seen.
  const std::vector<std::uint8_t> buffer(bytes.begin(), bytes.end());
  const idlezarep::PolicyValue value = idlezarep::PolicyValueFromData(type, buffer);
  if (!value.present || value.type != type) std::abort();
  if (value.numberReadable != (type == idlezarep::kRegDword && buffer.size() == 4)) std::abort();
  if (!idlezarep::IsWellFormedUtf8(value.text) || value.text.find('\0') != std::string::npos) std::abort();
  for (const std::string& text : value.texts)
    if (text.empty() || text.find('\0') != std::string::npos || !idlezarep::IsWellFormedUtf8(text)) std::abort();
  return 0;
}
