#pragma once
// The person's reminder texts taken in turn: each reminder shown takes the
// next one, round, from the first. Texts read again that are the same as
// before keep the place; other texts start again at the first.
// No <windows.h>: built and tested natively.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace idlezarep {

// Whether a text holds nothing but blanks (ASCII ones, the no-break and the
// ideographic space): such a text is passed over.
bool IsBlankText(std::string_view text);

class TextRotation {
 public:
  // The texts as the settings give them now, in order; blank ones are left out.
  void SetTexts(const std::vector<std::string>& texts);
  // The text for the reminder shown now; the next call takes the one after
  // it. None without any text.
  std::optional<std::string> Next();
  const std::vector<std::string>& Texts() const { return texts_; }

 private:
  std::vector<std::string> texts_;
  std::size_t next_ = 0;
};

}  // namespace idlezarep
