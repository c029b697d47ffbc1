#pragma once
// Whether the running copy holds its reminders in a pause (IdleZarep.exe
// --pause), asked through the program's own request entry.
#include <cstdint>
#include <optional>

namespace check {

void ReportPause();

// For the watch: prints a pause starting, being replaced and ending.
class PauseWatch {
 public:
  // The state at the watch's start, printed as a fact.
  void Start();
  // Asks again; prints what changed.
  void Look();

 private:
  // The end, on the clock that counts from start-up; none when no pause holds.
  std::optional<std::uint64_t> endMs_;
};

}  // namespace check
