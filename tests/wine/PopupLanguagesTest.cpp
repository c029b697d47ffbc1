// The reminder in every language, drawn by the program's popup in the
// program's configuration (GrowToFit on, as the main form sets it): each
// language's own table from the resources, its glyphs there, nothing cut,
// Arabic right-aligned; and a text too long for the panel.
// The test prefix draws each face in a stand-in (cmake/wine-run).
// With IDLEZAREP_POPUP_SHOTS set to a folder, each language's popup is
// written there as popup-TAG.bmp (after 90 minutes) and
// popup-TAG-longest.bmp (at its longest duration).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "PopupFixture.h"
#include "UseMonitor.h"
#include "popup/PopupAnnouncer.h"
#include "popup/PopupMath.h"
#include "popup/ScriptFonts.h"
#include "requests/ProgramStatus.h"
#include "requests/ReminderPause.h"
#include "texts/LanguageTag.h"
#include "texts/ProgramTexts.h"
#include "texts/TextIds.h"
#include "ui/Text.h"

namespace popup_test {
namespace {

using idlezarep::Language;

// Room the text must leave, above and below, beyond keeping clear of the
// title and of the bottom edge: what "fits with room to spare" means here.
constexpr int kSpare = 4;
// The tallest line of the faces the popup names, at 12 pixels on Windows
// (Segoe UI, Microsoft JhengHei and Malgun Gothic: 16). The stand-ins are
// as wide or wider, so a text takes as many lines here as there at least;
// their lines may be shorter (DejaVu Sans: 14).
constexpr int kWindowsLineHeight = 16;

// The minutes, under two days, whose phrase is the longest in `language`.
std::int32_t LongestPhraseMinutes(Language language) {
  std::int32_t longest = 0;
  std::size_t length = 0;
  for (std::int32_t minutes = 0; minutes < 48 * 60; ++minutes) {
    const std::size_t n = ui::Widen(idlezarep::DurationPhrase(language, minutes)).size();
    if (n > length) length = n, longest = minutes;
  }
  return longest;
}

bool Dark(std::uint32_t pixel) {
  const std::uint32_t r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
  return r + g + b < 3 * 100;
}

// The box holding the dark pixels (the glyphs) of rows [top, bottom) and columns [left, right).
struct Ink {
  int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1, count = 0;
  bool Any() const { return count > 0; }
};
Ink InkIn(const Pixels& p, int left, int top, int right, int bottom) {
  Ink ink;
  for (int y = std::max(top, 0); y < std::min(bottom, p.height); ++y)
    for (int x = std::max(left, 0); x < std::min(right, p.width); ++x)
      if (Dark(p.At(x, y))) {
        ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x + 1);
        ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y + 1);
        ++ink.count;
      }
  return ink;
}

// Every character of `text` has a glyph in the font the label draws with.
std::wstring MissingGlyphs(const ui::Label& label, const std::string& text) {
  const std::wstring wide = ui::Widen(text);
  ui::ScreenDC screen(::GetDC(nullptr));
  ui::SelectScope select(screen.get(), label.Font().Handle());
  std::vector<WORD> glyphs(wide.size());
  ::GetGlyphIndicesW(screen.get(), wide.c_str(), static_cast<int>(wide.size()), glyphs.data(),
                     GGI_MARK_NONEXISTING_GLYPHS);
  std::wstring missing;
  for (std::size_t i = 0; i < wide.size(); ++i)
    if (glyphs[i] == 0xFFFF && wide[i] != L' ') missing += wide[i];
  return missing;
}

std::string FaceOf(const ui::Label& label) {
  ui::ScreenDC screen(::GetDC(nullptr));
  ui::SelectScope select(screen.get(), label.Font().Handle());
  wchar_t face[LF_FACESIZE] = {};
  ::GetTextFaceW(screen.get(), LF_FACESIZE, face);
  return ui::Narrow(face);
}

