#include <gtest/gtest.h>

#include "HookWatch.h"

namespace {

using hooklib::DecideWatch;
using hooklib::HookCalls;
using hooklib::kCallSlackMs;
using hooklib::Tick;
using hooklib::WatchAction;

constexpr auto kNothing = WatchAction::Nothing;
constexpr auto kReinstall = WatchAction::ReinstallAndNotify;

TEST(HookWatch, DecidesFromLastInputAndTheHooksCalls) {
  const struct {
    const char* what;
    Tick lastInput, seenInput;
    bool called;
    Tick lastCall;
    WatchAction expected;
  } cases[] = {
      {"no input, hook not called", 5000, 5000, false, 0, kNothing},
      {"no input, hook called (for input the previous look saw)", 5000, 5000, true, 5000, kNothing},
      {"no input since a look long ago: equal however long the idle time", 5000, 5000, false, 4000000000u, kNothing},
      {"input, hook not called at all", 7000, 5000, false, 0, kReinstall},
      {"input, hook not called, its last call just before the input", 7000, 5000, false, 6999, kReinstall},
      {"input, hook called for it", 7000, 5000, true, 7000, kNothing},
      {"input stamped a little after the call", 7000, 5000, true, 7000 - kCallSlackMs, kNothing},
      {"input just past the slack after the call", 7000, 5000, true, 7000 - kCallSlackMs - 1, kReinstall},
      {"input long after the hook's last call", 30000, 5000, true, 6000, kReinstall},
      {"hook called after the last input", 7000, 5000, true, 7400, kNothing},
      {"across the wrap: heard", 0x00000010, 0xFFFF0000u, true, 0xFFFFFFF0u, kNothing},
      {"across the wrap: missed", 0x00000200, 0xFFFF0000u, true, 0xFFFFFFF0u, kReinstall},
      {"across the wrap: hook called after the input", 0xFFFFFFF0u, 0xFFFF0000u, true, 0x00000010, kNothing},
      {"across the wrap: not called", 0x00000010, 0xFFFFFFF0u, false, 0, kReinstall},
      {"tick zero is an ordinary time", 0, 0xFFFFFF00u, true, 0, kNothing},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecideWatch(c.lastInput, c.seenInput, HookCalls{c.called, c.lastCall}), c.expected) << c.what;
  }
}

}  // namespace
