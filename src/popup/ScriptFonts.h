#pragma once
// The font each language's reminders are drawn in. Every face named here
// is one that Windows 7 to 11 all have, whatever their display language
// (Windows 10 and 11 list them among their base fonts, not among the fonts
// they add with a language); a character the face lacks, in a text of the
// person's own that mixes scripts, is drawn by Windows' font linking from
// another font. No <windows.h>: built and tested natively.
#include <string_view>

#include "texts/Language.h"

namespace idlezarep {

// The face for `language`; empty for Simplified Chinese, which keeps the
// form definition's font, "宋体".
std::string_view ScriptFontFace(Language language);

}  // namespace idlezarep
