#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "texts/LanguageTag.h"

using idlezarep::Language;
using idlezarep::LanguageFromTag;
using idlezarep::ResolvePopupLanguage;

TEST(LanguageFromTag, TagsOfEveryLanguageAndTheirRegions) {
  const struct {
    const char* tag = nullptr;
    std::optional<Language> language;
  } cases[] = {
      // Chinese: the script where named, else the region.
      {"zh", Language::ZhHans},
      {"zh-CN", Language::ZhHans},
      {"zh-SG", Language::ZhHans},
      {"zh-Hans", Language::ZhHans},
      {"zh-Hans-HK", Language::ZhHans},
      {"zh-CHS", Language::ZhHans},
      {"zh-TW", Language::ZhHant},
      {"zh-HK", Language::ZhHant},
      {"zh-MO", Language::ZhHant},
      {"zh-Hant", Language::ZhHant},
      {"zh-Hant-CN", Language::ZhHant},
      {"zh-CHT", Language::ZhHant},
      {"zh_hk", Language::ZhHant},
      {"ZH-tw", Language::ZhHant},
      {"zh-yue-HK", Language::ZhHant},
      // The others by their language, whatever the region.
      {"en", Language::En},
      {"en-GB", Language::En},
      {"EN_us", Language::En},
      {"ja-JP", Language::Ja},
      {"ko-KR", Language::Ko},
      {"de-AT", Language::De},
      {"de-CH", Language::De},
      {"fr-CA", Language::Fr},
      {"es-MX", Language::Es},
      {"es-419", Language::Es},
      {"pt-BR", Language::PtBr},
      {"pt-PT", Language::PtBr},
      {"pt", Language::PtBr},
      {"ru-RU", Language::Ru},
      {"ar-EG", Language::Ar},
      {"ar-SA", Language::Ar},
      {"  de  ", Language::De},
      // Languages without a table, and text that is no tag.
      {"it-IT", std::nullopt},
      {"nl", std::nullopt},
      {"iw", std::nullopt},
      {"e", std::nullopt},
      {"eng", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"de-", std::nullopt},
      {"-de", std::nullopt},
      {"de--AT", std::nullopt},
      {"de AT", std::nullopt},
      {"de-verylongpart", std::nullopt},
      {"Deutsch", std::nullopt},
      {"中文", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(LanguageFromTag(c.tag), c.language) << "'" << c.tag << "'";
}

TEST(ResolvePopupLanguage, SettingAutoAndTags) {
  const std::vector<std::string> none;
  const std::vector<std::string> germanThenEnglish{"de-DE", "en-US"};
  const std::vector<std::string> italianThenFrench{"it-IT", "fr-FR"};
  const std::vector<std::string> hongKong{"zh-HK"};
  const std::vector<std::string> onlyWithoutTable{"it-IT", "nl-NL"};
  const struct {
    const char* what;
    const char* setting;
    const std::vector<std::string>& preferred;
    Language language;
  } cases[] = {
      {"missing: the original words", "", germanThenEnglish, Language::ZhHans},
      {"blank: the original words", "  ", germanThenEnglish, Language::ZhHans},
      {"Auto takes the first display language", "Auto", germanThenEnglish, Language::De},
      {"Auto in any case", "aUTO", germanThenEnglish, Language::De},
      {"Auto passes over a language without a table", "Auto", italianThenFrench, Language::Fr},
      {"Auto: Hong Kong reads Traditional", "Auto", hongKong, Language::ZhHant},
      {"Auto with no table for any display language", "Auto", onlyWithoutTable, Language::En},
      {"Auto with no display language known", "Auto", none, Language::En},
      {"a tag decides, whatever Windows shows", "ru", germanThenEnglish, Language::Ru},
      {"a tag with a region", "pt-BR", none, Language::PtBr},
      {"a tag without a table", "it", germanThenEnglish, Language::En},
      {"text that is no tag", "Automatic", germanThenEnglish, Language::En},
  };
  for (const auto& c : cases) EXPECT_EQ(ResolvePopupLanguage(c.setting, c.preferred), c.language) << c.what;
}

TEST(LanguageTag, EachLanguagesTagNamesItAgain) {
  for (const Language language : idlezarep::kLanguages) {
    const std::string tag(idlezarep::LanguageTag(language));
    EXPECT_EQ(LanguageFromTag(tag), language) << tag;
    EXPECT_EQ(idlezarep::RightToLeft(language), language == Language::Ar) << tag;
  }
  EXPECT_EQ(idlezarep::LanguageResourceId(Language::ZhHans), 0x0804);
  EXPECT_EQ(idlezarep::LanguageResourceId(Language::PtBr), 0x0416);
}
