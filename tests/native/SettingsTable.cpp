// Prints the policy values the program reads, one a line, for the check of
// the administrative templates (policy_templates.py):
//   NAME REG_DWORD LOWEST HIGHEST
//   NAME REG_SZ [CHOICE ...]
//   NAME REG_MULTI_SZ
#include <cstdio>
#include <string>

#include "common/Settings.h"

int main() {
  for (const idlezarep::IntSetting* setting : idlezarep::kIntSettings) {
    if (setting->policy.empty()) continue;
    std::printf("%s REG_DWORD %u %u\n", std::string(setting->policy).c_str(), idlezarep::PolicyLowest(*setting),
                idlezarep::PolicyHighest(*setting));
  }
  for (const idlezarep::TextSetting* setting : idlezarep::kTextSettings) {
    if (setting->policy.empty()) continue;
    std::string line = std::string(setting->policy) + " REG_SZ";
    for (std::string_view choice : setting->choices) line += " " + std::string(choice);
    std::printf("%s\n", line.c_str());
  }
  for (const idlezarep::ListSetting* setting : idlezarep::kListSettings)
    std::printf("%s REG_MULTI_SZ\n", std::string(setting->policy).c_str());
  return 0;
}