void WriteBmp(const Pixels& p, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  const auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  const auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const std::uint32_t size = static_cast<std::uint32_t>(p.width * p.height * 4);
  out.write("BM", 2);
  u32(54 + size), u32(0), u32(54);
  u32(40), u32(static_cast<std::uint32_t>(p.width)), u32(static_cast<std::uint32_t>(-p.height)), u16(1), u16(32);
  u32(0), u32(size), u32(2835), u32(2835), u32(0), u32(0);
  for (const std::uint32_t pixel : p.data) u32(pixel);
}

class PopupLanguagesTest : public PopupTest {
 protected:
  void SetUp() override {
    PopupTest::SetUp();
    pop_->SetGrowToFit(true);  // as the program's main form has it
  }
};

}  // namespace

TEST_F(PopupLanguagesTest, EachLanguagesTableIsFoundAndTheOriginalWordsStay) {
  for (const Language language : idlezarep::kLanguages) {
    SCOPED_TRACE(std::string(idlezarep::LanguageTag(language)));
    for (int id = IDS_TITLE; id <= IDS_RESUMED; ++id) EXPECT_FALSE(idlezarep::ProgramText(language, id).empty()) << id;
    if (language != Language::ZhHans) {
      EXPECT_NE(idlezarep::ProgramText(language, IDS_REMINDER), idlezarep::ProgramText(Language::ZhHans, IDS_REMINDER));
    }
  }
  EXPECT_EQ(idlezarep::ReminderTitleIn(Language::ZhHans), idlezarep::kReminderTitle);
  for (const std::int32_t minutes : {0, 1, 30, 60, 90, 125})
    EXPECT_EQ(idlezarep::ReminderTextIn(Language::ZhHans, minutes), idlezarep::ReminderText(minutes));
  EXPECT_EQ(idlezarep::PauseConfirmationIn(Language::ZhHans, 9, 5, true), idlezarep::PauseConfirmation(9, 5, true));
  EXPECT_EQ(idlezarep::ResumeConfirmationIn(Language::ZhHans), idlezarep::kResumeConfirmation);
  EXPECT_EQ(idlezarep::ReminderTextIn(Language::De, 61),
            "Seit 1 Stunde und 1 Minute am Computer, ohne Pause. Bewegen Sie sich: gut für Nacken und Rücken.");
  EXPECT_EQ(idlezarep::PauseConfirmationIn(Language::Ru, 7, 30, true), "Напоминания приостановлены до завтра, 07:30");
}

