#include "PopupPlacement.h"

#include <algorithm>

namespace idlezarep {
namespace {

bool SameLettersIgnoringCase(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

PopupMonitor PopupMonitorFromText(std::string_view text) {
  return SameLettersIgnoringCase(text, "Active") ? PopupMonitor::Active : PopupMonitor::Primary;
}

MonitorKey ChoosePopupMonitor(PopupMonitor setting, const ScreenFacts& facts) {
  if (setting == PopupMonitor::Primary) return facts.primary;
  if (facts.foreground == ForegroundKind::Window && facts.foregroundMonitor) return facts.foregroundMonitor;
  if (facts.pointerMonitor) return facts.pointerMonitor;
  return facts.primary;
}

std::int32_t MonitorStacks::Open(MonitorKey monitor) { return ++open_[monitor]; }

void MonitorStacks::Close(MonitorKey monitor) {
  const auto found = open_.find(monitor);
  if (found == open_.end()) return;
  if (--found->second <= 0) open_.erase(found);
}

std::int32_t MonitorStacks::OpenOn(MonitorKey monitor) const {
  const auto found = open_.find(monitor);
  return found == open_.end() ? 0 : found->second;
}

PixelRect LandingRect(const PixelRect& workArea, std::int32_t width, std::int32_t height, std::int32_t popPosY) {
  const std::int32_t bottom = workArea.bottom - popPosY;
  return {workArea.right - width, bottom - height, workArea.right, bottom};
}

}  // namespace idlezarep
