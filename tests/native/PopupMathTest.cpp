#include <gtest/gtest.h>

#include <vector>

#include "popup/PopupMath.h"
#include "popup/TextFit.h"

namespace {

using namespace idlezarep;

std::uint32_t FakeSystemColors(int index) {
  // Two made-up system colours, so the test shows which one was used.
  if (index == 15) return 0x00102030;  // button face
  if (index == 5) return 0x00F0E0D0;   // window
  return 0x00FFFFFF;
}

TEST(MulDiv, RoundsHalvesAwayFromZeroAndRefusesZeroAndOverflow) {
  const struct {
    std::int32_t a, b, c, want;
  } cases[] = {
      // clang-format off: a table, in columns
      {3, 1, 2, 2},       {-3, 1, 2, -2},       {3, -1, 2, -2},       {-3, -1, 2, 2},
      {3, 1, -2, -2},     {5, -51, 112, -2},    {56, 102, 113, 51},   {56, 51, 113, 25},
      {1, 1, 3, 0},       {2, 1, 3, 1},         {7, 0, 5, 0},         {5, 7, 0, -1},
      {0x40000000, 4, 1, -1},                   {0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF},
      {-2147483647 - 1, 1, 1, -1},              {0x10000, 0x10000, 0x20000, 0x8000},
      // clang-format on
  };
  for (const auto& c : cases) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.want) << c.a << " * " << c.b << " / " << c.c;
}

TEST(ScaleToDpi, LengthsFor96DotsPerInchInTheScreensPixels) {
  const struct {
    std::int32_t pixels, dpi, want;
  } cases[] = {
      // clang-format off: a table, in columns
      // 150 %: the program's panel, frame, bar, label places, text width, speed and font.
      {300, 144, 450}, {117, 144, 176}, {2, 144, 3},  {4, 144, 6},     {24, 144, 36},
      {8, 144, 12},    {252, 144, 378}, {10, 144, 15}, {-12, 144, -18}, {-11, 144, -17},
      // 125 % rounds halves away from zero, as Windows does.
      {117, 120, 146}, {10, 120, 13},  {2, 120, 3},   {-12, 120, -15}, {-2, 120, -3},
      // 200 % and 175 %.
      {300, 192, 600}, {117, 168, 205}, {0, 192, 0},
      // clang-format on
  };
  for (const auto& c : cases) EXPECT_EQ(ScaleToDpi(c.pixels, c.dpi), c.want) << c.pixels << " at " << c.dpi;
  // At 96 every value stays as it is, even where MulDiv would give -1.
  for (const std::int32_t v : {0, 1, -1, 117, -12, 2147483647, -2147483647 - 1}) EXPECT_EQ(ScaleToDpi(v, 96), v);
}

std::int32_t Rgb(int r, int g, int b) { return r | g << 8 | b << 16; }

TEST(GradientColor, TheProgramsVerticalGradientRowByRow) {
  // Component Height 117: a background 113 rows high, row y gets colour y + 1 of 114.
  const std::int32_t start = 0x00FFCC99, end = 0x00FFFFFF;
  const auto row = [&](int y) { return GradientColor(start, end, 114, y + 1, FakeSystemColors); };
  EXPECT_EQ(row(0), Rgb(153, 204, 255));
  EXPECT_EQ(row(56), Rgb(204, 229, 255));
  EXPECT_EQ(row(112), Rgb(254, 255, 255));  // one step short of the end colour
  EXPECT_EQ(GradientColor(start, end, 114, 114, FakeSystemColors), end);
}

TEST(GradientColor, ChannelsFallAsWellAsRiseAndAnyLengthWorks) {
  // Horizontal uses the same rule along the columns: 296 columns, n = 297.
  const std::int32_t start = Rgb(200, 10, 128), end = Rgb(0, 250, 128);
  EXPECT_EQ(GradientColor(start, end, 297, 1, FakeSystemColors), start);
  EXPECT_EQ(GradientColor(start, end, 297, 297, FakeSystemColors), end);
  // Column 148: 148 / 296 of the way = exactly half.
  EXPECT_EQ(GradientColor(start, end, 297, 149, FakeSystemColors), Rgb(100, 130, 128));
  // A falling channel rounds symmetrically: 200 - 200 * 1/3 = 133.33.
  EXPECT_EQ(GradientColor(start, end, 4, 2, FakeSystemColors) & 0xFF, 133);
  EXPECT_EQ(GradientColor(Rgb(0, 0, 0), Rgb(255, 255, 255), 3, 2, FakeSystemColors), Rgb(128, 128, 128));
}

