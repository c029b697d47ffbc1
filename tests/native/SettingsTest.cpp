#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/Settings.h"

namespace {

using idlezarep::ConvertSetting;
using idlezarep::kRestTimeRemind;
using idlezarep::kWorkTimeRemind;

TEST(Settings, KeysAndDefaults) {
  EXPECT_EQ(kWorkTimeRemind.section, "ClockSet");
  EXPECT_EQ(kWorkTimeRemind.key, "WorkTimeRemind");
  EXPECT_EQ(kWorkTimeRemind.fallback, 60);
  EXPECT_EQ(kRestTimeRemind.section, "ClockSet");
  EXPECT_EQ(kRestTimeRemind.key, "RestTimeRemind");
  EXPECT_EQ(kRestTimeRemind.fallback, 5);
}

// Whether the value came from the file must hold also where the number in the
// file is one of the values used to tell (0 and 1) or the fallback itself.
TEST(Settings, ConvertsAndSaysWhetherTheFileGaveTheValue) {
  struct Case {
    const char* text;
    std::int32_t value;
    bool fromFile;
  };
  const Case cases[] = {
      {"45", 45, true},  {"0", 0, true},  {"1", 1, true},       {"60", 60, true},   {"-3", -3, true},
      {"$10", 16, true}, {"", 60, false}, {"45min", 60, false}, {"abc", 60, false}, {"2147483648", 60, false},
      {"  7", 7, true},
  };
  for (const Case& c : cases) {
    const idlezarep::SettingValue got = ConvertSetting(kWorkTimeRemind, c.text);
    EXPECT_EQ(got.value, c.value) << '"' << c.text << '"';
    EXPECT_EQ(got.fromFile, c.fromFile) << '"' << c.text << '"';
  }
}

}  // namespace

