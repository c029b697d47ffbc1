#pragma once
// Cutting a text that does not fit its popup: where it may be cut, and the
// cut text with its ellipsis. No <windows.h>: built and tested natively.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace idlezarep {

// The byte offsets, in increasing order, where UTF-8 `text` may be cut
// without splitting a character: before every byte that does not continue
// a character, after the first, and at the end; none for an empty text.
std::vector<std::size_t> CutPoints(std::string_view text);

// The first `bytes` of `text` without the blanks and line breaks it ends
// with, followed by "…".
std::string CutWithEllipsis(std::string_view text, std::size_t bytes);

}  // namespace idlezarep
