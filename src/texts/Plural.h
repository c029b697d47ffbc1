#pragma once
// Cardinal plural categories of the Unicode CLDR, for whole numbers only
// (the program counts whole hours and minutes). No <windows.h>.
#include <cstdint>

#include "texts/Language.h"

namespace idlezarep {

enum class PluralCategory { Zero, One, Two, Few, Many, Other };

// The category CLDR gives the whole number `n` (n >= 0) in `language`.
PluralCategory CardinalCategory(Language language, std::int64_t n);

}  // namespace idlezarep
