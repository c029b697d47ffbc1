// Loading Windows' own libraries where Windows refuses the system-folder
// search flag (7 and Vista without update KB2533623): Wine accepts it, so
// the refusal is played through the loader's seam.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "ui/SystemLibrary.h"

namespace {

using ui::LoadSystemLibrary;

DWORD refusal = ERROR_INVALID_PARAMETER;
std::vector<std::wstring> asked;

HMODULE RefuseFlag(const wchar_t* fileName, DWORD flags) {
  asked.emplace_back(fileName);
  EXPECT_EQ(flags, static_cast<DWORD>(LOAD_LIBRARY_SEARCH_SYSTEM32));
  ::SetLastError(refusal);
  return nullptr;
}

std::wstring ModulePath(HMODULE module) {
  wchar_t path[MAX_PATH] = {};
  return std::wstring(path, ::GetModuleFileNameW(module, path, MAX_PATH));
}

std::wstring SystemFolder() {
  wchar_t path[MAX_PATH] = {};
  return std::wstring(path, ::GetSystemDirectoryW(path, MAX_PATH));
}

class SystemLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    refusal = ERROR_INVALID_PARAMETER;
    asked.clear();
  }
};

TEST_F(SystemLibraryTest, RefusedFlagLoadsTheLibraryFromTheSystemFolderByItsFullPath) {
  const struct {
    const wchar_t* name;
    const char* function;
  } libraries[] = {{L"shell32.dll", "SHQueryUserNotificationState"}, {L"shcore.dll", "GetDpiForMonitor"}};
  for (const auto& library : libraries) {
    asked.clear();
    const HMODULE module = LoadSystemLibrary(library.name, RefuseFlag);
    ASSERT_NE(module, nullptr) << library.function;
    EXPECT_EQ(asked, std::vector<std::wstring>{library.name});
    EXPECT_EQ(::lstrcmpiW(ModulePath(module).c_str(), (SystemFolder() + L"\\" + library.name).c_str()), 0)
        << library.function;
    EXPECT_NE(ui::SystemProc<FARPROC>(module, library.function), nullptr) << library.function;
  }
}

// Any other failure of the flagged load is the answer: the flag searched
// the system folder already.
TEST_F(SystemLibraryTest, OtherFailuresOfTheFlaggedLoadAreFinal) {
  for (const DWORD error : {DWORD{ERROR_MOD_NOT_FOUND}, DWORD{ERROR_ACCESS_DENIED}}) {
    refusal = error;
    EXPECT_EQ(LoadSystemLibrary(L"shell32.dll", RefuseFlag), nullptr) << error;
  }
}

TEST_F(SystemLibraryTest, ALibraryThatIsNotInTheSystemFolderIsNotLoaded) {
  EXPECT_EQ(LoadSystemLibrary(L"IdleMouse.dll"), nullptr) << "the program's own folder is not searched";
  EXPECT_EQ(LoadSystemLibrary(L"IdleMouse.dll", RefuseFlag), nullptr);
  EXPECT_EQ(ui::SystemProc<FARPROC>(nullptr, "Anything"), nullptr);
}

}  // namespace
