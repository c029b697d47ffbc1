#include "Language.h"

namespace idlezarep {

// Only the original words so far; the other languages' rules follow.
std::string DurationPhrase([[maybe_unused]] Language language, std::int32_t minutes) {
  std::string text = std::to_string(minutes / 60);
  text += "小时";
  if (minutes % 60 > 0) {
    text += std::to_string(minutes % 60);
    text += "分钟";
  }
  return text;
}

}  // namespace idlezarep
