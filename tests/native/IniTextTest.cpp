// Values out of the settings file's decoded text, by the profile functions'
// rules: one value by section and key, and every line of a section.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "texts/IniText.h"

namespace {

using idlezarep::IniSectionValues;
using idlezarep::IniValue;

TEST(IniText, OneValueBySectionAndKey) {
  const struct {
    const char* text = nullptr;
    std::optional<std::string> title;
  } cases[] = {
      {"[Popup]\r\nTitle=休息一下\r\n", "休息一下"},
      {"[popup]\ntitle=x\n", "x"},                            // names in any letter case
      {"[POPUP]\nTITLE=x", "x"},                              // no line feed at the end
      {"  [Popup]  \n  Title  =  a b  \n", "a b"},            // blanks around names and values
      {"[Popup]\nTitle=\t\"  quoted  \"\t\n", "  quoted  "},  // matching quotes dropped, inner blanks kept
      {"[Popup]\nTitle='it'\n", "it"},
      {"[Popup]\nTitle=\"it'\n", "\"it'"},  // mismatched quotes stay
      {"[Popup]\nTitle=\"\n", "\""},
      {"[Popup]\nTitle=a=b\n", "a=b"},                    // the first "=" ends the key
      {"[Popup]\nTitle=first\nTitle=second\n", "first"},  // the first of duplicate keys
      {"[Popup]\nTitle=\n", ""},
      {"[Popup] ; the popup\nTitle=x\n", "x"},  // after the bracket: ignored
      {"[Popup]\n;Title=x\n", std::nullopt},    // a comment
      {"[Popup]\nTitle\n", std::nullopt},       // a key without a value
      {"[Popup]\nTitles=x\n", std::nullopt},
      {"Title=x\n[Popup]\n", std::nullopt},  // before any section
      {"[Popups]\nTitle=x\n", std::nullopt},
      {"[Popup]\n[Other]\nTitle=x\n", std::nullopt},
      {"[Popup]\nMonitor=Active\n[Other]\nTitle=y\n[Popup]\nTitle=x\n", std::nullopt},  // the first section only
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(IniValue(c.text, "Popup", "Title"), c.title) << c.text;
}

TEST(IniText, EveryLineOfASectionInTheFilesOrder) {
  using Values = std::vector<std::string>;
  const struct {
    const char* text = nullptr;
    std::optional<Values> values;
  } cases[] = {
      {"[Texts]\r\n1=站起来走走\r\n2=Встаньте\r\n", Values{"站起来走走", "Встаньте"}},
      {"[texts]\n9=b\n1=a\n", Values{"b", "a"}},                            // file order, not key order
      {"[Texts]\nx=a\nx=b\n=c\n", Values{"a", "b", "c"}},                   // any keys, repeated, none
      {"[Texts]\nStand up and stretch\n", Values{"Stand up and stretch"}},  // no "=": the whole line
      {"[Texts]\n1= \"a\" \n2=a=b\n", Values{"a", "a=b"}},
      {"[Texts]\n\n; a comment\n   \n1=a\n2=\n", Values{"a", ""}},  // blank lines and comments left out
      {"[Texts]\n1=Tom & Jerry {hours}\n", Values{"Tom & Jerry {hours}"}},
      {"[Texts]\n1=a\n[Popup]\nTitle=t\n", Values{"a"}},
      {"[Texts]\n1=a\n[Popup]\n[Texts]\n2=b\n", Values{"a"}},  // the first section only
      {"[Texts]\n", Values{}},
      {"[Popup]\nTitle=t\n", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(IniSectionValues(c.text, "Texts"), c.values) << c.text;
}

}  // namespace
