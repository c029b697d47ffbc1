// A REG_MULTI_SZ policy value as any program can write it: any units give
// the texts before the list's end, none of them empty or holding a NUL.
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "common/MultiString.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input(data, size);
  const std::string bytes = input.Rest();
  std::u16string units(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                     static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
  for (const std::string& text : idlezarep::MultiStringTexts(units))
    if (text.empty() || text.find('\0') != std::string::npos) std::abort();
  return 0;
}
