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

void MonitorStacks::Grew(MonitorKey monitor, std::int32_t height, std::int32_t dpi) {
  grown_.push_back({monitor, height, dpi});
}

void MonitorStacks::Close(MonitorKey monitor, std::int32_t grownHeight, std::int32_t dpi) {
  if (grownHeight > 0) {
    const auto grown = std::find_if(grown_.begin(), grown_.end(), [&](const Grown& g) {
      return g.monitor == monitor && g.height == grownHeight && g.dpi == dpi;
    });
    if (grown != grown_.end()) grown_.erase(grown);
  }
  const auto found = open_.find(monitor);
  if (found == open_.end()) return;
  if (--found->second <= 0) open_.erase(found);
}

std::int32_t MonitorStacks::GrownExtra(MonitorKey monitor, std::int32_t height, std::int32_t dpi) const {
  std::int64_t extra = 0;
  for (const Grown& g : grown_)
    if (monitor == 0 || g.monitor == monitor) extra += std::int64_t{MulDiv(g.height, dpi, g.dpi)} - height;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(extra));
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
