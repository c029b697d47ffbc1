#include "ImagePath.h"

namespace idlezarep {

namespace {
constexpr std::wstring_view kUncPrefix = L"\\\\?\\UNC\\";
constexpr std::wstring_view kLongPrefix = L"\\\\?\\";

bool IsSlash(wchar_t c) { return c == L'\\' || c == L'/'; }
bool IsDriveLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }
}  // namespace

std::wstring WithoutLongPathPrefix(std::wstring_view path) {
  if (path.starts_with(kUncPrefix)) return L"\\\\" + std::wstring(path.substr(kUncPrefix.size()));
  if (path.starts_with(kLongPrefix)) return std::wstring(path.substr(kLongPrefix.size()));
  return std::wstring(path);
}

bool IsFullPath(std::wstring_view path) {
  if (path.size() >= 3 && IsDriveLetter(path[0]) && path[1] == L':' && IsSlash(path[2])) return true;
  // A share: two slashes, a server name, a slash and a share name.
  if (path.size() < 5 || !IsSlash(path[0]) || !IsSlash(path[1]) || IsSlash(path[2])) return false;
  // "\\?\" and "\\.\" name the system's own namespaces, not a server.
  if ((path[2] == L'?' || path[2] == L'.') && IsSlash(path[3])) return false;
  const std::size_t shareStart = path.find_first_of(L"\\/", 2);
  return shareStart != std::wstring_view::npos && shareStart + 1 < path.size() && !IsSlash(path[shareStart + 1]);
}

}  // namespace idlezarep
