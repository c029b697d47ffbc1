#include "CaptureSessionRule.h"

#include <algorithm>

namespace idlezarep {

namespace {

std::string Folded(std::string_view text) {
  std::string folded(text);
  std::transform(folded.begin(), folded.end(), folded.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return folded;
}

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t";
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool FitsAFileName(std::string_view name) {
  return std::none_of(name.begin(), name.end(), [](char c) {
    return static_cast<unsigned char>(c) < 0x20 || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos;
  });
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

CallIgnoreList::CallIgnoreList(std::string_view value) {
  while (!value.empty()) {
    const auto end = value.find(';');
    const std::string_view name = Trimmed(value.substr(0, end));
    if (!FitsAFileName(name)) break;
    if (!name.empty()) names_.push_back(Folded(name));
    if (end == std::string_view::npos) break;
    value.remove_prefix(end + 1);
  }
}

bool CallIgnoreList::Ignores(std::string_view executableName) const {
  if (executableName.empty()) return false;
  const std::string name = Folded(executableName);
  return std::any_of(names_.begin(), names_.end(), [&name](const std::string& ignored) {
    return ignored == name || (!EndsWith(ignored, ".exe") && ignored + ".exe" == name);
  });
}

bool CallIgnoreList::IgnoresConsentEntry(std::string_view entry, bool desktopProgram) const {
  if (desktopProgram) {
    const auto hash = entry.find_last_of('#');
    return Ignores(hash == std::string_view::npos ? entry : entry.substr(hash + 1));
  }
  if (entry.empty()) return false;
  const std::string family = Folded(entry);
  const std::string package = family.substr(0, family.find('_'));
  return std::any_of(names_.begin(), names_.end(),
                     [&](const std::string& ignored) { return ignored == family || ignored == package; });
}

CaptureVerdict JudgeCaptureSession(const CaptureSessionOwner& owner, std::uint32_t personSession,
                                   const CallIgnoreList& ignored) {
  if (owner.sessionKnown && owner.sessionId != personSession) return CaptureVerdict::OtherSession;
  if (ignored.Ignores(owner.executable)) return CaptureVerdict::Ignored;
  return CaptureVerdict::Counts;
}

const char* VerdictName(CaptureVerdict verdict) {
  switch (verdict) {
    case CaptureVerdict::Counts:
      return "counts";
    case CaptureVerdict::OtherSession:
      return "other session";
    case CaptureVerdict::Ignored:
      return "ignored";
  }
  return "";
}

}  // namespace idlezarep
