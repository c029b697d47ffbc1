#pragma once
// The name whose existence marks a running copy of the program in this logon
// (a named mutex, in the logon's local namespace).
namespace idlezarep {
inline constexpr char kInstanceMarker[] = "Orvanta-Falvox";
}  // namespace idlezarep
