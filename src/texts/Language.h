#pragma once
// The languages the program speaks in. Each has a table of the program's
// own texts in the resources; the duration phrase follows its plural rules.
// No <windows.h>: built and tested natively.
#include <cstdint>
#include <string>

namespace idlezarep {

enum class Language {
  ZhHans,  // Simplified Chinese: the program's original words
  ZhHant,  // Traditional Chinese
  En,      // English
  Ja,      // Japanese
  Ko,      // Korean
  De,      // German
  Fr,      // French
  Es,      // Spanish
  PtBr,    // Brazilian Portuguese
  Ru,      // Russian
  Ar,      // Arabic
};

// `minutes` of use as a phrase in `language` (UTF-8): in Simplified Chinese
// the whole hours, "小时", and the remaining minutes with "分钟" when there
// are any ("0小时30分钟", "1小时", "1小时30分钟"). The other languages say
// only the parts there are, each counted by its plural rules: "30 minutes",
// "1 hour", "2 hours 5 minutes", "2 часа 5 минут", "ساعتان و5 دقائق" (digits
// are ASCII in every language). Use is never negative; a negative count
// reads as none.
std::string DurationPhrase(Language language, std::int32_t minutes);

}  // namespace idlezarep
