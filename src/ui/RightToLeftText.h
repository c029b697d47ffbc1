#pragma once
// Right-to-left text (Arabic) laid out and drawn line by line, each line
// anchored at the right edge (TA_RIGHT | TA_RTLREADING): it ends exactly
// there whatever the measuring of shaped letters says. (Wine's DrawTextW
// aligns shaped Arabic by its unshaped width, which leaves ragged right
// edges.)
#include <windows.h>

#include <string_view>

namespace ui {

// As DrawTextW with DT_RTLREADING | DT_RIGHT for the flags a label uses:
// DT_CALCRECT gives the widest line's width and the lines' height;
// DT_WORDBREAK breaks lines at spaces before a word that would run past
// the width (a longer word keeps a line of its own), and at every line
// break of the text.
void DrawRightToLeftText(HDC dc, std::wstring_view text, RECT& area, UINT flags);

}  // namespace ui
