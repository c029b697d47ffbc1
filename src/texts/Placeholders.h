#pragma once
// The time already spent, put into a text a person wrote: "{hours}" the
// whole hours, "{minutes}" the minutes left over, "{duration}" the whole as
// a phrase in the reminder's language (DurationPhrase). Names match in any
// letter case; anything else in braces, and a brace never closed, stays as
// typed, and so does every other character ("&" among them).
// No <windows.h>: built and tested natively.
#include <cstdint>
#include <string>
#include <string_view>

#include "Language.h"

namespace idlezarep {

std::string ExpandPlaceholders(std::string_view text, std::int32_t useMinutes, Language language);

}  // namespace idlezarep
