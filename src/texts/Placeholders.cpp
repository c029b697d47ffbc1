#include "Placeholders.h"

#include <optional>

#include "AsciiCase.h"

namespace idlezarep {

namespace {

std::optional<std::string> Value(std::string_view name, std::int32_t useMinutes, Language language) {
  if (SameAsciiName(name, "hours")) return std::to_string(useMinutes / 60);
  if (SameAsciiName(name, "minutes")) return std::to_string(useMinutes % 60);
  if (SameAsciiName(name, "duration")) return DurationPhrase(language, useMinutes);
  return std::nullopt;
}

}  // namespace

std::string ExpandPlaceholders(std::string_view text, std::int32_t useMinutes, Language language) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const auto open = text.find('{');
    out += text.substr(0, open);
    if (open == std::string_view::npos) break;
    text.remove_prefix(open);
    // The name runs to the first "}" or to the next "{", whichever comes
    // first: in "{{hours}" only the second brace opens a placeholder.
    const auto close = text.find_first_of("{}", 1);
    if (close == std::string_view::npos || text[close] == '{') {
      out += '{';
      text.remove_prefix(1);
      continue;
    }
    if (const auto value = Value(text.substr(1, close - 1), useMinutes, language)) {
      out += *value;
    } else {
      out += text.substr(0, close + 1);
    }
    text.remove_prefix(close + 1);
  }
  return out;
}

}  // namespace idlezarep
