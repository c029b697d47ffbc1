#pragma once
// Who a process is, as the rules for calls and for the shell's windows ask
// it: its executable's file name and its logon session.
#include <cstdint>
#include <functional>
#include <string>

#include "CaptureSessionRule.h"

namespace idlezarep {

// The file name of a process's executable, UTF-8; empty when it cannot be
// read (a protected process, or one that has ended).
std::string ExecutableName(std::uint32_t processId);

// Its executable's name and logon session, as far as they can be read.
CaptureSessionOwner ProcessOwner(std::uint32_t processId);

// The logon session of this process: the person's.
std::uint32_t PersonSession();
// Replaces the person's session (tests: under Wine every process shares
// one); an empty hook brings the real one back.
void SetPersonSessionHook(std::function<std::uint32_t()> hook);

}  // namespace idlezarep
