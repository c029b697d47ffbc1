#pragma once
// A policy value's data as the registry hands it over, of any type and
// size, read into what the settings reader decides on. Another program or
// a careless tool may have written it: a REG_SZ without its closing NUL, a
// REG_DWORD of three bytes, a REG_MULTI_SZ cut short.
// No <windows.h>: built and tested natively.
#include <cstdint>
#include <span>

#include "Settings.h"

namespace idlezarep {

// The value of registry type `type` holding the bytes `data`: a REG_DWORD
// of exactly four bytes is a number; a REG_SZ the text up to its first NUL
// (or its end); a REG_MULTI_SZ its texts (MultiString.h); any other type
// only its type. UTF-16 is read as Windows reads it, a lone surrogate as
// U+FFFD; an odd last byte belongs to no character.
PolicyValue PolicyValueFromData(std::uint32_t type, std::span<const std::uint8_t> data);

}  // namespace idlezarep
