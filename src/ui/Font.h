#pragma once
// Fonts: the attributes a form definition stores, and the Windows font made
// from them on demand. Copying one font into another copies every attribute.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "Component.h"
#include "Handles.h"

namespace ui {

using FontStyles = std::uint8_t;
inline constexpr FontStyles fsBold = 1;
inline constexpr FontStyles fsItalic = 2;
inline constexpr FontStyles fsUnderline = 4;
inline constexpr FontStyles fsStrikeOut = 8;

// A new font's attributes; forms that care store every attribute they use.
struct FontAttributes {
  std::string name = "MS Sans Serif";  // UTF-8
  std::int32_t height = -11;           // pixels; negative: character height without internal leading
  FontStyles style = 0;
  std::uint8_t charset = DEFAULT_CHARSET;
  std::int32_t color = clWindowText;
  bool operator==(const FontAttributes&) const = default;
};

class Font {  // NOLINT(cppcoreguidelines-special-member-functions): not copied, nothing to free by hand
 public:
  Font() = default;
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const FontAttributes& Attributes() const { return attributes_; }
  const std::string& Name() const { return attributes_.name; }
  std::int32_t Height() const { return attributes_.height; }
  FontStyles Style() const { return attributes_.style; }
  std::uint8_t Charset() const { return attributes_.charset; }
  std::int32_t Color() const { return attributes_.color; }
  void SetName(std::string name);
  void SetHeight(std::int32_t height);
  void SetStyle(FontStyles style);
  void SetCharset(std::uint8_t charset);
  void SetColor(std::int32_t color);

  // Copies every attribute of `source`. No font at all is refused with
  // std::invalid_argument, and this font stays as it was.
  void Assign(const Font* source);
  // Takes all the given attributes in one change.
  void SetAttributes(FontAttributes attributes);

  // Sets one stored attribute: Name, Height, Style, Charset or Color.
  // Returns false when there is no such attribute.
  bool SetAttribute(std::string_view attribute, const PropValue& value);

  // The Windows font for the current attributes, made on first use.
  HFONT Handle() const;

  // Called after any attribute changed (the label that shows the font re-measures).
  void SetOnChange(std::function<void()> handler) { onChange_ = std::move(handler); }

 private:
  void Change(FontAttributes attributes);

  FontAttributes attributes_;
  mutable FontHandle handle_;
  std::function<void()> onChange_;
};

}  // namespace ui
