// Loading a hook library where Windows refuses the safe search flags (7 and
// Vista without update KB2533623): Wine accepts them, so the refusal is
// played through the loader's seam.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "HookTestSupport.h"
#include "common/PublicFunc.h"
#include "hooks/HookSupport.h"
#include "ui/Text.h"

namespace {

using fakehook::Call;
using idlezarep::ExecutableFolderW;
using idlezarep::hooks::LoadFromFolder;
using idlezarep::hooks::LoadHookLibrary;

// How the stand-in for the flagged load answers, and what it was asked.
DWORD refusal = ERROR_INVALID_PARAMETER;
std::vector<std::wstring> asked;

HMODULE RefuseFlags(const wchar_t* fileName, DWORD flags) {
  asked.emplace_back(fileName);
  EXPECT_NE(flags & LOAD_LIBRARY_SEARCH_APPLICATION_DIR, 0u);
  ::SetLastError(refusal);
  return nullptr;
}

std::wstring ModulePath(HMODULE module) {
  wchar_t path[MAX_PATH * 2] = {};
  return std::wstring(path, ::GetModuleFileNameW(module, path, MAX_PATH * 2));
}

class HookLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    refusal = ERROR_INVALID_PARAMETER;
    asked.clear();
  }

  hooktest::FakeLog log_;
};

TEST_F(HookLoaderTest, RefusedFlagsLoadTheLibraryFromTheProgramFolderByItsFullPath) {
  const ui::ModuleHandle module(LoadHookLibrary("FakeMouse.dll", RefuseFlags));
  ASSERT_TRUE(module);
  EXPECT_EQ(asked, std::vector<std::wstring>{L"FakeMouse.dll"});
  EXPECT_EQ(ModulePath(module.get()), ExecutableFolderW() + L"FakeMouse.dll");
  EXPECT_EQ(log_.Calls(), std::vector<Call>{Call::Loaded});
}

// The fallback must not find a library that only the current directory or
// PATH holds, as a plain LoadLibrary of the bare name would.
TEST_F(HookLoaderTest, RefusedFlagsNeverLoadFromTheCurrentDirectoryOrPath) {
  HMODULE module;
  {
    hooktest::PlantedLibrary planted("FakeMouse.dll");
    ASSERT_TRUE(planted.Planted());
    module = LoadHookLibrary("Planted.dll", RefuseFlags);
  }
  EXPECT_EQ(module, nullptr);
  EXPECT_EQ(asked.size(), 1u);
  EXPECT_TRUE(log_.Entries().empty());
}

// Any other failure of the flagged load is the answer: the flags searched
// the program's folder already.
TEST_F(HookLoaderTest, OtherFailuresOfTheFlaggedLoadAreFinal) {
  for (const DWORD error : {DWORD{ERROR_MOD_NOT_FOUND}, DWORD{ERROR_ACCESS_DENIED}, DWORD{ERROR_BAD_EXE_FORMAT}}) {
    refusal = error;
    EXPECT_EQ(LoadHookLibrary("FakeMouse.dll", RefuseFlags), nullptr) << error;
  }
  EXPECT_TRUE(log_.Entries().empty());
}

// A folder and a file name that the ANSI code page cannot spell.
TEST_F(HookLoaderTest, FallbackLoadsFromAFolderWithAChineseName) {
  wchar_t temp[MAX_PATH];
  ::GetTempPathW(MAX_PATH, temp);
  const std::wstring folder =
      std::wstring(temp) + L"idlezarep-张三-" + std::to_wstring(::GetCurrentProcessId()) + L"\\";
  const std::wstring file = folder + L"鼠标钩子.dll";
  ASSERT_TRUE(::CreateDirectoryW(folder.c_str(), nullptr));
  ASSERT_TRUE(::CopyFileW((ExecutableFolderW() + L"FakeKeyboard.dll").c_str(), file.c_str(), FALSE));
  {
    const ui::ModuleHandle module(LoadFromFolder(folder, ui::Narrow(L"鼠标钩子.dll")));
    ASSERT_TRUE(module);
    EXPECT_EQ(ModulePath(module.get()), file);
    // A full path is loaded as given.
    const ui::ModuleHandle again(LoadFromFolder(ExecutableFolderW(), ui::Narrow(file)));
    EXPECT_EQ(again.get(), module.get());
  }
  EXPECT_EQ(log_.Calls(), (std::vector<Call>{Call::Loaded, Call::Unloaded}));
  ::DeleteFileW(file.c_str());
  ::RemoveDirectoryW(folder.c_str());
}

}  // namespace
