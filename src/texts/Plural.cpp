#include "texts/Plural.h"

namespace idlezarep {

namespace {

// French, Spanish and Portuguese take "de" after an exact number of millions.
bool IsWholeMillions(std::int64_t n) { return n != 0 && n % 1000000 == 0; }

PluralCategory Russian(std::int64_t n) {
  const std::int64_t last = n % 10, lastTwo = n % 100;
  if (last == 1 && lastTwo != 11) return PluralCategory::One;
  if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) return PluralCategory::Few;
  return PluralCategory::Many;
}

PluralCategory Arabic(std::int64_t n) {
  const std::int64_t lastTwo = n % 100;
  if (n == 0) return PluralCategory::Zero;
  if (n == 1) return PluralCategory::One;
  if (n == 2) return PluralCategory::Two;
  if (lastTwo >= 3 && lastTwo <= 10) return PluralCategory::Few;
  if (lastTwo >= 11) return PluralCategory::Many;
  return PluralCategory::Other;
}

}  // namespace

PluralCategory CardinalCategory(Language language, std::int64_t n) {
  switch (language) {
    case Language::ZhHans:
    case Language::ZhHant:
    case Language::Ja:
    case Language::Ko:
      return PluralCategory::Other;
    case Language::En:
    case Language::De:
      return n == 1 ? PluralCategory::One : PluralCategory::Other;
    case Language::Es:
      if (n == 1) return PluralCategory::One;
      return IsWholeMillions(n) ? PluralCategory::Many : PluralCategory::Other;
    case Language::Fr:
    case Language::PtBr:  // Brazilian Portuguese, like French, counts 0 and 1 as one
      if (n == 0 || n == 1) return PluralCategory::One;
      return IsWholeMillions(n) ? PluralCategory::Many : PluralCategory::Other;
    case Language::Ru:
      return Russian(n);
    case Language::Ar:
      return Arabic(n);
  }
  return PluralCategory::Other;
}

}  // namespace idlezarep
