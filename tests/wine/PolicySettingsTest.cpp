// The settings reader against real policy keys in the registry and a real
// settings file beside the test executable: each kind of value as the
// registry holds it, and the order machine, user, file, default.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

#include "PolicyKeys.h"
#include "common/PolicyValues.h"
#include "common/PublicFunc.h"
#include "ui/Handles.h"

namespace {

using idlezarep::PolicyScope;
using idlezarep::ReadPolicyValue;
using idlezarep::SettingSource;
namespace policy = testing_policy;

class PolicySettingsTest : public ::testing::Test {
 protected:
  void TearDown() override { ::DeleteFileW(idlezarep::SettingsFilePath().c_str()); }
  static void WriteFile(const std::string& text) {
    std::ofstream(idlezarep::ExecutableFolder() + "LastCondition.ini") << text;
  }
  policy::Scope keys_;
};

TEST_F(PolicySettingsTest, ReadsEachKindOfValueAsTheRegistryHoldsIt) {
  const int keysBefore = ui::LiveHandles(ui::HandleKind::Registry);
  for (const bool machine : {true, false}) {
    const PolicyScope scope = machine ? PolicyScope::Machine : PolicyScope::User;
    SCOPED_TRACE(machine ? "HKLM" : "HKCU");
    EXPECT_FALSE(ReadPolicyValue(scope, "WorkTimeRemind").present) << "no key";
    EXPECT_EQ(idlezarep::PolicyKeyState(scope), "no such key");

    ASSERT_TRUE(policy::WriteDword(machine, L"WorkTimeRemind", 4294967295u));
    ASSERT_TRUE(policy::WriteText(machine, L"CallsIgnore", L"张三.exe; b.exe"));
    const std::uint64_t quad = 30;
    ASSERT_TRUE(policy::Write(machine, L"RestTimeRemind", REG_QWORD, &quad, sizeof quad));
    const std::uint16_t half = 1;
    ASSERT_TRUE(policy::Write(machine, L"DoNotDisturb", REG_DWORD, &half, sizeof half));
    // A text written without its closing NUL, as a careless tool may.
    const wchar_t active[] = {L'A', L'c', L't', L'i', L'v', L'e'};
    ASSERT_TRUE(policy::Write(machine, L"PopupMonitor", REG_SZ, active, sizeof active));
    EXPECT_EQ(idlezarep::PolicyKeyState(scope), "present");

    const auto work = ReadPolicyValue(scope, "WorkTimeRemind");
    EXPECT_TRUE(work.present && work.type == REG_DWORD && work.numberReadable);
    EXPECT_EQ(work.number, 4294967295u);
    const auto ignore = ReadPolicyValue(scope, "CallsIgnore");
    EXPECT_EQ(ignore.type, static_cast<std::uint32_t>(REG_SZ));
    EXPECT_EQ(ignore.text, "张三.exe; b.exe");
    const auto rest = ReadPolicyValue(scope, "RestTimeRemind");
    EXPECT_TRUE(rest.present);
    EXPECT_EQ(rest.type, static_cast<std::uint32_t>(REG_QWORD));
    const auto quiet = ReadPolicyValue(scope, "DoNotDisturb");
    EXPECT_TRUE(quiet.present);
    EXPECT_FALSE(quiet.numberReadable) << "two bytes are no DWORD";
    EXPECT_EQ(ReadPolicyValue(scope, "PopupMonitor").text, "Active");
    EXPECT_FALSE(ReadPolicyValue(scope, "Missing").present);
    policy::Remove(machine);
  }
  EXPECT_EQ(ui::LiveHandles(ui::HandleKind::Registry), keysBefore) << "every key closed";
}

// The machine's policy, then the user's, then the file, then the default;
// each value that is of the wrong type or out of range is passed over.
TEST_F(PolicySettingsTest, TheFirstSourceWithAUsableValueDecides) {
  WriteFile("[ClockSet]\nWorkTimeRemind=45\nRestTimeRemind=abc\n[Calls]\nIgnore=file.exe\n[Popup]\nMonitor=Active\n");
  auto work = idlezarep::ReadSettingDecision(idlezarep::kWorkTimeRemind);
  EXPECT_EQ(work.value, 45);
  EXPECT_EQ(work.source, SettingSource::File);

  ASSERT_TRUE(policy::WriteDword(false, L"WorkTimeRemind", 40));
  work = idlezarep::ReadSettingDecision(idlezarep::kWorkTimeRemind);
  EXPECT_EQ(work.value, 40);
  EXPECT_EQ(work.source, SettingSource::UserPolicy);
  EXPECT_EQ(work.raw, "HKCU\\Software\\Policies\\IdleZarep\\WorkTimeRemind REG_DWORD 40");

  ASSERT_TRUE(policy::WriteDword(true, L"WorkTimeRemind", 30));
  EXPECT_EQ(idlezarep::ReadSetting(idlezarep::kWorkTimeRemind), 30);
  EXPECT_EQ(idlezarep::ReadSettingDecision(idlezarep::kWorkTimeRemind).source, SettingSource::MachinePolicy);

  // Text where a number belongs, on the machine: the user's decides.
  ASSERT_TRUE(policy::WriteText(true, L"WorkTimeRemind", L"20"));
  work = idlezarep::ReadSettingDecision(idlezarep::kWorkTimeRemind);
  EXPECT_EQ(work.value, 40);
  ASSERT_EQ(work.passedOver.size(), 1u);
  EXPECT_EQ(work.passedOver[0], "policy for the machine ignored: REG_SZ \"20\" is not a REG_DWORD");

  // Out of range for the user too: the file decides again.
  ASSERT_TRUE(policy::WriteDword(false, L"WorkTimeRemind", 2147483648u));
  EXPECT_EQ(idlezarep::ReadSetting(idlezarep::kWorkTimeRemind), 45);

  // Not a number in the file, none by policy: the default.
  EXPECT_EQ(idlezarep::ReadSetting(idlezarep::kRestTimeRemind), 5);
  ASSERT_TRUE(policy::WriteDword(true, L"RestTimeRemind", 0));
  EXPECT_EQ(idlezarep::ReadSetting(idlezarep::kRestTimeRemind), 0);

  EXPECT_EQ(idlezarep::ReadSetting(idlezarep::kCallsIgnore), "file.exe");
  ASSERT_TRUE(policy::WriteText(false, L"CallsIgnore", L""));
  EXPECT_EQ(idlezarep::ReadSetting(idlezarep::kCallsIgnore), "") << "an empty list by policy leaves out nothing";
  ASSERT_TRUE(policy::WriteText(true, L"CallsIgnore", L"%SystemRoot%\\x.exe", REG_EXPAND_SZ));
  EXPECT_EQ(idlezarep::ReadSettingDecision(idlezarep::kCallsIgnore).source, SettingSource::UserPolicy);

  EXPECT_EQ(idlezarep::ReadSetting(idlezarep::kPopupMonitor), "Active");
  ASSERT_TRUE(policy::WriteText(true, L"PopupMonitor", L"primary"));
  EXPECT_EQ(idlezarep::ReadSetting(idlezarep::kPopupMonitor), "primary");

  EXPECT_EQ(idlezarep::ReadSetting(idlezarep::kPopupLanguage), "");
  ASSERT_TRUE(policy::WriteText(false, L"PopupLanguage", L"ar"));
  EXPECT_EQ(idlezarep::ReadSetting(idlezarep::kPopupLanguage), "ar");

  EXPECT_EQ(idlezarep::ReadSetting(idlezarep::kQuietDoNotDisturb), 1);
  ASSERT_TRUE(policy::WriteDword(false, L"DoNotDisturb", 0));
  EXPECT_EQ(idlezarep::ReadSetting(idlezarep::kQuietDoNotDisturb), 0);

  // The keys gone: the file and the defaults, as without policies.
  policy::Remove(true);
  policy::Remove(false);
  EXPECT_EQ(idlezarep::ReadSetting(idlezarep::kWorkTimeRemind), 45);
  EXPECT_EQ(idlezarep::ReadSetting(idlezarep::kRestTimeRemind), 5);
  EXPECT_EQ(idlezarep::ReadSetting(idlezarep::kCallsIgnore), "file.exe");
  EXPECT_EQ(idlezarep::ReadSetting(idlezarep::kQuietDoNotDisturb), 1);
}

TEST_F(PolicySettingsTest, TheFileStampTellsEachChange) {
  const std::wstring path = idlezarep::SettingsFilePath();
  EXPECT_FALSE(idlezarep::ReadFileStamp(path).exists);
  std::ofstream(idlezarep::ExecutableFolder() + "LastCondition.ini", std::ios::binary)
      << "[ClockSet]\nWorkTimeRemind=45\n";
  const idlezarep::FileStamp first = idlezarep::ReadFileStamp(path);
  EXPECT_TRUE(first.exists);
  EXPECT_EQ(first.size, 29u);
  EXPECT_EQ(idlezarep::ReadFileStamp(path), first) << "unchanged";

  // The same size, written later: the time tells.
  const HANDLE file = ::CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  FILETIME later{};
  const std::uint64_t time = first.lastWrite + 10000000;  // a second later
  later.dwLowDateTime = static_cast<DWORD>(time);
  later.dwHighDateTime = static_cast<DWORD>(time >> 32);
  EXPECT_TRUE(::SetFileTime(file, nullptr, nullptr, &later));
  ::CloseHandle(file);
  const idlezarep::FileStamp second = idlezarep::ReadFileStamp(path);
  EXPECT_EQ(second.lastWrite, time);
  EXPECT_EQ(second.size, first.size);

  ASSERT_TRUE(::DeleteFileW(path.c_str()));
  ASSERT_TRUE(::CreateDirectoryW(path.c_str(), nullptr));
  EXPECT_FALSE(idlezarep::ReadFileStamp(path).exists) << "a folder of that name is no settings file";
  EXPECT_TRUE(::RemoveDirectoryW(path.c_str()));
}

}  // namespace
