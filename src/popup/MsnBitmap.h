#pragma once
// The bar along the popup's bottom edge, built from its colour table: a
// 138 × 3 image, each row four blocks of one colour, 72, 22, 22 and 22
// columns wide. The build embeds MSN.bmp; a native test proves that the
// file holds exactly these bytes. No <windows.h>.
#include <cstdint>
#include <vector>

namespace idlezarep {

inline constexpr int kMsnWidth = 138;
inline constexpr int kMsnHeight = 3;

struct Rgb {
  std::uint8_t red, green, blue;
  bool operator==(const Rgb&) const = default;
};

// The colour at column x of row y, counted from the top.
Rgb MsnPixel(int x, int y);

// The whole .bmp file: file header, 40-byte information header, then the
// rows bottom-up as blue-green-red triples, each padded to 416 bytes;
// uncompressed, 24 bits, 2834 pixels per metre.
std::vector<std::uint8_t> MsnBitmapFile();

}  // namespace idlezarep
