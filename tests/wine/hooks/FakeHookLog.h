#pragma once
// The call log that the fake hook libraries keep in shared memory, so a test
// can read what a library saw, and when it was unloaded, after it is gone.
#include <cstdint>

namespace fakehook {

inline constexpr char kLogName[] = "IdleZarepFakeHookLog";

enum class Call : std::int32_t { Loaded = 1, Enable, Disable, Unloaded };

struct Entry {
  Call call{};  // NOLINT(bugprone-invalid-enum-default-initialization): zero, no call recorded
  // Which fake: 'M' FakeMouse, 'N' FakeMouseNoDisable, 'F' FakeMouseEnableFails,
  // 'P' FakeMouseEnableFailsOnce, 'K' FakeKeyboard, 'O' FakeKeyboardNoDisable,
  // 'G' FakeKeyboardEnableFails, 'H' FakeKeyboardEnableFailsOnce.
  char library = 0;
  std::uint64_t window = 0;      // Enable: the window given
  std::int32_t block = 0;        // EnableMouseHook: the block flag
  std::int32_t windowAlive = 0;  // Disable: the window given to Enable still exists
  std::int32_t blockOpen = 0;    // Disable: the family's block can still be opened
};

struct Log {
  std::int32_t count = 0;
  Entry entries[64];
};

}  // namespace fakehook
