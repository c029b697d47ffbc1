// The string tables as a translator writes them (src/texts/strings/*.rc):
// one file per language, every text there, its placeholders kept, and the
// Simplified Chinese table the program's original words.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "UseMonitor.h"
#include "requests/ProgramStatus.h"
#include "requests/ReminderPause.h"
#include "texts/BuiltInTexts.h"
#include "texts/LanguageTag.h"

using idlezarep::Language;

namespace {

// IDS_NAME -> text, from the lines `  IDS_NAME, "text"` ("" is one quote).
std::map<std::string, std::string> ReadTable(Language language) {
  const std::string path = std::string(STRING_TABLES_DIR) + "/" + std::string(idlezarep::LanguageTag(language)) + ".rc";
  std::ifstream file(path);
  EXPECT_TRUE(file) << path;
  std::map<std::string, std::string> table;
  const std::regex entry(R"re(^\s*(IDS_\w+),\s*"(.*)"\s*$)re");
  for (std::string line; std::getline(file, line);) {
    std::smatch match;
    if (!std::regex_match(line, match, entry)) continue;
    std::string text = match[2];
    for (std::size_t at = 0; (at = text.find("\"\"", at)) != std::string::npos; ++at) text.erase(at, 1);
    table[match[1]] = text;
  }
  return table;
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size()) ++n;
  return n;
}

}  // namespace

TEST(StringTables, EveryLanguageHasEveryTextWithItsPlaceholders) {
  // Each text's placeholders, each once.
  const std::map<std::string, std::vector<std::string>> placeholders{
      {"IDS_TITLE", {}},
      {"IDS_REMINDER", {"{duration}"}},
      {"IDS_PAUSED", {"{time}"}},
      {"IDS_PAUSED_TOMORROW", {"{time}"}},
      {"IDS_RESUMED", {}},
      {"IDS_STATUS_COMING", {"{duration}", "{next}"}},
      {"IDS_STATUS_PAUSED", {"{duration}", "{time}"}},
      {"IDS_STATUS_PAUSED_TOMORROW", {"{duration}", "{time}"}},
      {"IDS_STATUS_OUTSIDE_HOURS", {"{duration}"}},
      {"IDS_STATUS_OFF", {"{duration}"}},
      {"IDS_STATUS_NOT_RUNNING", {}}};
  for (const Language language : idlezarep::kLanguages) {
    const auto table = ReadTable(language);
    const std::string tag(idlezarep::LanguageTag(language));
    for (const auto& [id, names] : placeholders) {
      const auto found = table.find(id);
      ASSERT_NE(found, table.end()) << tag << " lacks " << id;
      const std::string& text = found->second;
      EXPECT_FALSE(text.empty()) << tag << " " << id;
      EXPECT_EQ(Count(text, "{"), names.size()) << tag << " " << id << ": " << text;
      for (const std::string& placeholder : names)
        EXPECT_EQ(Count(text, placeholder), 1u) << tag << " " << id << ": " << text;
    }
    EXPECT_EQ(table.size(), placeholders.size()) << tag << ": a text the program does not know";
  }
}

TEST(StringTables, SimplifiedChineseIsTheOriginalWords) {
  const auto table = ReadTable(Language::ZhHans);
  EXPECT_EQ(table.at("IDS_TITLE"), idlezarep::kReminderTitle);
  for (const std::int32_t minutes : {0, 1, 30, 60, 90, 125, 1441})
    EXPECT_EQ(idlezarep::ComposeReminder(table.at("IDS_REMINDER"), Language::ZhHans, minutes),
              idlezarep::ReminderText(minutes))
        << minutes;
  for (const bool nextDay : {false, true})
    EXPECT_EQ(
        idlezarep::FillIn(table.at(nextDay ? "IDS_PAUSED_TOMORROW" : "IDS_PAUSED"), "time", idlezarep::ClockTime(7, 5)),
        idlezarep::PauseConfirmation(7, 5, nextDay));
  EXPECT_EQ(table.at("IDS_RESUMED"), idlezarep::kResumeConfirmation);
  const idlezarep::StatusWords& status = idlezarep::kChineseStatusWords;
  EXPECT_EQ(table.at("IDS_STATUS_COMING"), status.coming);
  EXPECT_EQ(table.at("IDS_STATUS_PAUSED"), status.paused);
  EXPECT_EQ(table.at("IDS_STATUS_PAUSED_TOMORROW"), status.pausedTomorrow);
  EXPECT_EQ(table.at("IDS_STATUS_OUTSIDE_HOURS"), status.outsideHours);
  EXPECT_EQ(table.at("IDS_STATUS_OFF"), status.off);
  EXPECT_EQ(table.at("IDS_STATUS_NOT_RUNNING"), status.notRunning);
}

TEST(BuiltInTexts, FillInAndClockTime) {
  EXPECT_EQ(idlezarep::FillIn("a {x} b {x}", "x", "1"), "a 1 b 1");
  EXPECT_EQ(idlezarep::FillIn("{x", "x", "1"), "{x");
  EXPECT_EQ(idlezarep::FillIn("{y}", "x", "1"), "{y}");
  EXPECT_EQ(idlezarep::FillIn("", "x", "1"), "");
  EXPECT_EQ(idlezarep::ClockTime(0, 0), "00:00");
  EXPECT_EQ(idlezarep::ClockTime(23, 59), "23:59");
  EXPECT_EQ(idlezarep::ComposeReminder("seit {duration}.", Language::De, 61), "seit 1 Stunde und 1 Minute.");
}
