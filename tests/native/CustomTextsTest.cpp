// The person's texts: the time spent put in, taken in turn across
// reminders and across a settings reread, and the program's own words
// where the person gave none.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/MultiString.h"
#include "texts/CustomTexts.h"
#include "texts/Placeholders.h"
#include "texts/TextRotation.h"

namespace {

using idlezarep::ExpandPlaceholders;
using idlezarep::Language;
using idlezarep::TextRotation;

TEST(Placeholders, TheTimeSpentPutIn) {
  const struct {
    const char* text;
    std::int32_t minutes;
    const char* expanded;
  } cases[] = {
      {"{hours}", 90, "1"},
      {"{minutes}", 90, "30"},
      {"{duration}", 90, "1小时30分钟"},
      {"{duration}", 60, "1小时"},
      {"{duration}", 30, "0小时30分钟"},
      {"{hours}:{minutes}", 1441, "24:1"},
      {"{minutes}", 120, "0"},
      {"已经{duration}了，{hours}小时{minutes}分", 125, "已经2小时5分钟了，2小时5分"},
      {"{Hours} {MINUTES} {Duration}", 61, "1 1 1小时1分钟"},                  // names in any letter case
      {"{hours}{hours} {hours}", 180, "33 3"},                                 // repeated
      {"{seconds} {hour} { hours } {}", 90, "{seconds} {hour} { hours } {}"},  // unknown
      {"{hours", 90, "{hours"},                                                // unfinished
      {"hours}", 90, "hours}"},
      {"{", 90, "{"},
      {"}{", 90, "}{"},
      {"{{hours}}", 90, "{1}"},
      {"{hours {minutes}", 90, "{hours 30"},
      {"{minutes", 90, "{minutes"},
      {"Tom & Jerry && {hours}&", 60, "Tom & Jerry && 1&"},  // "&" as typed
      {"", 90, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ExpandPlaceholders(c.text, c.minutes, Language::ZhHans), c.expanded) << c.text;

  // {duration} speaks the reminder's language, with its plural forms.
  EXPECT_EQ(ExpandPlaceholders("Встаньте: {duration}", 21, Language::Ru), "Встаньте: 21 минута");
  EXPECT_EQ(ExpandPlaceholders("{duration}!", 125, Language::Ar), "ساعتان و5 دقائق!");
  EXPECT_EQ(ExpandPlaceholders("{hours} h {minutes}, {duration}", 90, Language::En), "1 h 30, 1 hour 30 minutes");
}

std::vector<std::string> Take(TextRotation& rotation, int count) {
  std::vector<std::string> taken;
  taken.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) taken.push_back(rotation.Next().value_or("(none)"));
  return taken;
}
using Texts = std::vector<std::string>;

TEST(TextRotation, EachReminderTakesTheNextRound) {
  TextRotation rotation;
  EXPECT_EQ(rotation.Next(), std::nullopt) << "no texts: the program's own words";
  rotation.SetTexts({"a", "b", "c"});
  EXPECT_EQ(Take(rotation, 7), (Texts{"a", "b", "c", "a", "b", "c", "a"}));
  rotation.SetTexts({"one"});
  EXPECT_EQ(Take(rotation, 2), (Texts{"one", "one"}));
  // Blank texts are passed over, Chinese and no-break blanks too.
  rotation.SetTexts({"", "a", "  \t", "\xE3\x80\x80", "\xC2\xA0", "b", " x "});
  EXPECT_EQ(Take(rotation, 4), (Texts{"a", "b", " x ", "a"}));
  rotation.SetTexts({" ", ""});
  EXPECT_EQ(rotation.Next(), std::nullopt);
}

// A reread that leaves the texts as they were carries on where it was; one
// that changes them starts again at the first.
TEST(TextRotation, AcrossASettingsReread) {
  TextRotation rotation;
  rotation.SetTexts({"a", "b", "c"});
  EXPECT_EQ(Take(rotation, 2), (Texts{"a", "b"}));
  rotation.SetTexts({"a", "b", "c"});  // another setting changed
  EXPECT_EQ(Take(rotation, 1), (Texts{"c"}));
  rotation.SetTexts({"a", "", "b", "c", " "});  // only blank lines added
  EXPECT_EQ(Take(rotation, 1), (Texts{"a"}));
  rotation.SetTexts({"a", "b", "c", "d"});
  EXPECT_EQ(Take(rotation, 2), (Texts{"a", "b"})) << "a text added: from the first";
  rotation.SetTexts({"b", "a", "c", "d"});
  EXPECT_EQ(Take(rotation, 1), (Texts{"b"})) << "the order changed";
  rotation.SetTexts({"b", "a", "c", "D"});
  EXPECT_EQ(Take(rotation, 1), (Texts{"b"})) << "a text changed";
  rotation.SetTexts({});
  EXPECT_EQ(rotation.Next(), std::nullopt);
  rotation.SetTexts({"b", "a", "c", "D"});
  EXPECT_EQ(Take(rotation, 1), (Texts{"b"})) << "back after none: from the first";
}

TEST(CustomTexts, ThePersonsWordsOrTheProgramsOwn) {
  idlezarep::CustomTexts texts;
  const auto next = [&](std::int32_t minutes) {
    const auto words = texts.Next(minutes, Language::ZhHans, "健康提示", "built-in " + std::to_string(minutes));
    return words.title + " | " + words.text;
  };
  EXPECT_EQ(next(60), "健康提示 | built-in 60");
  texts.Take("ACME 健康 ({hours} h)", {"Stand up: {duration}", "Drink water & rest"});
  EXPECT_EQ(next(90), "ACME 健康 (1 h) | Stand up: 1小时30分钟");
  EXPECT_EQ(next(120), "ACME 健康 (2 h) | Drink water & rest");
  EXPECT_EQ(next(180), "ACME 健康 (3 h) | Stand up: 3小时");
  texts.Take("  ", {"Stand up: {duration}", "Drink water & rest"});
  EXPECT_EQ(next(240), "健康提示 | Drink water & rest") << "a blank title: the built-in one; the texts carry on";
  texts.Take("Break", {});
  EXPECT_EQ(next(300), "Break | built-in 300");
}

TEST(MultiString, TheTextsOfARegMultiSz) {
  using namespace std::string_view_literals;
  const struct {
    std::u16string_view units;
    Texts texts;
  } cases[] = {
      {u"a\0b\0\0"sv, {"a", "b"}},
      {u"休息\0Встаньте\0\0"sv, {"休息", "Встаньте"}},
      {u"a\0b"sv, {"a", "b"}},  // without its closing NULs
      {u"a\0b\0"sv, {"a", "b"}},
      {u"a\0\0b\0\0"sv, {"a"}},  // an empty text ends the list
      {u"\0a\0\0"sv, {}},
      {u""sv, {}},
      {u"\xD83D\xDE00\0\xD83D\0\0"sv, {"\xF0\x9F\x98\x80", "\xEF\xBF\xBD"}},
  };
  for (const auto& c : cases) EXPECT_EQ(idlezarep::MultiStringTexts(c.units), c.texts) << c.units.size();
}

}  // namespace