namespace {

using idlezarep::DecideSetting;
using idlezarep::DescribeDecision;
using idlezarep::kCallsIgnore;
using idlezarep::kPopupLanguage;
using idlezarep::kPopupMonitor;
using idlezarep::kQuietDoNotDisturb;
using idlezarep::PolicyValue;
using idlezarep::SettingSource;
using idlezarep::SettingSources;

constexpr std::uint32_t kRegExpandSz = 2, kRegBinary = 3, kRegQword = 11;

PolicyValue OfType(std::uint32_t type) {
  PolicyValue value;
  value.present = true;
  value.type = type;
  return value;
}
PolicyValue Dword(std::uint32_t n) {
  PolicyValue value = OfType(idlezarep::kRegDword);
  value.number = n;
  value.numberReadable = true;
  return value;
}
// A REG_DWORD whose data is not four bytes long.
PolicyValue ShortDword() { return OfType(idlezarep::kRegDword); }
PolicyValue Text(std::string text, std::uint32_t type = idlezarep::kRegSz) {
  PolicyValue value = OfType(type);
  value.text = std::move(text);
  return value;
}
const PolicyValue kNone{};

TEST(Settings, PolicyNamesAndRanges) {
  EXPECT_EQ(idlezarep::kPolicyKeyPath, "Software\\Policies\\IdleZarep");
  EXPECT_EQ(kWorkTimeRemind.policy, "WorkTimeRemind");
  EXPECT_EQ(kRestTimeRemind.policy, "RestTimeRemind");
  EXPECT_EQ(kCallsIgnore.policy, "CallsIgnore");
  EXPECT_EQ(kPopupMonitor.policy, "PopupMonitor");
  EXPECT_EQ(kPopupLanguage.policy, "PopupLanguage");
  EXPECT_EQ(kQuietDoNotDisturb.section, "Quiet");
  EXPECT_EQ(kQuietDoNotDisturb.key, "DoNotDisturb");
  EXPECT_EQ(kQuietDoNotDisturb.policy, "DoNotDisturb");
  EXPECT_EQ(kQuietDoNotDisturb.fallback, 1);
  // A REG_DWORD holds the file's numbers from 0 up, and nothing else.
  EXPECT_EQ(idlezarep::PolicyLowest(kWorkTimeRemind), 0u);
  EXPECT_EQ(idlezarep::PolicyHighest(kWorkTimeRemind), 2147483647u);
  EXPECT_EQ(idlezarep::PolicyLowest(kQuietDoNotDisturb), 0u);
  EXPECT_EQ(idlezarep::PolicyHighest(kQuietDoNotDisturb), 1u);
}

// The machine's policy, the user's, the file, the default: the first that
// holds a value the setting takes decides; one of the wrong type, the wrong
// size or out of range is passed over, with the reason.
TEST(Settings, TheFirstSourceWithAUsableNumberDecides) {
  struct Case {
    const char* what;
    const idlezarep::IntSetting& setting;
    PolicyValue machine, user;
    const char* file;
    std::int32_t value;
    SettingSource source;
    const char* raw;
    std::vector<std::string> passedOver;
  };
  const Case cases[] = {
      {"all three",
       kWorkTimeRemind,
       Dword(30),
       Dword(40),
       "45",
       30,
       SettingSource::MachinePolicy,
       "HKLM\\Software\\Policies\\IdleZarep\\WorkTimeRemind REG_DWORD 30",
       {}},
      {"the user's and the file",
       kWorkTimeRemind,
       kNone,
       Dword(40),
       "45",
       40,
       SettingSource::UserPolicy,
       "HKCU\\Software\\Policies\\IdleZarep\\WorkTimeRemind REG_DWORD 40",
       {}},
      {"the file alone", kWorkTimeRemind, kNone, kNone, "45", 45, SettingSource::File, "\"45\"", {}},
      {"nothing", kWorkTimeRemind, kNone, kNone, "", 60, SettingSource::Default, "\"\"", {"no value in the file"}},
      {"0 turns reminders off, as in the file",
       kWorkTimeRemind,
       Dword(0),
       kNone,
       "45",
       0,
       SettingSource::MachinePolicy,
       "HKLM\\Software\\Policies\\IdleZarep\\WorkTimeRemind REG_DWORD 0",
       {}},
      {"the highest 32-bit number",
       kRestTimeRemind,
       kNone,
       Dword(2147483647),
       "",
       2147483647,
       SettingSource::UserPolicy,
       "HKCU\\Software\\Policies\\IdleZarep\\RestTimeRemind REG_DWORD 2147483647",
       {}},
      {"text where a number belongs",
       kWorkTimeRemind,
       Text("30"),
       Dword(40),
       "",
       40,
       SettingSource::UserPolicy,
       "HKCU\\Software\\Policies\\IdleZarep\\WorkTimeRemind REG_DWORD 40",
       {"policy for the machine ignored: REG_SZ \"30\" is not a REG_DWORD"}},
      {"past the 32-bit numbers, and a QWORD",
       kWorkTimeRemind,
       Dword(2147483648u),
       OfType(kRegQword),
       "45",
       45,
       SettingSource::File,
       "\"45\"",
       {"policy for the machine ignored: REG_DWORD 2147483648 is out of range (0 to 2147483647)",
        "policy for the user ignored: REG_QWORD is not a REG_DWORD"}},
      {"a DWORD of another size",
       kRestTimeRemind,
       ShortDword(),
       kNone,
       "7",
       7,
       SettingSource::File,
       "\"7\"",
       {"policy for the machine ignored: REG_DWORD of another size than 4 bytes"}},
      {"all unusable",
       kWorkTimeRemind,
       OfType(kRegBinary),
       Dword(4294967295u),
       "45min",
       60,
       SettingSource::Default,
       "\"45min\"",
       {"policy for the machine ignored: REG_BINARY is not a REG_DWORD",
        "policy for the user ignored: REG_DWORD 4294967295 is out of range (0 to 2147483647)",
        "the value is not a whole number"}},
      {"the file's negative numbers stay", kRestTimeRemind, kNone, kNone, "-3", -3, SettingSource::File, "\"-3\"", {}},
      {"Do not disturb off by the user's policy",
       kQuietDoNotDisturb,
       Dword(2),
       Dword(0),
       "1",
       0,
       SettingSource::UserPolicy,
       "HKCU\\Software\\Policies\\IdleZarep\\DoNotDisturb REG_DWORD 0",
       {"policy for the machine ignored: REG_DWORD 2 is out of range (0 to 1)"}},
      {"Do not disturb off in the file", kQuietDoNotDisturb, kNone, kNone, "0", 0, SettingSource::File, "\"0\"", {}},
      {"Do not disturb out of range in the file",
       kQuietDoNotDisturb,
       kNone,
       kNone,
       "-1",
       1,
       SettingSource::Default,
       "\"-1\"",
       {"the value is out of range (0 to 1)"}},
  };
  for (const Case& c : cases) {
    const auto got = DecideSetting(c.setting, SettingSources{c.machine, c.user, c.file});
    EXPECT_EQ(got.value, c.value) << c.what;
    EXPECT_EQ(got.source, c.source) << c.what;
    EXPECT_EQ(got.raw, c.raw) << c.what;
    EXPECT_EQ(got.passedOver, c.passedOver) << c.what;
  }
}

TEST(Settings, TheFirstSourceWithUsableTextDecides) {
  struct Case {
    const char* what;
    const idlezarep::TextSetting& setting;
    PolicyValue machine, user;
    const char* file;
    const char* value;
    SettingSource source;
    std::vector<std::string> passedOver;
  };
  const Case cases[] = {
      {"the machine's list",
       kCallsIgnore,
       Text("a.exe;b.exe"),
       Text("c.exe"),
       "d.exe",
       "a.exe;b.exe",
       SettingSource::MachinePolicy,
       {}},
      // An empty list set by policy is a choice: nothing is left out, whatever the file says.
      {"an empty list by policy", kCallsIgnore, kNone, Text(""), "d.exe", "", SettingSource::UserPolicy, {}},
      {"a number or an expandable text",
       kCallsIgnore,
       Dword(1),
       Text("%APPDATA%", kRegExpandSz),
       "d.exe",
       "d.exe",
       SettingSource::File,
       {"policy for the machine ignored: REG_DWORD 1 is not a REG_SZ",
        "policy for the user ignored: REG_EXPAND_SZ is not a REG_SZ"}},
      {"no list anywhere", kCallsIgnore, kNone, kNone, "", "", SettingSource::Default, {}},
      {"a monitor in any letter case",
       kPopupMonitor,
       Text("Left"),
       Text("active"),
       "Primary",
       "active",
       SettingSource::UserPolicy,
       {"policy for the machine ignored: REG_SZ \"Left\" is not Primary or Active"}},
      {"the file's monitor", kPopupMonitor, kNone, kNone, "ACTIVE", "ACTIVE", SettingSource::File, {}},
      {"an empty monitor by policy",
       kPopupMonitor,
       Text(""),
       kNone,
       "Active",
       "Active",
       SettingSource::File,
       {"policy for the machine ignored: REG_SZ \"\" is not Primary or Active"}},
      {"a language by the user's policy",
       kPopupLanguage,
       kNone,
       Text("ru"),
       "de-AT",
       "ru",
       SettingSource::UserPolicy,
       {}},
      {"any language tag in the file", kPopupLanguage, kNone, kNone, "pt_BR", "pt_BR", SettingSource::File, {}},
      {"no such monitor in the file",
       kPopupMonitor,
       kNone,
       kNone,
       "Left",
       "",
       SettingSource::Default,
       {"the value is not Primary or Active"}},
  };
  for (const Case& c : cases) {
    const auto got = DecideSetting(c.setting, SettingSources{c.machine, c.user, c.file});
    EXPECT_EQ(got.value, c.value) << c.what;
    EXPECT_EQ(got.source, c.source) << c.what;
    EXPECT_EQ(got.passedOver, c.passedOver) << c.what;
  }
}

// A setting without a policy value name takes no policy, whatever is there.
TEST(Settings, ASettingWithoutAPolicyNameTakesNone) {
  constexpr idlezarep::IntSetting fileOnly{"ClockSet", "Other", 9};
  const auto number = DecideSetting(fileOnly, SettingSources{Dword(3), Dword(4), "5"});
  EXPECT_EQ(number.value, 5);
  EXPECT_EQ(number.source, SettingSource::File);
  EXPECT_TRUE(number.passedOver.empty());
}

// The person's title and texts: the title a text setting like the others;
// the texts a list, from a REG_MULTI_SZ, a REG_SZ of one text, or the
// lines of the file's section. A policy of either kind decides even when
// empty; the file only with a text that is not blank.
TEST(Settings, ThePersonsTitleAndTexts) {
  using idlezarep::kPopupTitle;
  using idlezarep::kTexts;
  using idlezarep::ListSources;
  using Texts = std::vector<std::string>;
  EXPECT_EQ(kPopupTitle.section, "Popup");
  EXPECT_EQ(kPopupTitle.key, "Title");
  EXPECT_EQ(kPopupTitle.policy, "PopupTitle");
  EXPECT_TRUE(kPopupTitle.personsWords);
  EXPECT_EQ(kTexts.section, "Texts");
  EXPECT_EQ(kTexts.policy, "Texts");

  const auto title = DecideSetting(kPopupTitle, SettingSources{kNone, Text("Office"), "Mine"});
  EXPECT_EQ(title.value, "Office");
  EXPECT_EQ(title.source, SettingSource::UserPolicy);
  EXPECT_EQ(DecideSetting(kPopupTitle, SettingSources{kNone, kNone, "Mine & yours"}).value, "Mine & yours");
  EXPECT_EQ(DecideSetting(kPopupTitle, SettingSources{kNone, kNone, ""}).source, SettingSource::Default);

  PolicyValue multi = OfType(idlezarep::kRegMultiSz);
  multi.texts = {"休息", "Встаньте"};
  const PolicyValue emptyMulti = OfType(idlezarep::kRegMultiSz);
  const std::optional<Texts> file = Texts{"a", "", "b"};
  struct Case {
    const char* what;
    ListSources sources;
    Texts value;
    SettingSource source;
    const char* description;
  };
  const Case cases[] = {
      {"the machine's list",
       {multi, Text("user"), file},
       {"休息", "Встаньте"},
       SettingSource::MachinePolicy,
       "2 (policy for the machine)"},
      {"the user's one text",
       {kNone, Text("user"), file},
       {"user"},
       SettingSource::UserPolicy,
       "1 (policy for the user)"},
      {"an empty list by policy",
       {emptyMulti, kNone, file},
       {},
       SettingSource::MachinePolicy,
       "0 (policy for the machine)"},
      {"another type passed over",
       {Dword(1), OfType(kRegExpandSz), file},
       {"a", "", "b"},
       SettingSource::File,
       "3 (the file; policy for the machine ignored: REG_DWORD 1 is not a REG_MULTI_SZ or REG_SZ; policy for the "
       "user ignored: REG_EXPAND_SZ is not a REG_MULTI_SZ or REG_SZ)"},
      {"the file", {kNone, kNone, file}, {"a", "", "b"}, SettingSource::File, "3 (the file)"},
      {"a section of blank lines",
       {kNone, kNone, Texts{" ", ""}},
       {},
       SettingSource::Default,
       "0 (the default: no text in the section)"},
      {"no section",
       {kNone, kNone, std::nullopt},
       {},
       SettingSource::Default,
       "0 (the default: no [Texts] section in the file)"},
  };
  for (const Case& c : cases) {
    const auto decision = DecideSetting(kTexts, c.sources);
    EXPECT_EQ(decision.value, c.value) << c.what;
    EXPECT_EQ(decision.source, c.source) << c.what;
    EXPECT_EQ(DescribeDecision(std::to_string(decision.value.size()), decision), c.description) << c.what;
  }
  EXPECT_EQ(DecideSetting(kTexts, ListSources{multi, kNone, file}).raw,
            "HKLM\\Software\\Policies\\IdleZarep\\Texts REG_MULTI_SZ \"休息\" \"Встаньте\"");
  EXPECT_EQ(DecideSetting(kTexts, ListSources{kNone, kNone, file}).raw, "[Texts] \"a\" \"\" \"b\"");
}

TEST(Settings, DescribesTheDecisionAsTheCheckPrintsIt) {
  EXPECT_EQ(DescribeDecision("60", DecideSetting(kWorkTimeRemind, SettingSources{kNone, kNone, ""})),
            "60 (the default: no value in the file)");
  EXPECT_EQ(DescribeDecision("45", DecideSetting(kWorkTimeRemind, SettingSources{kNone, kNone, "45"})),
            "45 (the file)");
  EXPECT_EQ(DescribeDecision("none", DecideSetting(kCallsIgnore, SettingSources{kNone, kNone, ""})),
            "none (the default)");
  EXPECT_EQ(DescribeDecision("45", DecideSetting(kWorkTimeRemind, SettingSources{Text("x"), kNone, "45"})),
            "45 (the file; policy for the machine ignored: REG_SZ \"x\" is not a REG_DWORD)");
  EXPECT_EQ(DescribeDecision("60", DecideSetting(kWorkTimeRemind, SettingSources{kNone, OfType(kRegQword), "a"})),
            "60 (the default: policy for the user ignored: REG_QWORD is not a REG_DWORD; the value is not a whole "
            "number)");
  EXPECT_EQ(idlezarep::RegistryTypeName(12), "type 12");
}

}  // namespace
