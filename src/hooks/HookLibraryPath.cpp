#include "HookLibraryPath.h"

namespace idlezarep::hooks {
namespace {

bool IsSlash(wchar_t c) { return c == L'\\' || c == L'/'; }

bool IsDriveLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

}  // namespace

bool IsFullPath(std::wstring_view path) {
  if (path.size() >= 2 && IsSlash(path[0]) && IsSlash(path[1])) return true;
  return path.size() >= 3 && IsDriveLetter(path[0]) && path[1] == L':' && IsSlash(path[2]);
}

std::wstring HookLibraryPath(std::wstring_view programFolder, std::wstring_view fileName) {
  if (fileName.empty()) return {};
  if (IsFullPath(fileName)) return std::wstring(fileName);
  // "D:x.dll" depends on drive D's current directory; inside the folder it
  // would name a stream of a file "D".
  if (fileName.find(L':') != std::wstring_view::npos) return {};
  if (!IsFullPath(programFolder)) return {};
  std::wstring path(programFolder);
  if (!IsSlash(path.back())) path += L'\\';
  path += fileName;
  return path;
}

}  // namespace idlezarep::hooks
