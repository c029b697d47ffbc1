#include "TextRotation.h"

namespace idlezarep {

bool IsBlankText(std::string_view text) {
  while (!text.empty()) {
    if (text.front() == ' ' || (text.front() >= '\t' && text.front() <= '\r')) {
      text.remove_prefix(1);
    } else if (text.starts_with("\xC2\xA0")) {  // U+00A0
      text.remove_prefix(2);
    } else if (text.starts_with("\xE3\x80\x80")) {  // U+3000
      text.remove_prefix(3);
    } else {
      return false;
    }
  }
  return true;
}

void TextRotation::SetTexts(const std::vector<std::string>& texts) {
  std::vector<std::string> kept;
  for (const std::string& text : texts)
    if (!IsBlankText(text)) kept.push_back(text);
  if (kept == texts_) return;
  texts_ = std::move(kept);
  next_ = 0;
}

std::optional<std::string> TextRotation::Next() {
  if (texts_.empty()) return std::nullopt;
  const std::string& text = texts_[next_];
  next_ = (next_ + 1) % texts_.size();
  return text;
}

}  // namespace idlezarep
