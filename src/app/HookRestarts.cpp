#include "HookRestarts.h"

namespace idlezarep {

void HookRestarts::Heard() {
  wait_ = 0;
  passed_ = 0;
}

bool HookRestarts::Missed() {
  if (passed_ < wait_) {
    ++passed_;
    return false;
  }
  passed_ = 0;
  wait_ = wait_ == 0 ? 1 : (wait_ < kMostMinutesBetween / 2 ? wait_ * 2 : kMostMinutesBetween);
  return true;
}

}  // namespace idlezarep
