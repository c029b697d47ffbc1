#pragma once
// Which of the program's languages a language tag asks for, and the
// language the [Popup] Language setting gives. No <windows.h>: built and
// tested natively.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "texts/Language.h"

namespace idlezarep {

// The program's language for a tag such as "de", "de-AT", "pt_BR",
// "zh-Hant-TW" or "zh-HK", in any letter case, '-' or '_' between its
// parts; none for a tag of a language the program has no table for, or for
// text that is no tag. Chinese goes by script where the tag names one, else
// by region: Hong Kong, Macao and Taiwan read Traditional, every other
// region Simplified. Every Portuguese reads the Brazilian table.
std::optional<Language> LanguageFromTag(std::string_view tag);

// The language of the reminders for the setting's text and the person's
// Windows display languages, most preferred first:
//   empty (or only blanks)  the program's original Simplified Chinese
//   "Auto" (any case)       the first display language the program has,
//                           else English
//   a tag                   its language, else English
Language ResolvePopupLanguage(std::string_view setting, std::span<const std::string> preferredUiLanguages);

// The setting asks for the display language: "Auto" in any case, blanks around it.
bool IsAutoLanguage(std::string_view setting);

// The tag the program names a language by ("zh-Hans", "pt-BR", "ar").
std::string_view LanguageTag(Language language);
// The Windows language identifier (LANGID) of the language's table in the resources.
std::uint16_t LanguageResourceId(Language language);
// Arabic reads from right to left.
bool RightToLeft(Language language);

// Every language, in the order of the enumeration.
inline constexpr Language kLanguages[] = {Language::ZhHans, Language::ZhHant, Language::En, Language::Ja,
                                          Language::Ko,     Language::De,     Language::Fr, Language::Es,
                                          Language::PtBr,   Language::Ru,     Language::Ar};

}  // namespace idlezarep
