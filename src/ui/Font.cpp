#include "Font.h"

#include <cwchar>
#include <stdexcept>

#include "Text.h"

namespace ui {

void Font::Change(FontAttributes attributes) {
  if (attributes == attributes_) return;
  attributes_ = std::move(attributes);
  handle_.reset();
  if (onChange_) onChange_();
}

void Font::SetName(std::string name) {
  FontAttributes a = attributes_;
  a.name = std::move(name);
  Change(std::move(a));
}

void Font::SetHeight(std::int32_t height) {
  FontAttributes a = attributes_;
  a.height = height;
  Change(std::move(a));
}

void Font::SetStyle(FontStyles style) {
  FontAttributes a = attributes_;
  a.style = style;
  Change(std::move(a));
}

void Font::SetCharset(std::uint8_t charset) {
  FontAttributes a = attributes_;
  a.charset = charset;
  Change(std::move(a));
}

void Font::SetColor(std::int32_t color) {
  FontAttributes a = attributes_;
  a.color = color;
  Change(std::move(a));
}

void Font::Assign(const Font* source) {
  if (!source) throw std::invalid_argument("Cannot assign a nil to a TFont");
  Change(source->attributes_);
}

void Font::SetAttributes(FontAttributes attributes) { Change(std::move(attributes)); }

namespace {

FontStyles StyleValue(const PropValue& value) {
  static constexpr struct {
    std::string_view name;
    FontStyles style;
  } kStyles[] = {
      {"fsBold", fsBold}, {"fsItalic", fsItalic}, {"fsUnderline", fsUnderline}, {"fsStrikeOut", fsStrikeOut}};
  FontStyles styles = 0;
  for (const std::string& item : SetValue(value)) {
    bool known = false;
    for (const auto& s : kStyles)
      if (s.name == item) {
        styles |= s.style;
        known = true;
      }
    if (!known) throw FormDefinitionError("unknown font style " + item);
  }
  return styles;
}

}  // namespace

bool Font::SetAttribute(std::string_view attribute, const PropValue& value) {
  if (attribute == "Name") {
    SetName(StringValue(value));
  } else if (attribute == "Height") {
    SetHeight(IntValue(value));
  } else if (attribute == "Style") {
    SetStyle(StyleValue(value));
  } else if (attribute == "Charset") {
    SetCharset(static_cast<std::uint8_t>(IntValue(value)));
  } else if (attribute == "Color") {
    SetColor(IntValue(value));
  } else {
    return false;
  }
  return true;
}

HFONT Font::Handle() const {
  if (!handle_) {
    LOGFONTW lf{};
    lf.lfHeight = attributes_.height;
    lf.lfWeight = attributes_.style & fsBold ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (attributes_.style & fsItalic) != 0;
    lf.lfUnderline = (attributes_.style & fsUnderline) != 0;
    lf.lfStrikeOut = (attributes_.style & fsStrikeOut) != 0;
    lf.lfCharSet = attributes_.charset;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = DEFAULT_PITCH;
    const std::wstring face = Widen(attributes_.name);
    std::wcsncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    handle_.reset(::CreateFontIndirectW(&lf));
    if (!handle_) throw std::runtime_error("the font could not be created");
  }
  return static_cast<HFONT>(handle_.get());
}

}  // namespace ui
