#include "IniText.h"

#include "AsciiCase.h"

namespace idlezarep {

namespace {

// The blanks the profile functions drop (Ctrl+Z too, an old end-of-file mark).
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c == '\x1A'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string Unquoted(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return std::string(value);
}

// One line, trimmed, as the profile functions see it.
struct Line {
  enum class Kind { Section, Entry, Other } kind = Kind::Other;
  std::string_view name;   // the section's name, or the key
  std::string_view value;  // an entry's value (trimmed, quotes kept)
  bool hasEquals = false;
  std::string_view whole;  // the trimmed line
};

Line Classify(std::string_view raw) {
  Line line;
  line.whole = Trimmed(raw);
  if (line.whole.empty() || line.whole.front() == ';') return line;
  if (line.whole.front() == '[') {
    const auto close = line.whole.find(']');
    if (close != std::string_view::npos) {
      line.kind = Line::Kind::Section;
      line.name = line.whole.substr(1, close - 1);
      return line;
    }
  }
  line.kind = Line::Kind::Entry;
  const auto equals = line.whole.find('=');
  line.hasEquals = equals != std::string_view::npos;
  line.name = Trimmed(line.whole.substr(0, equals));
  if (line.hasEquals) line.value = Trimmed(line.whole.substr(equals + 1));
  return line;
}

// Calls `take` with each line of the first section `section`; false when
// there is no such section.
template <typename Take>
bool ForEachLineOf(std::string_view text, std::string_view section, Take take) {
  bool inside = false, found = false;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const Line line = Classify(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (line.kind == Line::Kind::Section) {
      if (inside) return true;  // only the first section of that name counts
      inside = SameAsciiName(line.name, section);
      found = found || inside;
    } else if (inside && line.kind == Line::Kind::Entry) {
      if (!take(line)) return true;
    }
  }
  return found;
}

}  // namespace

std::optional<std::string> IniValue(std::string_view text, std::string_view section, std::string_view key) {
  std::optional<std::string> value;
  ForEachLineOf(text, section, [&](const Line& line) {
    if (!line.hasEquals || !SameAsciiName(line.name, key)) return true;
    value = Unquoted(line.value);
    return false;  // the first of duplicate keys
  });
  return value;
}

std::optional<std::vector<std::string>> IniSectionValues(std::string_view text, std::string_view section) {
  std::vector<std::string> values;
  const bool found = ForEachLineOf(text, section, [&](const Line& line) {
    values.push_back(Unquoted(line.hasEquals ? line.value : line.whole));
    return true;
  });
  if (!found) return std::nullopt;
  return values;
}

}  // namespace idlezarep
