#include "DisplayOffTime.h"

namespace idlezarep {

namespace {
// The clock only goes forward; a reading that went back counts nothing.
std::uint64_t Span(std::uint64_t from, std::uint64_t to) { return to > from ? to - from : 0; }
}  // namespace

void DisplayOffTime::Change(DisplayState state, std::uint64_t atMs) {
  const bool off = state == DisplayState::Off;
  if (off == off_) return;
  if (off) {
    openedMs_ = atMs;
  } else {
    closedMs_ += Span(openedMs_, atMs);
  }
  off_ = off;
}

std::uint64_t DisplayOffTime::TakeOffMs(std::uint64_t nowMs) {
  std::uint64_t total = closedMs_;
  closedMs_ = 0;
  if (off_) {
    total += Span(openedMs_, nowMs);
    if (nowMs > openedMs_) openedMs_ = nowMs;
  }
  return total;
}

}  // namespace idlezarep