TEST(GradientColor, SystemColourCodesUseTheirCurrentValues) {
  const std::int32_t btnFace = static_cast<std::int32_t>(0xFF00000F);
  const std::int32_t window = static_cast<std::int32_t>(0xFF000005);
  EXPECT_EQ(GradientColor(btnFace, window, 10, 1, FakeSystemColors), 0x00102030);
  EXPECT_EQ(GradientColor(btnFace, window, 10, 10, FakeSystemColors), 0x00F0E0D0);
  EXPECT_EQ(ui::ColorToRGB(0x00ABCDEF, FakeSystemColors), 0x00ABCDEF);
}

TEST(GradientColor, OneColourOnlyFollowsTheDivisionRule) {
  // n = 1: MulDiv by 0 gives -1, so every channel steps one below the start, wrapping.
  EXPECT_EQ(GradientColor(Rgb(10, 0, 255), Rgb(0, 0, 0), 1, 1, FakeSystemColors), Rgb(9, 255, 254));
}

std::vector<std::int32_t> SlideIn(std::int32_t full, std::int32_t speed, std::vector<std::int32_t>* shifts) {
  std::vector<std::int32_t> heights;
  std::int32_t h = 0;
  for (int guard = 0; guard < 1000; ++guard) {
    const SlideStep step = SlideInStep(h, full, speed);
    EXPECT_EQ(step.height - h, step.topShift) << "the bottom edge must stay put";
    heights.push_back(h = step.height);
    if (shifts) shifts->push_back(step.topShift);
    if (step.last) break;
  }
  return heights;
}

std::vector<std::int32_t> SlideOut(std::int32_t h, std::int32_t speed) {
  std::vector<std::int32_t> heights;
  for (int guard = 0; guard < 1000; ++guard) {
    const SlideStep step = SlideOutStep(h, speed);
    if (step.last) break;
    EXPECT_EQ(h - step.height, step.topShift);
    heights.push_back(h = step.height);
  }
  return heights;
}

TEST(Slide, TheProgramsPopupGrowsByTenThenSevenAndShrinksToSeven) {
  std::vector<std::int32_t> shifts;
  EXPECT_EQ(SlideIn(117, 10, &shifts), (std::vector<std::int32_t>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 117}));
  EXPECT_EQ(shifts, (std::vector<std::int32_t>{10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 7}));
  EXPECT_EQ(SlideOut(117, 10), (std::vector<std::int32_t>{107, 97, 87, 77, 67, 57, 47, 37, 27, 17, 7}));
}

TEST(Slide, At150PercentThePanelGrowsByFifteenThenElevenAndShrinksToEleven) {
  const std::int32_t full = ScaleToDpi(117, 144), speed = ScaleToDpi(10, 144);
  std::vector<std::int32_t> shifts;
  EXPECT_EQ(SlideIn(full, speed, &shifts),
            (std::vector<std::int32_t>{15, 30, 45, 60, 75, 90, 105, 120, 135, 150, 165, 176}));
  EXPECT_EQ(shifts.back(), 11);
  EXPECT_EQ(SlideOut(full, speed), (std::vector<std::int32_t>{161, 146, 131, 116, 101, 86, 71, 56, 41, 26, 11}));
}

TEST(Slide, ASpeedAtLeastTheHeightTakesOneStepEachWay) {
  EXPECT_EQ(SlideIn(117, 117, nullptr), (std::vector<std::int32_t>{117}));
  EXPECT_EQ(SlideIn(117, 200, nullptr), (std::vector<std::int32_t>{117}));
  EXPECT_TRUE(SlideOut(117, 117).empty());
  EXPECT_TRUE(SlideOut(117, 255).empty());
  // Exactly reaching the full height is the last step too.
  EXPECT_EQ(SlideIn(20, 10, nullptr), (std::vector<std::int32_t>{10, 20}));
}

