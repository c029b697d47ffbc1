#include "MultiString.h"

#include "texts/TextDecoder.h"

namespace idlezarep {

std::vector<std::string> MultiStringTexts(std::u16string_view units) {
  std::vector<std::string> texts;
  while (!units.empty()) {
    const auto end = units.find(u'\0');
    if (end == 0) break;  // the empty text that ends the list
    texts.push_back(Utf16ToUtf8(units.substr(0, end)));
    if (end == std::u16string_view::npos) break;
    units.remove_prefix(end + 1);
  }
  return texts;
}

}  // namespace idlezarep
