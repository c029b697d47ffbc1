#include "MsnBitmap.h"

namespace idlezarep {
namespace {

constexpr int kBlockEnds[] = {72, 94, 116, 138};  // exclusive right column of each block
constexpr Rgb kColors[kMsnHeight][4] = {
    {{0xFF, 0xFF, 0x33}, {0xF7, 0xA3, 0x10}, {0x33, 0x99, 0xCC}, {0x99, 0xCC, 0x99}},
    {{0xFB, 0xDA, 0x30}, {0xFF, 0x00, 0x00}, {0x33, 0x66, 0xCC}, {0x73, 0xBC, 0x88}},
    {{0xFF, 0xCC, 0x33}, {0xCC, 0x00, 0x00}, {0x2B, 0x29, 0x90}, {0x0F, 0x8D, 0x30}},
};
constexpr int kRowBytes = (kMsnWidth * 3 + 3) / 4 * 4;  // 416
constexpr int kPixelBytes = kRowBytes * kMsnHeight;     // 1248
constexpr int kHeadersBytes = 14 + 40;
constexpr std::uint32_t kPixelsPerMetre = 2834;

void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

}  // namespace

Rgb MsnPixel(int x, int y) {
  int block = 0;
  while (x >= kBlockEnds[block]) ++block;
  return kColors[y][block];
}

std::vector<std::uint8_t> MsnBitmapFile() {
  std::vector<std::uint8_t> out;
  out.reserve(kHeadersBytes + kPixelBytes);
  // BITMAPFILEHEADER
  out.push_back('B');
  out.push_back('M');
  Put32(out, kHeadersBytes + kPixelBytes);
  Put32(out, 0);
  Put32(out, kHeadersBytes);
  // BITMAPINFOHEADER
  Put32(out, 40);
  Put32(out, kMsnWidth);
  Put32(out, kMsnHeight);  // positive: rows bottom-up
  Put16(out, 1);           // planes
  Put16(out, 24);          // bits per pixel
  Put32(out, 0);           // BI_RGB
  Put32(out, kPixelBytes);
  Put32(out, kPixelsPerMetre);
  Put32(out, kPixelsPerMetre);
  Put32(out, 0);
  Put32(out, 0);
  for (int y = kMsnHeight - 1; y >= 0; --y) {
    for (int x = 0; x < kMsnWidth; ++x) {
      const Rgb c = MsnPixel(x, y);
      out.insert(out.end(), {c.blue, c.green, c.red});
    }
    out.resize(out.size() + (kRowBytes - kMsnWidth * 3), 0);
  }
  return out;
}

}  // namespace idlezarep
