// The reminder's language from a setting and Windows' list of display
// languages: any text gives one of the program's languages, and each
// language's own tag reads back as that language.
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "texts/LanguageTag.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input(data, size);
  const std::string setting = input.Text();
  const std::vector<std::string> preferred = input.Texts();
  if (const auto language = idlezarep::LanguageFromTag(setting)) {
    if (idlezarep::LanguageFromTag(idlezarep::LanguageTag(*language)) != *language) std::abort();
  }
  const idlezarep::Language resolved = idlezarep::ResolvePopupLanguage(setting, preferred);
  if (idlezarep::LanguageFromTag(idlezarep::LanguageTag(resolved)) != resolved) std::abort();
  (void)idlezarep::IsAutoLanguage(setting);
  (void)idlezarep::RightToLeft(resolved);
  return 0;
}
