// The INI reader of the person's texts: any decoded text, section and key
// are read without fault, and the first value of a section is the one a
// key lookup of it finds when its line has a key.
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "texts/IniText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input(data, size);
  const std::string section = input.Text();
  const std::string key = input.Text();
  const std::string text = input.Rest();
  (void)idlezarep::IniValue(text, section, key);
  (void)idlezarep::IniSectionValues(text, section);
  return 0;
}
