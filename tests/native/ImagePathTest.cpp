#include <gtest/gtest.h>

#include "ImagePath.h"

namespace {

using idlezarep::IsFullPath;
using idlezarep::WithoutLongPathPrefix;

TEST(ImagePathTest, TheLongPathPrefixGoes) {
  EXPECT_EQ(WithoutLongPathPrefix(L"\\\\?\\C:\\Tools\\IdleZarep.exe"), L"C:\\Tools\\IdleZarep.exe");
  EXPECT_EQ(WithoutLongPathPrefix(L"\\\\?\\UNC\\server\\share\\IdleZarep.exe"), L"\\\\server\\share\\IdleZarep.exe");
  EXPECT_EQ(WithoutLongPathPrefix(L"C:\\Tools\\IdleZarep.exe"), L"C:\\Tools\\IdleZarep.exe");
  EXPECT_EQ(WithoutLongPathPrefix(L"\\\\server\\share\\a.exe"), L"\\\\server\\share\\a.exe");
  EXPECT_EQ(WithoutLongPathPrefix(L""), L"");
}

TEST(ImagePathTest, OnlyAFullPathIsOne) {
  const struct {
    const wchar_t* path;
    bool full;
  } cases[] = {
      {L"C:\\Program Files\\IdleZarep\\IdleZarep.exe", true},
      {L"c:/tools/IdleZarep.exe", true},
      {L"\\\\server\\share\\IdleZarep.exe", true},
      {L"\\\\?\\C:\\IdleZarep.exe", false},  // the prefix is not taken
      {L"\\\\.\\pipe\\x", false},
      {L"C:IdleZarep.exe", false},
      {L"C:", false},
      {L"IdleZarep.exe", false},
      {L"..\\IdleZarep.exe", false},
      {L"\\IdleZarep.exe", false},
      {L"\\\\server", false},
      {L"\\\\server\\", false},
      {L"\\\\\\share\\x", false},
      {L"/force", false},
      {L"--help", false},
      {L"", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsFullPath(c.path), c.full) << static_cast<int>(std::wstring_view(c.path).size());
}

}  // namespace
