// Where a hook library is loaded from when the safe search flags are
// refused: never a place that depends on the current directory or drive.
#include <gtest/gtest.h>

#include <string>

#include "hooks/HookLibraryPath.h"

namespace {

using idlezarep::hooks::HookLibraryPath;

TEST(HookLibraryPathTest, NameInsideTheProgramFolderOrAFullPathAsGiven) {
  const struct {
    const wchar_t* folder;
    const wchar_t* name;
    const wchar_t* path;
  } cases[] = {
      {L"C:\\Program Files\\IdleZarep\\", L"IdleMouse.dll", L"C:\\Program Files\\IdleZarep\\IdleMouse.dll"},
      {L"C:\\用户\\张三\\", L"鼠标.dll", L"C:\\用户\\张三\\鼠标.dll"},
      {L"C:\\IdleZarep", L"IdleMouse.dll", L"C:\\IdleZarep\\IdleMouse.dll"},
      {L"\\\\server\\share\\IdleZarep\\", L"IdleMouse.dll", L"\\\\server\\share\\IdleZarep\\IdleMouse.dll"},
      // A relative path stays under the program's folder.
      {L"C:\\IdleZarep\\", L"hooks\\IdleMouse.dll", L"C:\\IdleZarep\\hooks\\IdleMouse.dll"},
      // A full path names its file already.
      {L"C:\\IdleZarep\\", L"D:\\Other\\IdleMouse.dll", L"D:\\Other\\IdleMouse.dll"},
      {L"C:\\IdleZarep\\", L"d:/Other/IdleMouse.dll", L"d:/Other/IdleMouse.dll"},
      {L"C:\\IdleZarep\\", L"\\\\?\\D:\\IdleMouse.dll", L"\\\\?\\D:\\IdleMouse.dll"},
      // No full path can be made: nothing is loaded, nothing searched.
      {L"C:\\IdleZarep\\", L"", L""},
      {L"C:\\IdleZarep\\", L"D:IdleMouse.dll", L""},  // relative to drive D's current directory
      {L"", L"IdleMouse.dll", L""},
      {L"IdleZarep\\", L"IdleMouse.dll", L""},
      {L"C:IdleZarep\\", L"IdleMouse.dll", L""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HookLibraryPath(c.folder, c.name), c.path)
        << testing::PrintToString(std::wstring(c.folder)) << " + " << testing::PrintToString(std::wstring(c.name));
  }
}

}  // namespace