// Every built-in text, at the duration with the longest phrase, in its
// language's face: every glyph there, the text inside the panel clear of
// the title with kSpare pixels to spare, the panel its usual 300 × 117;
// Arabic, title and text, right-aligned.
TEST_F(PopupLanguagesTest, EveryLanguagesTextsFitTheirPanelInTheirOwnFace) {
  const char* shots = std::getenv("IDLEZAREP_POPUP_SHOTS");
  for (const Language language : idlezarep::kLanguages) {
    const std::string tag(idlezarep::LanguageTag(language));
    pop_->SetTextLanguage(language);
    const std::int32_t minutes = LongestPhraseMinutes(language);
    const std::string title = idlezarep::ReminderTitleIn(language);
    const std::string texts[] = {
        idlezarep::ReminderTextIn(language, minutes), idlezarep::PauseConfirmationIn(language, 23, 59, true),
        idlezarep::PauseConfirmationIn(language, 23, 59, false), idlezarep::ResumeConfirmationIn(language)};
    for (const std::string& text : texts) {
      std::string trace = tag;
      trace += ": ";
      trace += text;
      SCOPED_TRACE(trace);
      TFmRemindPop* window = Show(0, title, text);
      SlideIn(window);
      const ui::Label& txt = *window->lblTxt;
      const ui::Label& ttl = *window->lblTitle;
      EXPECT_EQ(window->Height(), 117) << "the panel grew";
      if (window->Height() != 117) {
        SlideOut(window);
        continue;
      }
      EXPECT_EQ(window->GrownHeight(), 0);
      EXPECT_EQ(txt.Caption(), text) << "nothing cut";
      const std::string_view face = idlezarep::ScriptFontFace(language);
      EXPECT_EQ(txt.Font().Name(), face.empty() ? "宋体" : std::string(face));
      EXPECT_EQ(MissingGlyphs(txt, text), L"") << "drawn in " << FaceOf(txt);
      EXPECT_EQ(MissingGlyphs(ttl, title), L"") << "drawn in " << FaceOf(ttl);
      const int clearance = ttl.Top() + ttl.Height() + 2;
      EXPECT_LE(txt.Width(), 252);
      EXPECT_GE(txt.Top(), clearance + kSpare) << "height " << txt.Height();
      EXPECT_LE(txt.Top() + txt.Height(), 117 - clearance - kSpare);
      // On Windows: as many lines at most, each up to 16 pixels, below a title as tall.
      const int lineHeight = txt.MeasureHeight("", 252);
      const int lines = txt.Height() / lineHeight;
      const int windowsClearance = ttl.Top() + kWindowsLineHeight + 2;
      EXPECT_LE(lines * kWindowsLineHeight, 117 - 2 * (windowsClearance + kSpare)) << lines << " lines";
      std::printf("[ %s ] %s: %d lines of %d px, %d px to spare above and below, in %s\n", tag.c_str(),
                  &text == &texts[0] ? "reminder" : "confirmation", lines, lineHeight, txt.Top() - clearance,
                  FaceOf(txt).c_str());

      const Pixels p = Capture(window->Handle(), 300, 117);
      const Ink textInk = InkIn(p, 0, clearance, 300, 113);
      const Ink titleInk = InkIn(p, 0, 0, 300, clearance);
      ASSERT_TRUE(textInk.Any());
      ASSERT_TRUE(titleInk.Any());
      EXPECT_GE(textInk.left, txt.Left() - 1);
      EXPECT_LE(textInk.right, txt.Left() + txt.Width() + 1);
      if (idlezarep::RightToLeft(language)) {
        // The title stands at the right, 8 pixels in; each line of the text ends at the block's right edge.
        EXPECT_NEAR(titleInk.right, 300 - 8, 2);
        EXPECT_GT(titleInk.left, 150);
        for (int top = txt.Top(); top + lineHeight <= txt.Top() + txt.Height(); top += lineHeight) {
          const Ink line = InkIn(p, 0, top, 300, top + lineHeight);
          ASSERT_TRUE(line.Any()) << "line at " << top;
          EXPECT_NEAR(line.right, txt.Left() + txt.Width(), 3) << "line at " << top;
        }
      } else {
        EXPECT_NEAR(titleInk.left, 8, 2);
        EXPECT_LT(titleInk.right, 200);
      }
      if (shots && &text == &texts[0]) WriteBmp(p, std::string(shots) + "/popup-" + tag + "-longest.bmp");
      SlideOut(window);
    }
    if (shots) {  // as the README shows it: after an hour and a half
      TFmRemindPop* window = Show(0, title, idlezarep::ReminderTextIn(language, 90));
      SlideIn(window);
      WriteBmp(Capture(window->Handle(), 300, 117), std::string(shots) + "/popup-" + tag + ".bmp");
      SlideOut(window);
    }
  }
}

// The state on request, in every language and state, with the longest
// phrases: shown whole (the popup may grow, never cut it), every glyph in
// the language's face.
TEST_F(PopupLanguagesTest, EveryLanguagesStatusIsShownWhole) {
  using idlezarep::ReminderState;
  for (const Language language : idlezarep::kLanguages) {
    const std::string tag(idlezarep::LanguageTag(language));
    pop_->SetTextLanguage(language);
    const std::int32_t minutes = LongestPhraseMinutes(language);
    const std::string title = idlezarep::ReminderTitleIn(language);
    const idlezarep::StatusWords words = idlezarep::StatusWordsIn(language);
    const idlezarep::WallClockTime end{23, 59, true};
    const std::string texts[] = {idlezarep::StatusText(language, words, {ReminderState::Coming, minutes, minutes}, end),
                                 idlezarep::StatusText(language, words, {ReminderState::Paused, minutes, 0}, end),
                                 idlezarep::StatusText(language, words, {ReminderState::OutsideHours, minutes, 0}, end),
                                 idlezarep::StatusText(language, words, {ReminderState::Off, minutes, 0}, end),
                                 words.notRunning};
    for (const std::string& text : texts) {
      std::string trace = tag;
      trace += ": ";
      trace += text;
      SCOPED_TRACE(trace);
      EXPECT_EQ(text.find('{'), std::string::npos) << "a placeholder left";
      TFmRemindPop* window = Show(0, title, text);
      SlideIn(window);
      EXPECT_EQ(window->lblTxt->Caption(), text) << "nothing cut";
      EXPECT_LT(window->Height(), 234) << "room to spare";
      EXPECT_EQ(MissingGlyphs(*window->lblTxt, text), L"") << "drawn in " << FaceOf(*window->lblTxt);
      std::printf("[ %s ] status: panel %d px\n", tag.c_str(), window->Height());
      SlideOut(window);
    }
  }
}

