#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "UseMonitor.h"
#include "texts/Language.h"
#include "texts/Plural.h"

using idlezarep::CardinalCategory;
using idlezarep::DurationPhrase;
using idlezarep::Language;
using idlezarep::PluralCategory;

namespace {

const std::int32_t kMinutes[] = {0, 1, 2, 5, 11, 21, 22, 25, 60, 61, 90, 111, 125, 1441};

struct LanguageRows {
  Language language;
  const char* name;
  std::vector<std::string> phrases;  // one per kMinutes, in order
};

const LanguageRows kTable[] = {
    {Language::ZhHans,
     "zh-Hans",
     {"0小时", "0小时1分钟", "0小时2分钟", "0小时5分钟", "0小时11分钟", "0小时21分钟", "0小时22分钟", "0小时25分钟",
      "1小时", "1小时1分钟", "1小时30分钟", "1小时51分钟", "2小时5分钟", "24小时1分钟"}},
    {Language::ZhHant,
     "zh-Hant",
     {"0分鐘", "1分鐘", "2分鐘", "5分鐘", "11分鐘", "21分鐘", "22分鐘", "25分鐘", "1小時", "1小時1分鐘", "1小時30分鐘",
      "1小時51分鐘", "2小時5分鐘", "24小時1分鐘"}},
    {Language::En,
     "en",
     {"0 minutes", "1 minute", "2 minutes", "5 minutes", "11 minutes", "21 minutes", "22 minutes", "25 minutes",
      "1 hour", "1 hour 1 minute", "1 hour 30 minutes", "1 hour 51 minutes", "2 hours 5 minutes", "24 hours 1 minute"}},
    {Language::Ja,
     "ja",
     {"0分", "1分", "2分", "5分", "11分", "21分", "22分", "25分", "1時間", "1時間1分", "1時間30分", "1時間51分",
      "2時間5分", "24時間1分"}},
    {Language::Ko,
     "ko",
     {"0분", "1분", "2분", "5분", "11분", "21분", "22분", "25분", "1시간", "1시간 1분", "1시간 30분", "1시간 51분",
      "2시간 5분", "24시간 1분"}},
    {Language::De,
     "de",
     {"0 Minuten", "1 Minute", "2 Minuten", "5 Minuten", "11 Minuten", "21 Minuten", "22 Minuten", "25 Minuten",
      "1 Stunde", "1 Stunde und 1 Minute", "1 Stunde und 30 Minuten", "1 Stunde und 51 Minuten",
      "2 Stunden und 5 Minuten", "24 Stunden und 1 Minute"}},
    {Language::Fr,
     "fr",
     {"0 minute", "1 minute", "2 minutes", "5 minutes", "11 minutes", "21 minutes", "22 minutes", "25 minutes",
      "1 heure", "1 heure et 1 minute", "1 heure et 30 minutes", "1 heure et 51 minutes", "2 heures et 5 minutes",
      "24 heures et 1 minute"}},
    {Language::Es,
     "es",
     {"0 minutos", "1 minuto", "2 minutos", "5 minutos", "11 minutos", "21 minutos", "22 minutos", "25 minutos",
      "1 hora", "1 hora y 1 minuto", "1 hora y 30 minutos", "1 hora y 51 minutos", "2 horas y 5 minutos",
      "24 horas y 1 minuto"}},
    {Language::PtBr,
     "pt-BR",
     {"0 minuto", "1 minuto", "2 minutos", "5 minutos", "11 minutos", "21 minutos", "22 minutos", "25 minutos",
      "1 hora", "1 hora e 1 minuto", "1 hora e 30 minutos", "1 hora e 51 minutos", "2 horas e 5 minutos",
      "24 horas e 1 minuto"}},
    {Language::Ru,
     "ru",
     {"0 минут", "1 минута", "2 минуты", "5 минут", "11 минут", "21 минута", "22 минуты", "25 минут", "1 час",
      "1 час 1 минута", "1 час 30 минут", "1 час 51 минута", "2 часа 5 минут", "24 часа 1 минута"}},
    {Language::Ar,
     "ar",
     {"0 دقيقة", "دقيقة", "دقيقتان", "5 دقائق", "11 دقيقة", "21 دقيقة", "22 دقيقة", "25 دقيقة", "ساعة", "ساعة ودقيقة",
      "ساعة و30 دقيقة", "ساعة و51 دقيقة", "ساعتان و5 دقائق", "24 ساعة ودقيقة"}},
};

}  // namespace

