#pragma once
// Names that a person types match in any letter case of the ASCII letters,
// as Windows matches section and key names; other characters as they are.
// No <windows.h>: built and tested natively.
#include <cstddef>
#include <string_view>

namespace idlezarep {

inline bool SameAsciiName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (std::size_t i = 0; i < a.size(); ++i)
    if (fold(a[i]) != fold(b[i])) return false;
  return true;
}

}  // namespace idlezarep
