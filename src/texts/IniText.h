#pragma once
// Values read out of an INI file's decoded text (TextDecoder.h), by the
// rules of Windows' profile functions where a person would notice them:
// lines end at a line feed; blanks around a line, a name and a value are
// dropped; section and key names match without regard to ASCII letter
// case; a value in a matching pair of double or single quotes loses them;
// only the first section of a name counts; a line that begins with ";" is
// a comment.
// No <windows.h>: built and tested natively.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace idlezarep {

// The value of the first `key` in the first section `section`; none when
// the section or the key is missing.
std::optional<std::string> IniValue(std::string_view text, std::string_view section, std::string_view key);

// Every line of the first section `section`, in the file's order, as a
// value: what follows the first "=" (any key, or none), or the whole line
// when it has no "=". Blank lines and comments are left out; a value may be
// empty. None when there is no such section.
std::optional<std::vector<std::string>> IniSectionValues(std::string_view text, std::string_view section);

}  // namespace idlezarep
