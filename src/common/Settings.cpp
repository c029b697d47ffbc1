#include "Settings.h"

#include "StrToInt.h"

namespace idlezarep {

SettingValue ConvertSetting(const IntSetting& setting, std::string_view text) {
  // Two different fallbacks come back unchanged only when the text is a number.
  const bool number = StrToIntDef(text, 0) == StrToIntDef(text, 1);
  return {.value = StrToIntDef(text, setting.fallback), .fromFile = number};
}

}  // namespace idlezarep
