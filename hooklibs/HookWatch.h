#pragma once
// The watch over a low-level hook, as a decision that needs no Windows.
//
// Windows removes a low-level hook without a word when one call of it takes
// longer than the system allows (after long idle, on resume, under paging,
// when a virtual machine pauses), and a hook of a program with normal rights
// never sees input to windows that run as administrator. Either way input
// happens that the hook is not called for. So the hook's thread looks every
// so often at the session's last input time and at what the hook was called
// for since its previous look.
#include <cstdint>

namespace hooklib {

// Milliseconds since start-up as GetTickCount and GetLastInputInfo give them:
// 32 bits, so they wrap every 49.7 days.
using Tick = std::uint32_t;

// The session stamps an input a little after the hook was called for it (a
// few milliseconds under Wine, more under load). Input that comes this soon
// after the hook's last call counts as the input of that call.
inline constexpr Tick kCallSlackMs = 250;

// What the hook's callback leaves for the watch, on the hook's own thread.
struct HookCalls {
  bool calledSinceLook = false;  // the watch clears it at each look
  Tick lastCall = 0;             // when the hook was last called
};

enum class WatchAction {
  Nothing,             // no input since the previous look, or the hook was called for it
  ReinstallAndNotify,  // input the hook missed: put the hook back and report one event
};

// `lastInput` is the session's last input time now, `seenInput` the one the
// previous look saw. Input that came since then was missed when the hook was
// not called at all since that look, or when the input came more than
// kCallSlackMs after its last call. A removed hook and a blind one cannot be
// told apart from here, and putting a working hook back costs little, so
// both get the same answer.
//
// Comparing `lastInput` with `seenInput` for equality, rather than by age,
// holds across the wrap and across any length of idle time; `lastCall` is
// compared only when the hook was called since the previous look, so the
// two are close together and their signed difference is exact.
WatchAction DecideWatch(Tick lastInput, Tick seenInput, const HookCalls& calls);

}  // namespace hooklib
