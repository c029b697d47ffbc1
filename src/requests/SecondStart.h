#pragma once
// A start of the program that carries a request: its arguments, and the
// handing of the request to the running copy.
#include <optional>
#include <string>
#include <vector>

#include "Requests.h"

namespace idlezarep {

// The arguments after the program's name, as the process got them (the
// wide command line: a GUI program has no console to read them from); none
// when they cannot be read.
std::optional<std::vector<std::string>> StartArguments();

// Hands the request to the running copy; the result is the start's exit
// code (CommandLine.h).
int HandToRunningCopy(const Request& request);

}  // namespace idlezarep
