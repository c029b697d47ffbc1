#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "popup/MsnBitmap.h"

namespace {

using idlezarep::MsnBitmapFile;
using idlezarep::MsnPixel;
using idlezarep::Rgb;

std::uint32_t Read32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t Read16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

TEST(MsnBitmap, FileLayoutIsA24BitBottomUpBitmapWithPaddedRows) {
  const std::vector<std::uint8_t> file = MsnBitmapFile();
  ASSERT_EQ(file.size(), 14u + 40u + 1248u);
  EXPECT_EQ(file[0], 'B');
  EXPECT_EQ(file[1], 'M');
  EXPECT_EQ(Read32(file, 2), file.size());
  EXPECT_EQ(Read32(file, 10), 54u);
  EXPECT_EQ(Read32(file, 14), 40u);   // information header size
  EXPECT_EQ(Read32(file, 18), 138u);  // width
  EXPECT_EQ(Read32(file, 22), 3u);    // height, positive: bottom-up
  EXPECT_EQ(Read16(file, 26), 1u);    // planes
  EXPECT_EQ(Read16(file, 28), 24u);   // bits per pixel
  EXPECT_EQ(Read32(file, 30), 0u);    // uncompressed
  EXPECT_EQ(Read32(file, 34), 1248u);
  EXPECT_EQ(Read32(file, 38), 2834u);
  EXPECT_EQ(Read32(file, 42), 2834u);
  // The first stored row is the bottom one: FF CC 33 as blue, green, red.
  EXPECT_EQ(file[54], 0x33);
  EXPECT_EQ(file[55], 0xCC);
  EXPECT_EQ(file[56], 0xFF);
  // Each row ends in two zero bytes of padding (414 bytes of pixels, 416 stored).
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(file[54 + row * 416 + 414], 0);
    EXPECT_EQ(file[54 + row * 416 + 415], 0);
  }
  // The last stored row is the top one; its last pixel is 99 CC 99.
  EXPECT_EQ(file[54 + 2 * 416 + 137 * 3], 0x99);
  EXPECT_EQ(file[54 + 2 * 416 + 137 * 3 + 1], 0xCC);
}

TEST(MsnBitmap, FourBlocksPerRowWithTheirEdgesAt72_94_116) {
  EXPECT_EQ(MsnPixel(0, 0), (Rgb{0xFF, 0xFF, 0x33}));
  EXPECT_EQ(MsnPixel(71, 0), (Rgb{0xFF, 0xFF, 0x33}));
  EXPECT_EQ(MsnPixel(72, 0), (Rgb{0xF7, 0xA3, 0x10}));
  EXPECT_EQ(MsnPixel(93, 1), (Rgb{0xFF, 0x00, 0x00}));
  EXPECT_EQ(MsnPixel(94, 1), (Rgb{0x33, 0x66, 0xCC}));
  EXPECT_EQ(MsnPixel(115, 2), (Rgb{0x2B, 0x29, 0x90}));
  EXPECT_EQ(MsnPixel(116, 2), (Rgb{0x0F, 0x8D, 0x30}));
  EXPECT_EQ(MsnPixel(137, 1), (Rgb{0x73, 0xBC, 0x88}));
}

// The executable embeds the committed file; it must be exactly what the
// table gives. When the table changes on purpose, the test leaves the new
// bytes beside itself to be copied over the committed file.
TEST(MsnBitmap, CommittedFileHoldsExactlyTheTablesBytes) {
  std::ifstream in(MSN_BITMAP_PATH, std::ios::binary);
  const std::vector<std::uint8_t> committed{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::vector<std::uint8_t> expected = MsnBitmapFile();
  if (committed != expected) {
    std::ofstream("MSN.bmp", std::ios::binary)
        .write(reinterpret_cast<const char*>(expected.data()), static_cast<std::streamsize>(expected.size()));
    FAIL() << MSN_BITMAP_PATH
           << " is missing or differs from the table; the table's bytes are in MSN.bmp in the test's folder";
  }
}

}  // namespace
