#include "texts/LanguageTag.h"

#include <vector>

namespace idlezarep {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsAsciiLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// The tag's parts in lower case; none when it is no tag: a part empty, longer
// than 8 characters, or holding anything but ASCII letters and digits.
std::optional<std::vector<std::string>> Subtags(std::string_view tag) {
  std::vector<std::string> parts(1);
  for (const char raw : tag) {
    const char c = Lower(raw);
    if (c == '-' || c == '_') {
      parts.emplace_back();
    } else if (IsAsciiLetterOrDigit(c) && parts.back().size() < 8) {
      parts.back() += c;
    } else {
      return std::nullopt;
    }
  }
  for (const std::string& part : parts)
    if (part.empty()) return std::nullopt;
  return parts;
}

Language Chinese(const std::vector<std::string>& parts) {
  for (std::size_t i = 1; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    if (part == "hant" || part == "cht") return Language::ZhHant;  // "zh-CHT": Windows' older name
    if (part == "hans" || part == "chs") return Language::ZhHans;
  }
  for (std::size_t i = 1; i < parts.size(); ++i) {
    const std::string& part = parts[i];
    if (part == "tw" || part == "hk" || part == "mo") return Language::ZhHant;
  }
  return Language::ZhHans;
}

struct Named {
  std::string_view code;
  Language language;
};

constexpr Named kByCode[] = {
    {"en", Language::En}, {"ja", Language::Ja},   {"ko", Language::Ko}, {"de", Language::De}, {"fr", Language::Fr},
    {"es", Language::Es}, {"pt", Language::PtBr}, {"ru", Language::Ru}, {"ar", Language::Ar},
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

}  // namespace

std::optional<Language> LanguageFromTag(std::string_view tag) {
  const auto parts = Subtags(Trimmed(tag));
  if (!parts) return std::nullopt;
  const std::string& primary = parts->front();
  if (primary == "zh") return Chinese(*parts);
  for (const Named& named : kByCode)
    if (primary == named.code) return named.language;
  return std::nullopt;
}

Language ResolvePopupLanguage(std::string_view setting, std::span<const std::string> preferredUiLanguages) {
  setting = Trimmed(setting);
  if (setting.empty()) return Language::ZhHans;
  if (IsAutoLanguage(setting)) {
    for (const std::string& tag : preferredUiLanguages)
      if (const auto language = LanguageFromTag(tag)) return *language;
    return Language::En;
  }
  return LanguageFromTag(setting).value_or(Language::En);
}

bool IsAutoLanguage(std::string_view setting) { return SameIgnoringCase(Trimmed(setting), "Auto"); }

std::string_view LanguageTag(Language language) {
  switch (language) {
    case Language::ZhHans:
      return "zh-Hans";
    case Language::ZhHant:
      return "zh-Hant";
    case Language::En:
      return "en";
    case Language::Ja:
      return "ja";
    case Language::Ko:
      return "ko";
    case Language::De:
      return "de";
    case Language::Fr:
      return "fr";
    case Language::Es:
      return "es";
    case Language::PtBr:
      return "pt-BR";
    case Language::Ru:
      return "ru";
    case Language::Ar:
      return "ar";
  }
  return "en";
}

std::uint16_t LanguageResourceId(Language language) {
  switch (language) {
    case Language::ZhHans:
      return 0x0804;  // zh-CN
    case Language::ZhHant:
      return 0x0404;  // zh-TW
    case Language::En:
      return 0x0409;  // en-US
    case Language::Ja:
      return 0x0411;
    case Language::Ko:
      return 0x0412;
    case Language::De:
      return 0x0407;
    case Language::Fr:
      return 0x040C;
    case Language::Es:
      return 0x0C0A;  // es-ES, international sort
    case Language::PtBr:
      return 0x0416;
    case Language::Ru:
      return 0x0419;
    case Language::Ar:
      return 0x0401;  // ar-SA
  }
  return 0x0409;
}

bool RightToLeft(Language language) { return language == Language::Ar; }

}  // namespace idlezarep
