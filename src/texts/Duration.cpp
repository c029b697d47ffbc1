#include <array>
#include <string_view>

#include "texts/Language.h"
#include "texts/Plural.h"

namespace idlezarep {

namespace {

// A unit's form for each plural category, in the order of PluralCategory;
// "#" stands for the number. Arabic's one and two carry no number: the
// noun alone says it ("ساعة", "ساعتان"), as Arabic writes it.
using UnitForms = std::array<std::string_view, 6>;

struct DurationWords {
  UnitForms hours;
  UnitForms minutes;
  std::string_view joiner;  // between the hours and the minutes
};

constexpr UnitForms Same(std::string_view form) { return {form, form, form, form, form, form}; }
constexpr UnitForms OneOther(std::string_view one, std::string_view other) {
  return {other, one, other, other, other, other};
}
constexpr UnitForms OneManyOther(std::string_view one, std::string_view many, std::string_view other) {
  return {other, one, other, other, many, other};
}

const DurationWords& WordsFor(Language language) {
  static const DurationWords zhHant{Same("#小時"), Same("#分鐘"), ""};
  static const DurationWords en{OneOther("# hour", "# hours"), OneOther("# minute", "# minutes"), " "};
  static const DurationWords ja{Same("#時間"), Same("#分"), ""};
  static const DurationWords ko{Same("#시간"), Same("#분"), " "};
  static const DurationWords de{OneOther("# Stunde", "# Stunden"), OneOther("# Minute", "# Minuten"), " und "};
  static const DurationWords fr{OneManyOther("# heure", "# d’heures", "# heures"),
                                OneManyOther("# minute", "# de minutes", "# minutes"), " et "};
  static const DurationWords es{OneManyOther("# hora", "# de horas", "# horas"),
                                OneManyOther("# minuto", "# de minutos", "# minutos"), " y "};
  static const DurationWords ptBr{OneManyOther("# hora", "# de horas", "# horas"),
                                  OneManyOther("# minuto", "# de minutos", "# minutos"), " e "};
  static const DurationWords ru{{"# часа", "# час", "# часа", "# часа", "# часов", "# часа"},
                                {"# минуты", "# минута", "# минуты", "# минуты", "# минут", "# минуты"},
                                " "};
  static const DurationWords ar{{"# ساعة", "ساعة", "ساعتان", "# ساعات", "# ساعة", "# ساعة"},
                                {"# دقيقة", "دقيقة", "دقيقتان", "# دقائق", "# دقيقة", "# دقيقة"},
                                " و"};
  switch (language) {
    case Language::ZhHans:  // composed apart: the original words keep their own rule
    case Language::ZhHant:
      return zhHant;
    case Language::En:
      return en;
    case Language::Ja:
      return ja;
    case Language::Ko:
      return ko;
    case Language::De:
      return de;
    case Language::Fr:
      return fr;
    case Language::Es:
      return es;
    case Language::PtBr:
      return ptBr;
    case Language::Ru:
      return ru;
    case Language::Ar:
      return ar;
  }
  return en;
}

std::string Counted(Language language, const UnitForms& forms, std::int64_t n) {
  const std::string_view form = forms[static_cast<std::size_t>(CardinalCategory(language, n))];
  std::string text;
  for (const char c : form) {
    if (c == '#') {
      text += std::to_string(n);
    } else {
      text += c;
    }
  }
  return text;
}

// The original words: the whole hours, always, then the minutes if any.
std::string SimplifiedChinese(std::int32_t minutes) {
  std::string text = std::to_string(minutes / 60);
  text += "小时";
  if (minutes % 60 > 0) {
    text += std::to_string(minutes % 60);
    text += "分钟";
  }
  return text;
}

}  // namespace

std::string DurationPhrase(Language language, std::int32_t minutes) {
  if (minutes < 0) minutes = 0;
  if (language == Language::ZhHans) return SimplifiedChinese(minutes);
  // The other languages say only the parts there are: "30 minutes", "1 hour";
  // nothing at all is "0 minutes".
  const DurationWords& words = WordsFor(language);
  const std::int64_t hours = minutes / 60, rest = minutes % 60;
  if (hours == 0) return Counted(language, words.minutes, rest);
  std::string text = Counted(language, words.hours, hours);
  if (rest > 0) {
    text += words.joiner;
    text += Counted(language, words.minutes, rest);
  }
  return text;
}

}  // namespace idlezarep