TEST(Slide, ASpeedOfZeroStillOpensAndCloses) {
  EXPECT_EQ(SlideIn(3, 0, nullptr), (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(SlideOut(3, 0), (std::vector<std::int32_t>{2, 1}));
}

TEST(HoldInterval, SecondsToMillisecondsWithinTheTimersRange) {
  EXPECT_EQ(HoldInterval(30), 30000u);
  EXPECT_EQ(HoldInterval(0), 0u);
  EXPECT_EQ(HoldInterval(-5), 0u);
  EXPECT_EQ(HoldInterval(2147483647), 0x7FFFFFFFu);
}

TEST(StackPosition, OpenPopupsBeforeThisOneTimesTheHeight) {
  EXPECT_EQ(StackPosition(1, 117), 0);
  EXPECT_EQ(StackPosition(2, 117), 117);
  EXPECT_EQ(StackPosition(3, 117), 234);
  EXPECT_EQ(StackPosition(3, 50), 100);
  EXPECT_EQ(StackPosition(3, 0x40000000), -2147483647 - 1);  // wraps, no undefined overflow
}

TEST(LayoutPanel, TheProgramsPanelAtFullAndPartHeight) {
  const PanelLayout full = LayoutPanel(300, 117, 117, 96);
  EXPECT_EQ(full.backgroundWidth, 296);
  EXPECT_EQ(full.backgroundHeight, 113);
  EXPECT_EQ(full.background, (PixelRect{2, 2, 298, 113}));  // 296 × 111: two rows fewer than the bitmap
  EXPECT_EQ(full.bar, (PixelRect{2, 113, 298, 117}));       // columns 2..297, rows 113..116
  const PanelLayout sliding = LayoutPanel(300, 117, 50, 96);
  EXPECT_EQ(sliding.bar, (PixelRect{2, 46, 298, 50}));  // under the background: hidden
  EXPECT_TRUE(LayoutPanel(300, 6, 6, 96).background.Empty());
  EXPECT_TRUE(LayoutPanel(4, 117, 117, 96).bar.Empty());
}

TEST(LayoutPanel, FrameAndBarFollowTheScreensScale) {
  // 150 %: a 3-pixel frame and a 6-pixel bar; the gradient is made 170 rows
  // high and drawn into the 167 above the bar, as at 96 it is 113 into 111.
  const PanelLayout at150 = LayoutPanel(450, 176, 176, 144);
  EXPECT_EQ(at150.backgroundWidth, 444);
  EXPECT_EQ(at150.backgroundHeight, 170);
  EXPECT_EQ(at150.background, (PixelRect{3, 3, 447, 170}));
  EXPECT_EQ(at150.bar, (PixelRect{3, 170, 447, 176}));
  EXPECT_EQ(LayoutPanel(450, 176, 60, 144).bar, (PixelRect{3, 54, 447, 60}));
  // 125 %: frame 2.5 and bar 5 round to 3 and 5.
  const PanelLayout at125 = LayoutPanel(375, 146, 146, 120);
  EXPECT_EQ(at125.backgroundHeight, 140);
  EXPECT_EQ(at125.background, (PixelRect{3, 3, 372, 141}));
  EXPECT_EQ(at125.bar, (PixelRect{3, 141, 372, 146}));
}

}  // namespace

namespace {

TEST(FittedHeight, TheHeightUnlessTheTextReachesTheTitleThenTallerUpToTheLimit) {
  const struct {
    std::int32_t textHeight, want;
  } cases[] = {
      {0, 117}, {26, 117}, {69, 117}, {70, 118}, {71, 119}, {120, 168}, {186, 234}, {187, 234}, {5000, 234},
  };
  for (const auto& c : cases) EXPECT_EQ(FittedHeight(117, c.textHeight, 24, 234), c.want) << c.textHeight;
  EXPECT_EQ(FittedHeight(117, 500, 24, 50), 117) << "a limit below the height leaves the height";
  EXPECT_EQ(FittedHeight(117, 2147483647, 2147483647, 234), 234) << "no overflow";
}

TEST(TextFit, CutsFallBetweenCharactersAndTheEllipsisFollowsNoBlank) {
  EXPECT_EQ(CutPoints(""), std::vector<std::size_t>{});
  EXPECT_EQ(CutPoints("ab"), (std::vector<std::size_t>{1, 2}));
  // "a", "é" (2 bytes), "中" (3 bytes), "😀" (4 bytes)
  EXPECT_EQ(CutPoints("a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80"), (std::vector<std::size_t>{1, 3, 6, 10}));
  // A stray continuation byte stays with what comes before it.
  EXPECT_EQ(CutPoints("\x80\x80"
                      "a"),
            (std::vector<std::size_t>{2, 3}));
  EXPECT_EQ(CutWithEllipsis("one two three", 8), "one two…");
  EXPECT_EQ(CutWithEllipsis("one two three", 7), "one two…");
  EXPECT_EQ(CutWithEllipsis("one\r\n two", 6), "one…");
  EXPECT_EQ(CutWithEllipsis("abc", 0), "…");
}

}  // namespace
