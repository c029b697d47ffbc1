#pragma once
// When to put the hooks back while they miss input. A hook that Windows
// removed comes back at the first restart; input to windows of higher
// rights stays unseen however often the hooks are put back, so while the
// misses go on, the restarts come further and further apart.
// No <windows.h>: built and tested natively.
#include <cstdint>

namespace idlezarep {

class HookRestarts {
 public:
  // The most missed minutes let pass between two restarts: about an hour.
  static constexpr std::int32_t kMostMinutesBetween = 64;

  // The hooks reported input: they work, and the next miss is answered at once.
  void Heard();
  // A minute with input the hooks missed; true when they are to be put back now.
  bool Missed();

 private:
  std::int32_t wait_ = 0;    // missed minutes to let pass before the next restart
  std::int32_t passed_ = 0;  // missed minutes passed since the last restart
};

}  // namespace idlezarep
