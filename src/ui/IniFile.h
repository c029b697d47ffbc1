#pragma once
// Reads values of an INI file through the system's profile service.
#include <string>
#include <string_view>

namespace ui {

class IniFile {
 public:
  // `path` must be a full path: a bare name is looked up in the Windows folder.
  explicit IniFile(std::wstring path) : path_(std::move(path)) {}
  // The value's text in UTF-8 (at most 2047 UTF-16 characters read, blanks
  // and enclosing quotes dropped by the service), or `fallback` when the file,
  // section or key is missing. Names are UTF-8.
  std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const;

 private:
  std::wstring path_;
};

}  // namespace ui
