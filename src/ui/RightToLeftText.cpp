#include "RightToLeftText.h"

#include <algorithm>
#include <string>
#include <vector>

namespace ui {
namespace {

int WidthOf(HDC dc, std::wstring_view text) {
  SIZE size{};
  ::GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
  return size.cx;
}

// The text's lines: at each line break, and with `wrap` before a word that
// would run past `width`.
std::vector<std::wstring> Lines(HDC dc, std::wstring_view text, int width, bool wrap) {
  std::vector<std::wstring> lines;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = text.find(L'\n', start);
    std::wstring_view paragraph = text.substr(start, end == std::wstring_view::npos ? end : end - start);
    if (!paragraph.empty() && paragraph.back() == L'\r') paragraph.remove_suffix(1);
    std::wstring line;
    std::size_t at = 0;
    do {
      const std::size_t space = paragraph.find(L' ', at);
      const std::wstring_view word = paragraph.substr(at, space == std::wstring_view::npos ? space : space - at);
      const std::wstring longer = line.empty() ? std::wstring(word) : line + L' ' + std::wstring(word);
      if (wrap && !line.empty() && WidthOf(dc, longer) > width) {
        lines.push_back(line);
        line = word;
      } else {
        line = longer;
      }
      at = space == std::wstring_view::npos ? paragraph.size() + 1 : space + 1;
    } while (at <= paragraph.size());
    lines.push_back(line);
    if (end == std::wstring_view::npos) return lines;
    start = end + 1;
  }
}

}  // namespace

void DrawRightToLeftText(HDC dc, std::wstring_view text, RECT& area, UINT flags) {
  TEXTMETRICW metrics{};
  ::GetTextMetricsW(dc, &metrics);
  const std::vector<std::wstring> lines = Lines(dc, text, area.right - area.left, (flags & DT_WORDBREAK) != 0);
  if (flags & DT_CALCRECT) {
    int widest = 0;
    for (const std::wstring& line : lines) widest = std::max(widest, WidthOf(dc, line));
    area.right = area.left + widest;
    area.bottom = area.top + static_cast<int>(lines.size()) * metrics.tmHeight;
    return;
  }
  const UINT align = ::SetTextAlign(dc, TA_RIGHT | TA_TOP | TA_RTLREADING);
  int y = area.top;
  for (const std::wstring& line : lines) {
    ::ExtTextOutW(dc, area.right, y, 0, nullptr, line.c_str(), static_cast<UINT>(line.size()), nullptr);
    y += metrics.tmHeight;
  }
  ::SetTextAlign(dc, align);
}

}  // namespace ui
