#pragma once
// The language the reminders speak: the [Popup] Language setting resolved
// against the person's Windows display languages.
#include <string>
#include <vector>

#include "texts/Language.h"

namespace idlezarep {

// The person's display languages, most preferred first, as tags ("de-DE");
// empty when Windows does not say.
std::vector<std::string> PreferredUiLanguages();

// The reminders' language as the settings give it now (ResolvePopupLanguage).
Language PopupLanguageSetting();

}  // namespace idlezarep
