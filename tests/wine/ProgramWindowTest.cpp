// Which file a running program was started from, compared as Windows
// compares file names: the test that decides whether a window of the main
// form's name is the running copy's.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "ProgramWindow.h"

namespace {

std::wstring ShortForm(const std::wstring& path) {
  wchar_t shorter[MAX_PATH] = {};
  const DWORD length = ::GetShortPathNameW(path.c_str(), shorter, MAX_PATH);
  return length > 0 && length < MAX_PATH ? std::wstring(shorter, length) : std::wstring();
}

TEST(ProgramWindowTest, OneFileHowEverItIsSpelt) {
  wchar_t temp[MAX_PATH] = {};
  ASSERT_GT(::GetTempPathW(MAX_PATH, temp), 0u);
  const std::wstring folder = std::wstring(temp) + L"IdleZarep Long Folder Name 休息";
  ::CreateDirectoryW(folder.c_str(), nullptr);
  const std::wstring file = folder + L"\\IdleZarep.exe", other = folder + L"\\IdleZarepCheck.exe";
  for (const std::wstring& path : {file, other}) {
    const HANDLE made = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(made, INVALID_HANDLE_VALUE);
    ::CloseHandle(made);
  }
  const std::wstring shortForm = ShortForm(file);
  ASSERT_FALSE(shortForm.empty());
  ASSERT_NE(shortForm, file) << "the folder has a short name of its own";

  std::wstring upper = file;
  for (wchar_t& c : upper)
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
  const struct {
    std::wstring a, b;
    bool same;
  } cases[] = {
      {file, file, true},
      {file, upper, true},
      {file, shortForm, true},
      {shortForm, upper, true},
      {L"\\\\?\\" + file, file, true},
      {file, other, false},
      {shortForm, other, false},
      {file, L"", false},
      {L"", L"", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(idlezarep::SameFile(c.a, c.b), c.same) << "'" << c.a.size() << "' vs " << c.b.size();

  ::DeleteFileW(file.c_str());
  ::DeleteFileW(other.c_str());
  ::RemoveDirectoryW(folder.c_str());
}

TEST(ProgramWindowTest, ThisProcessRunsFromItsOwnFile) {
  const std::wstring own = idlezarep::OwnExecutablePath();
  ASSERT_FALSE(own.empty());
  EXPECT_TRUE(idlezarep::SameFile(idlezarep::ProcessImagePath(::GetCurrentProcessId()), own));
  EXPECT_TRUE(idlezarep::ProcessImagePath(0xFFFFFFF0u).empty());
}

}  // namespace
