#pragma once
// Splits a fuzzer's bytes into the pieces a target needs, so that each
// target reads like the code it drives.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool Empty() const { return size_ == 0; }

  std::uint8_t Byte() {
    if (size_ == 0) return 0;
    const std::uint8_t b = *data_;
    ++data_;
    --size_;
    return b;
  }

  std::uint32_t U32() {
    std::uint32_t value = 0;
    const std::size_t n = size_ < sizeof value ? size_ : sizeof value;
    if (n > 0) std::memcpy(&value, data_, n);
    data_ += n;
    size_ -= n;
    return value;
  }

  // Up to the next NUL byte (dropped), or the rest.
  std::string Text() {
    std::size_t n = 0;
    while (n < size_ && data_[n] != 0) ++n;
    std::string text(reinterpret_cast<const char*>(data_), n);
    const std::size_t used = n < size_ ? n + 1 : n;
    data_ += used;
    size_ -= used;
    return text;
  }

  std::string Rest() {
    std::string text(reinterpret_cast<const char*>(data_), size_);
    data_ += size_;
    size_ = 0;
    return text;
  }

  // NUL-separated texts, as many as there are.
  std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    while (size_ > 0) texts.push_back(Text());
    return texts;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
};

}  // namespace fuzz
