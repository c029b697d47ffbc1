#include "texts/DisplayLanguages.h"

#include <windows.h>

#include "common/PublicFunc.h"
#include "common/Settings.h"
#include "texts/LanguageTag.h"
#include "ui/Text.h"

namespace idlezarep {

std::vector<std::string> PreferredUiLanguages() {
  ULONG count = 0, size = 0;
  if (!::GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) || size == 0) return {};
  std::wstring names(size, L'\0');
  if (!::GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, names.data(), &size)) return {};
  // A list of names, each ended by a NUL, the list by one more.
  std::vector<std::string> tags;
  for (std::size_t at = 0; at < names.size() && names[at] != L'\0';) {
    const std::size_t end = names.find(L'\0', at);
    tags.push_back(ui::Narrow(std::wstring_view(names).substr(at, end - at)));
    if (end == std::wstring::npos) break;
    at = end + 1;
  }
  return tags;
}

Language PopupLanguageSetting() { return ResolvePopupLanguage(ReadSetting(kPopupLanguage), PreferredUiLanguages()); }

}  // namespace idlezarep
