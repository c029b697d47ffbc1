#pragma once
// The texts of a registry REG_MULTI_SZ value. No <windows.h>: built and
// tested natively.
#include <string>
#include <string_view>
#include <vector>

namespace idlezarep {

// `units` as the registry holds them: texts each ended by a NUL, the list
// ended by an empty text. Data cut short (without its closing NULs, as a
// careless tool writes it) ends where it ends. The texts in UTF-8, in order.
std::vector<std::string> MultiStringTexts(std::u16string_view units);

}  // namespace idlezarep
