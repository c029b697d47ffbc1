#include "TextFit.h"

namespace idlezarep {

std::vector<std::size_t> CutPoints(std::string_view text) {
  std::vector<std::size_t> points;
  // A continuation byte (10xxxxxx) belongs to the character before it.
  for (std::size_t at = 1; at < text.size(); ++at)
    if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) points.push_back(at);
  if (!text.empty()) points.push_back(text.size());
  return points;
}

std::string CutWithEllipsis(std::string_view text, std::size_t bytes) {
  std::string_view kept = text.substr(0, bytes);
  while (!kept.empty() && (kept.back() == ' ' || kept.back() == '\t' || kept.back() == '\r' || kept.back() == '\n'))
    kept.remove_suffix(1);
  return std::string(kept) + "…";
}

}  // namespace idlezarep