TEST(DurationPhrase, EveryLanguageAtTheTableMinutes) {
  for (const auto& rows : kTable) {
    ASSERT_EQ(rows.phrases.size(), std::size(kMinutes)) << rows.name;
    for (std::size_t i = 0; i < rows.phrases.size(); ++i)
      EXPECT_EQ(DurationPhrase(rows.language, kMinutes[i]), rows.phrases[i]) << rows.name << " " << kMinutes[i];
  }
}

// The Simplified Chinese phrase is the one the reminder sentence has always
// carried, at every count of minutes.
TEST(DurationPhrase, SimplifiedChineseIsTheReminderSentencesDuration) {
  const std::string head = "你已经连续使用电脑";
  const std::string tail = "，要注意休息活动一下，有利于颈椎和腰椎健康。";
  for (std::int32_t minutes = 0; minutes <= 1500; ++minutes) {
    std::string sentence = head;
    sentence += DurationPhrase(Language::ZhHans, minutes);
    sentence += tail;
    ASSERT_EQ(sentence, idlezarep::ReminderText(minutes)) << minutes;
  }
}

TEST(DurationPhrase, LargeCountsKeepTheirGrammar) {
  // A million hours takes "de" in French, Spanish and Portuguese.
  EXPECT_EQ(DurationPhrase(Language::Fr, 60'000'000), "1000000 d’heures");
  EXPECT_EQ(DurationPhrase(Language::Es, 60'000'000 + 2), "1000000 de horas y 2 minutos");
  EXPECT_EQ(DurationPhrase(Language::PtBr, 60'000'000), "1000000 de horas");
  EXPECT_EQ(DurationPhrase(Language::Ru, 112 * 60 + 22), "112 часов 22 минуты");
  EXPECT_EQ(DurationPhrase(Language::Ar, 103 * 60 + 59), "103 ساعات و59 دقيقة");
  EXPECT_EQ(DurationPhrase(Language::Ar, 102 * 60 + 2), "102 ساعة ودقيقتان");
}

TEST(CardinalCategory, FollowsEachLanguagesRules) {
  using enum PluralCategory;
  const struct {
    Language language;
    const char* name;
    std::vector<std::pair<std::int64_t, PluralCategory>> cases;
  } table[] = {
      {Language::ZhHans, "zh-Hans", {{0, Other}, {1, Other}, {2, Other}}},
      {Language::ZhHant, "zh-Hant", {{1, Other}, {21, Other}}},
      {Language::Ja, "ja", {{0, Other}, {1, Other}}},
      {Language::Ko, "ko", {{1, Other}, {11, Other}}},
      {Language::En, "en", {{0, Other}, {1, One}, {2, Other}, {21, Other}, {101, Other}}},
      {Language::De, "de", {{0, Other}, {1, One}, {11, Other}}},
      {Language::Fr, "fr", {{0, One}, {1, One}, {2, Other}, {1000000, Many}, {2000000, Many}, {1000001, Other}}},
      {Language::Es, "es", {{0, Other}, {1, One}, {2, Other}, {1000000, Many}, {1000002, Other}}},
      {Language::PtBr, "pt-BR", {{0, One}, {1, One}, {2, Other}, {11, Other}, {3000000, Many}}},
      {Language::Ru,
       "ru",
       {{0, Many},
        {1, One},
        {2, Few},
        {4, Few},
        {5, Many},
        {11, Many},
        {12, Many},
        {14, Many},
        {21, One},
        {22, Few},
        {25, Many},
        {101, One},
        {111, Many},
        {112, Many},
        {122, Few},
        {1001, One}}},
      {Language::Ar,
       "ar",
       {{0, Zero},
        {1, One},
        {2, Two},
        {3, Few},
        {10, Few},
        {11, Many},
        {99, Many},
        {100, Other},
        {101, Other},
        {102, Other},
        {103, Few},
        {111, Many},
        {1000, Other}}},
  };
  for (const auto& language : table)
    for (const auto& [n, category] : language.cases)
      EXPECT_EQ(CardinalCategory(language.language, n), category) << language.name << " " << n;
}
