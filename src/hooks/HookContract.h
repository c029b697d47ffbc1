#pragma once
// What the program and a hook library agree on besides the message names
// (IdleConst.h): the exports and the shared-memory blocks. The library
// creates the named block; the program opens it and only reads it.
// No <windows.h>: the hook libraries use this too.
#include <cstddef>
#include <cstdint>

namespace idlezarep {

inline constexpr char MouseMappingName[] = "ZAREP_MouseHookDLL_442C0DB1";
inline constexpr char KeyboardMappingName[] = "ZAREP_KeyboardHookDLL_442C0DB1";

// Exports, undecorated, __stdcall:
//   EnableMouseHook(window, block flag) -> nonzero on success;  DisableMouseHook()
//   EnableKeyboardHook(window) -> nonzero on success;            DisableKeyboardHook()
inline constexpr char EnableMouseHookName[] = "EnableMouseHook";
inline constexpr char DisableMouseHookName[] = "DisableMouseHook";
inline constexpr char EnableKeyboardHookName[] = "EnableKeyboardHook";
inline constexpr char DisableKeyboardHookName[] = "DisableKeyboardHook";

// The first eight bytes are the library's own; our libraries keep a count
// of the events written there.
struct MouseBlock {
  std::uint32_t Sequence;
  std::uint32_t Reserved;
  std::int32_t X;
  std::int32_t Y;
  std::int32_t Param;  // our libraries: the mouse message (WM_MOUSEMOVE, WM_LBUTTONDOWN, ...)
};

struct KeyboardBlock {
  std::uint32_t Sequence;
  std::uint32_t Reserved;
  std::int32_t KeyValue;  // our libraries: always AnyKey
};

// What our keyboard library writes as KeyValue, and sends as the
// notification's wParam, for every key going down or up: that a key was
// used, never which one.
inline constexpr std::int32_t AnyKey = 0;

static_assert(offsetof(MouseBlock, X) == 8 && offsetof(MouseBlock, Y) == 12 && offsetof(MouseBlock, Param) == 16);
static_assert(sizeof(MouseBlock) == 20);
static_assert(offsetof(KeyboardBlock, KeyValue) == 8 && sizeof(KeyboardBlock) == 12);

}  // namespace idlezarep
