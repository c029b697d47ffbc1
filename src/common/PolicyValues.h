#pragma once
// The policy values of the registry, read for the settings reader
// (Settings.h): a thin layer, the decisions are made in portable code.
#include <string>
#include <string_view>

#include "Settings.h"

namespace idlezarep {

enum class PolicyScope { Machine, User };

// The value `name` under HKLM or HKCU\Software\Policies\IdleZarep, as it is:
// any type, any size. Not present when the key or the value is missing or
// cannot be read.
PolicyValue ReadPolicyValue(PolicyScope scope, std::string_view name);

// Whether the policy key exists, and how opening it went, for the check:
// "present", "no such key", "error 5".
std::string PolicyKeyState(PolicyScope scope);

}  // namespace idlezarep
