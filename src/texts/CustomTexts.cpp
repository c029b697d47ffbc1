#include "CustomTexts.h"

#include "Placeholders.h"

namespace idlezarep {

void CustomTexts::Take(std::string title, const std::vector<std::string>& texts) {
  title_ = IsBlankText(title) ? std::string() : std::move(title);
  rotation_.SetTexts(texts);
}

ReminderWords CustomTexts::Next(std::int32_t useMinutes, Language language, std::string_view builtInTitle,
                                std::string_view builtInText) {
  ReminderWords words;
  words.title = title_.empty() ? std::string(builtInTitle) : ExpandPlaceholders(title_, useMinutes, language);
  const auto text = rotation_.Next();
  words.text = text ? ExpandPlaceholders(*text, useMinutes, language) : std::string(builtInText);
  return words;
}

}  // namespace idlezarep
