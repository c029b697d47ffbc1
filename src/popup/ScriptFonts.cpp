#include "ScriptFonts.h"

namespace idlezarep {

std::string_view ScriptFontFace(Language language) {
  switch (language) {
    case Language::ZhHans:
      return {};
    case Language::ZhHant:
      // 微軟正黑體, from Windows Vista. PMingLiU is an optional font of
      // Windows 10 and 11, there only where Traditional Chinese was added.
      return "Microsoft JhengHei";
    case Language::Ja:
      // From Windows 2000; Meiryo is an optional font of Windows 10 and 11.
      return "MS UI Gothic";
    case Language::Ko:
      // 맑은 고딕, from Windows Vista; Gulim is an optional font of Windows 10 and 11.
      return "Malgun Gothic";
    case Language::Ar:
      // Tahoma has had Arabic letters since Windows 2000: every Windows 7
      // draws Arabic in it, whatever its language.
      return "Tahoma";
    case Language::En:
    case Language::De:
    case Language::Fr:
    case Language::Es:
    case Language::PtBr:
    case Language::Ru:
      // Windows' own interface font from Vista on, Latin and Cyrillic.
      return "Segoe UI";
  }
  return "Segoe UI";
}

}  // namespace idlezarep
