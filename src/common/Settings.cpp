#include "Settings.h"

#include <iterator>

#include "StrToInt.h"
#include "texts/TextRotation.h"

namespace idlezarep {

namespace {

bool SameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (fold(a[i]) != fold(b[i])) return false;
  }
  return true;
}

std::string Number(std::int64_t n) { return std::to_string(n); }

std::string Range(std::int64_t lowest, std::int64_t highest) {
  return "(" + Number(lowest) + " to " + Number(highest) + ")";
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// ` "a" "b"`, each text quoted after a blank; empty for none.
std::string QuotedList(const std::vector<std::string>& texts) {
  std::string list;
  for (const std::string& text : texts) list += " " + Quoted(text);
  return list;
}

// "Primary or Active", "A, B or C".
std::string Choices(std::span<const std::string_view> choices) {
  std::string list;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    if (i > 0) list += i + 1 == choices.size() ? " or " : ", ";
    list += choices[i];
  }
  return list;
}

bool IsChoice(const TextSetting& setting, std::string_view text) {
  if (setting.choices.empty()) return true;
  for (std::string_view choice : setting.choices)
    if (SameWord(choice, text)) return true;
  return false;
}

// The value as the registry holds it: `REG_DWORD 30`, `REG_SZ "x"`, `REG_QWORD`.
std::string PolicyText(const PolicyValue& value) {
  if (value.type == kRegDword)
    return value.numberReadable ? "REG_DWORD " + Number(value.number) : "REG_DWORD of another size than 4 bytes";
  if (value.type == kRegSz) return "REG_SZ " + Quoted(value.text);
  if (value.type == kRegMultiSz) return "REG_MULTI_SZ" + QuotedList(value.texts);
  return RegistryTypeName(value.type);
}

std::string PolicyRaw(SettingSource source, std::string_view name, const PolicyValue& value) {
  const char* hive = source == SettingSource::MachinePolicy ? "HKLM\\" : "HKCU\\";
  return hive + std::string(kPolicyKeyPath) + "\\" + std::string(name) + " " + PolicyText(value);
}

std::string Ignored(SettingSource source, const std::string& why) {
  return std::string(SourceName(source)) + " ignored: " + why;
}

struct Policy {
  SettingSource source;
  const PolicyValue& value;
};

}  // namespace

SettingValue ConvertSetting(const IntSetting& setting, std::string_view text) {
  // Two different fallbacks come back unchanged only when the text is a number.
  const bool number = StrToIntDef(text, 0) == StrToIntDef(text, 1);
  return {.value = StrToIntDef(text, setting.fallback), .fromFile = number};
}

std::string RegistryTypeName(std::uint32_t type) {
  static constexpr const char* kNames[] = {"REG_NONE",
                                           "REG_SZ",
                                           "REG_EXPAND_SZ",
                                           "REG_BINARY",
                                           "REG_DWORD",
                                           "REG_DWORD_BIG_ENDIAN",
                                           "REG_LINK",
                                           "REG_MULTI_SZ",
                                           "REG_RESOURCE_LIST",
                                           "REG_FULL_RESOURCE_DESCRIPTOR",
                                           "REG_RESOURCE_REQUIREMENTS_LIST",
                                           "REG_QWORD"};
  if (type < std::size(kNames)) return kNames[type];
  return "type " + Number(type);
}

const char* SourceName(SettingSource source) {
  switch (source) {
    case SettingSource::MachinePolicy:
      return "policy for the machine";
    case SettingSource::UserPolicy:
      return "policy for the user";
    case SettingSource::File:
      return "the file";
    case SettingSource::Default:
      break;
  }
  return "the default";
}