// A text longer than the panel holds: the popup grows, up to twice its
// height, and ends what still does not fit with "…"; screen readers are
// told all of it. A popup opened after it sits on its own height.
TEST_F(PopupLanguagesTest, ATextTooLongGrowsThePopupThenEndsWithAnEllipsis) {
  std::string medium, endless;
  for (int i = 0; i < 6; ++i) medium += "A longer text of the person's own, line " + std::to_string(i) + ". ";
  for (int i = 0; i < 60; ++i) endless += "这是一段很长的自定义提醒文字，第" + std::to_string(i) + "句。";

  TFmRemindPop* grown = Show(0, "Title", medium);
  SlideIn(grown);
  const int clearance = grown->lblTitle->Top() + grown->lblTitle->Height() + 2;
  EXPECT_GT(grown->Height(), 117);
  EXPECT_LT(grown->Height(), 234);
  EXPECT_EQ(grown->GrownHeight(), grown->Height());
  EXPECT_EQ(grown->lblTxt->Caption(), medium) << "all of it fits once grown";
  EXPECT_EQ(grown->lblTxt->Top(), clearance);
  EXPECT_EQ(grown->Height(), grown->lblTxt->Height() + 2 * clearance);
  const RECT grownRect = WindowRect(grown->Handle());
  EXPECT_EQ(grownRect.bottom, WorkArea().bottom);

  TFmRemindPop* tallest = Show(0, "Title", endless);
  SlideIn(tallest);
  EXPECT_EQ(pop_->PopPosY(), grown->Height()) << "above the grown one, by its own height";
  EXPECT_EQ(tallest->Height(), 234) << "twice the height at most";
  const std::string& shown = tallest->lblTxt->Caption();
  ASSERT_LT(shown.size(), endless.size());
  EXPECT_EQ(shown.substr(shown.size() - 3), "…");
  EXPECT_EQ(endless.compare(0, shown.size() - 3, shown, 0, shown.size() - 3), 0) << "its beginning, as written";
  EXPECT_LE(tallest->lblTxt->Top() + tallest->lblTxt->Height(), 234 - clearance);
  EXPECT_GE(tallest->lblTxt->Top(), clearance);
  ASSERT_NE(tallest->Announcer(), nullptr);
  EXPECT_EQ(tallest->Announcer()->Spoken(), idlezarep::PopupAnnouncer::SpokenText("Title", endless));
  // The bar lies on the grown panel's bottom edge, the gradient above it.
  const Pixels p = Capture(tallest->Handle(), 300, 234);
  const auto barYellow = [](std::uint32_t pixel) {
    return pixel == Rgb(0xFF, 0xFF, 0x33) || pixel == Rgb(0xFB, 0xDA, 0x30) || pixel == Rgb(0xFF, 0xCC, 0x33);
  };
  for (int y = 230; y < 234; ++y) EXPECT_TRUE(barYellow(p.At(10, y))) << y;
  EXPECT_FALSE(barYellow(p.At(10, 229)));

  TFmRemindPop* third = Show(0, "Title", "short");
  SlideIn(third);
  EXPECT_EQ(pop_->PopPosY(), grown->Height() + 234);
  EXPECT_EQ(third->Height(), 117);
  // The grown ones go: the next sits where popups of one height would.
  SlideOut(grown);
  SlideOut(tallest);
  Show(0, "Title", "short");
  EXPECT_EQ(pop_->PopPosY(), 117);
}

}  // namespace popup_test
