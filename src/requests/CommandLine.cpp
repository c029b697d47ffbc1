#include "CommandLine.h"

#include <optional>
#include <string_view>

namespace idlezarep {

namespace {

// Only digits, in range; no sign, blank or anything after them.
std::optional<std::uint32_t> PauseMinutes(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::uint32_t minutes = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    minutes = minutes * 10 + static_cast<std::uint32_t>(c - '0');
    if (minutes > kLongestPause) return std::nullopt;  // before it could overflow
  }
  if (minutes < kShortestPause) return std::nullopt;
  return minutes;
}

}  // namespace

StartCommand ReadCommandLine(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return {StartCommand::Run, {}};
  const std::string& option = arguments[0];
  if (option == "--restarted" && arguments.size() == 1) return {StartCommand::Run, {}};
  if (option == "--resume" && arguments.size() == 1) return {StartCommand::Hand, {RequestKind::Resume}};
  if (option == "--status" && arguments.size() == 1) return {StartCommand::Hand, {RequestKind::Status}};
  if (option == "--pause" && arguments.size() == 2) {
    if (const auto minutes = PauseMinutes(arguments[1])) return {StartCommand::Hand, {RequestKind::Pause, *minutes}};
  }
  return {StartCommand::Bad, {}};
}

}  // namespace idlezarep