IntDecision DecideSetting(const IntSetting& setting, const SettingSources& sources) {
  IntDecision decision;
  if (!setting.policy.empty()) {
    for (const Policy policy :
         {Policy{SettingSource::MachinePolicy, sources.machine}, Policy{SettingSource::UserPolicy, sources.user}}) {
      const PolicyValue& value = policy.value;
      if (!value.present) continue;
      if (value.type != kRegDword) {
        decision.passedOver.push_back(Ignored(policy.source, PolicyText(value) + " is not a REG_DWORD"));
      } else if (!value.numberReadable) {
        decision.passedOver.push_back(Ignored(policy.source, PolicyText(value)));
      } else if (value.number < PolicyLowest(setting) || value.number > PolicyHighest(setting)) {
        decision.passedOver.push_back(Ignored(policy.source, PolicyText(value) + " is out of range " +
                                                                 Range(PolicyLowest(setting), PolicyHighest(setting))));
      } else {
        decision.source = policy.source;
        decision.value = static_cast<std::int32_t>(value.number);
        decision.raw = PolicyRaw(policy.source, setting.policy, value);
        return decision;
      }
    }
  }
  decision.raw = Quoted(sources.fileText);
  const SettingValue file = ConvertSetting(setting, sources.fileText);
  if (!file.fromFile) {
    decision.passedOver.emplace_back(sources.fileText.empty() ? "no value in the file"
                                                              : "the value is not a whole number");
  } else if (file.value < setting.lowest || file.value > setting.highest) {
    decision.passedOver.push_back("the value is out of range " + Range(setting.lowest, setting.highest));
  } else {
    decision.source = SettingSource::File;
    decision.value = file.value;
    return decision;
  }
  decision.value = setting.fallback;
  return decision;
}

TextDecision DecideSetting(const TextSetting& setting, const SettingSources& sources) {
  TextDecision decision;
  if (!setting.policy.empty()) {
    for (const Policy policy :
         {Policy{SettingSource::MachinePolicy, sources.machine}, Policy{SettingSource::UserPolicy, sources.user}}) {
      const PolicyValue& value = policy.value;
      if (!value.present) continue;
      if (value.type != kRegSz) {
        decision.passedOver.push_back(Ignored(policy.source, PolicyText(value) + " is not a REG_SZ"));
      } else if (!IsChoice(setting, value.text)) {
        decision.passedOver.push_back(
            Ignored(policy.source, PolicyText(value) + " is not " + Choices(setting.choices)));
      } else {
        decision.source = policy.source;
        decision.value = value.text;
        decision.raw = PolicyRaw(policy.source, setting.policy, value);
        return decision;
      }
    }
  }
  decision.raw = Quoted(sources.fileText);
  if (sources.fileText.empty()) return decision;  // the default, as without the key
  if (!IsChoice(setting, sources.fileText)) {
    decision.passedOver.push_back("the value is not " + Choices(setting.choices));
    return decision;
  }
  decision.source = SettingSource::File;
  decision.value = sources.fileText;
  return decision;
}

ListDecision DecideSetting(const ListSetting& setting, const ListSources& sources) {
  ListDecision decision;
  for (const Policy policy :
       {Policy{SettingSource::MachinePolicy, sources.machine}, Policy{SettingSource::UserPolicy, sources.user}}) {
    const PolicyValue& value = policy.value;
    if (!value.present) continue;
    if (value.type != kRegMultiSz && value.type != kRegSz) {
      decision.passedOver.push_back(Ignored(policy.source, PolicyText(value) + " is not a REG_MULTI_SZ or REG_SZ"));
      continue;
    }
    decision.source = policy.source;
    decision.value = value.type == kRegSz ? std::vector<std::string>{value.text} : value.texts;
    decision.raw = PolicyRaw(policy.source, setting.policy, value);
    return decision;
  }
  if (!sources.file) {
    decision.passedOver.push_back("no [" + std::string(setting.section) + "] section in the file");
    return decision;
  }
  decision.raw = "[" + std::string(setting.section) + "]" + QuotedList(*sources.file);
  bool anyText = false;
  for (const std::string& text : *sources.file) anyText = anyText || !IsBlankText(text);
  if (!anyText) {
    decision.passedOver.emplace_back("no text in the section");
    return decision;
  }
  decision.source = SettingSource::File;
  decision.value = *sources.file;
  return decision;
}

std::string DescribeDecision(std::string_view value, const Decision& decision) {
  std::string notes;
  for (const std::string& note : decision.passedOver) notes += (notes.empty() ? "" : "; ") + note;
  std::string text = std::string(value) + " (" + SourceName(decision.source);
  if (!notes.empty()) text += (decision.source == SettingSource::Default ? ": " : "; ") + notes;
  return text + ")";
}

}  // namespace idlezarep
