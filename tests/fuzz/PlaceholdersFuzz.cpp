// The placeholders in a person's text, in every language: any text and any
// time give a text, and a text without a brace comes out as typed.
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "texts/Placeholders.h"
#include "texts/Plural.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Input input(data, size);
  const auto language = static_cast<idlezarep::Language>(input.Byte() % 11);
  // The minutes of a stretch: never negative.
  const auto minutes = static_cast<std::int32_t>(input.U32() & 0x7FFFFFFFu);
  const std::string text = input.Rest();
  const std::string expanded = idlezarep::ExpandPlaceholders(text, minutes, language);
  if (text.find('{') == std::string::npos && expanded != text) std::abort();
  if (idlezarep::DurationPhrase(language, minutes).empty()) std::abort();
  (void)idlezarep::CardinalCategory(language, minutes);
  return 0;
}
