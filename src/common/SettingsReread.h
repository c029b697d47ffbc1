#pragma once
// When the running program reads its settings again: at a minute tick at
// which the settings file is not as it was when they were last read (it
// appeared, disappeared or was written), or after Windows said that a policy
// was applied. The file is looked at once a minute, by its last-write time
// and size; nothing else is watched, so nothing wakes the program up.
// No <windows.h>: built and tested natively.
#include <cstdint>

namespace idlezarep {

// What the settings file looks like from outside.
struct FileStamp {
  bool exists = false;          // a file (a folder of that name is none)
  std::uint64_t lastWrite = 0;  // in the system's file-time units
  std::uint64_t size = 0;
  bool operator==(const FileStamp&) const = default;
};

class SettingsReread {
 public:
  // The settings were read with the file as `stamp` found it just before.
  void Read(const FileStamp& stamp);
  // Whether the settings must be read again, the file being as `now` says.
  bool Due(const FileStamp& now) const { return readAgain_ || !(now == read_); }
  // A policy was applied: the next tick reads again.
  void PolicyChanged() { readAgain_ = true; }
  // The file could not be read just now (a program held it and shared it
  // with nobody, as an editor may while it saves): the next tick reads again.
  void ReadAgain() { readAgain_ = true; }

 private:
  FileStamp read_;
  bool readAgain_ = false;
};

}  // namespace idlezarep
