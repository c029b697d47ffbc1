#include "PolicyData.h"

#include <cstring>
#include <string>

#include "MultiString.h"
#include "texts/TextDecoder.h"

namespace idlezarep {

namespace {

std::u16string Units(std::span<const std::uint8_t> data) {
  std::u16string units(data.size() / sizeof(char16_t), u'\0');
  if (!units.empty()) std::memcpy(units.data(), data.data(), units.size() * sizeof(char16_t));
  return units;
}

}  // namespace

PolicyValue PolicyValueFromData(std::uint32_t type, std::span<const std::uint8_t> data) {
  PolicyValue value;
  value.present = true;
  value.type = type;
  if (type == kRegDword && data.size() == sizeof(std::uint32_t)) {
    std::memcpy(&value.number, data.data(), sizeof value.number);
    value.numberReadable = true;
  } else if (type == kRegSz) {
    std::u16string units = Units(data);
    units.resize(std::char_traits<char16_t>::length(units.c_str()));  // up to the first NUL
    value.text = Utf16ToUtf8(units);
  } else if (type == kRegMultiSz) {
    value.texts = MultiStringTexts(Units(data));
  }
  return value;
}

}  // namespace idlezarep
