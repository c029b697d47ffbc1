#pragma once
// Reads values of an INI file through the system's profile service.
#include <string>
#include <string_view>

namespace ui {

class IniFile {
 public:
  // `path` must be a full path: a bare name is looked up in the Windows folder.
  explicit IniFile(std::string path) : path_(std::move(path)) {}
  // The value's text (at most 2047 characters, blanks and enclosing quotes
  // dropped by the service), or `fallback` when the file, section or key is missing.
  std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const;

 private:
  std::string path_;
};

}  // namespace ui
