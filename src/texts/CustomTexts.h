#pragma once
// The words of a reminder: the person's title and texts where the settings
// give them, the program's own otherwise. The person's texts come in turn
// (TextRotation) with the time already spent put in (Placeholders).
// No <windows.h>: built and tested natively.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Language.h"
#include "TextRotation.h"

namespace idlezarep {

struct ReminderWords {
  std::string title;
  std::string text;
};

class CustomTexts {
 public:
  // The title (blank: none) and the texts as the settings give them now.
  void Take(std::string title, const std::vector<std::string>& texts);
  // The words for a reminder shown now after `useMinutes` of use: the
  // person's, placeholders filled in `language`, else the built-in ones.
  // Each call takes the next of the person's texts.
  ReminderWords Next(std::int32_t useMinutes, Language language, std::string_view builtInTitle,
                     std::string_view builtInText);
  const std::string& Title() const { return title_; }
  const TextRotation& Rotation() const { return rotation_; }

 private:
  std::string title_;
  TextRotation rotation_;
};

}  // namespace idlezarep
