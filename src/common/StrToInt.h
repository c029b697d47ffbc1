#pragma once
// Integer conversion of settings values: the rules of the classic
// StrToIntDef. No <windows.h>: built and tested natively.
#include <cstdint>
#include <string_view>

namespace idlezarep {

// Converts text to a 32-bit signed integer, or gives `fallback`.
// Accepted: leading blanks, an optional sign, then decimal digits, or
// hexadecimal digits after "$", "x", "X", "0x" or "0X". Decimal numbers
// outside the 32-bit signed range, hexadecimal numbers of more than 32
// bits, and anything else (trailing junk included) give `fallback`.
std::int32_t StrToIntDef(std::string_view text, std::int32_t fallback);

}  // namespace idlezarep
