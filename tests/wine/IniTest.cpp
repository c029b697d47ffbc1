// ReadIniString against real files beside the test executable.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <string>

#include "common/PublicFunc.h"
#include "common/StrToInt.h"

namespace {

using idlezarep::ExecutableFolder;
using idlezarep::ReadIniString;

class IniFileTest : public ::testing::Test {
 protected:
  const std::string name_ = "IniTest.ini";
  std::string Path() const { return ExecutableFolder() + name_; }
  void Write(const std::string& bytes) { std::ofstream(Path(), std::ios::binary) << bytes; }
  void TearDown() override {
    ::DeleteFileA(Path().c_str());
    ::RemoveDirectoryA(Path().c_str());
  }
  std::int32_t Work(std::int32_t fallback = 60) {
    return idlezarep::StrToIntDef(ReadIniString("ClockSet", "WorkTimeRemind", name_), fallback);
  }
};

TEST_F(IniFileTest, ValuesAsTheSettingsFileHoldsThem) {
  const struct {
    const char* file;
    std::int32_t work;
  } cases[] = {
      {"[ClockSet]\r\nWorkTimeRemind=45\r\n", 45},
      {"[clockset]\r\nworktimeremind=45\r\n", 45},  // names match without regard to case
      {"[ClockSet]\nWorkTimeRemind= 45 \n", 45},      // blanks dropped
      {"[ClockSet]\nWorkTimeRemind=\t45\t\n", 45},
      {"[ClockSet]\nWorkTimeRemind=\"45\"\n", 45},     // matching quotes dropped
      {"[ClockSet]\nWorkTimeRemind='45'\n", 45},
      {"[ClockSet]\nWorkTimeRemind=\"45'\n", 60},      // mismatched quotes stay
      {"[ClockSet]\nWorkTimeRemind=45min\n", 60},
      {"[ClockSet]\nWorkTimeRemind=\n", 60},
      {"[ClockSet]\nWorkTimeRemind=$2D\n", 45},
      {"[ClockSet]\nWorkTimeRemind=0x2d\n", 45},
      {"[ClockSet]\nWorkTimeRemind=99999999999\n", 60},
      {"[ClockSet]\nWorkTimeRemind=-15\n", -15},
      {"[ClockSet]\nWorkTimeRemind=0\n", 0},
      {"[ClockSet]\nWorkTimeRemind=30\nWorkTimeRemind=20\n", 30},  // the first of duplicates wins
      {"[Other]\nWorkTimeRemind=45\n", 60},
      {"", 60},
      {"\x01\x02\xff\xfe[ClockSet\n=\n\x80\x81WorkTimeRemind\n", 60},
  };
  for (const auto& c : cases) {
    Write(c.file);
    EXPECT_EQ(Work(), c.work) << c.file;
  }
}

TEST_F(IniFileTest, LongValueIsCutTo2047Characters) {
  Write("[ClockSet]\nWorkTimeRemind=" + std::string(5000, '7') + "\n");
  EXPECT_EQ(ReadIniString("ClockSet", "WorkTimeRemind", name_).size(), 2047u);
  EXPECT_EQ(Work(), 60);
}

TEST_F(IniFileTest, MissingFileOrDirectoryGivesEmptyAndCreatesNothing) {
  EXPECT_EQ(ReadIniString("ClockSet", "WorkTimeRemind", name_), "");
  EXPECT_EQ(::GetFileAttributesA(Path().c_str()), INVALID_FILE_ATTRIBUTES);
  ASSERT_TRUE(::CreateDirectoryA(Path().c_str(), nullptr));
  EXPECT_EQ(ReadIniString("ClockSet", "WorkTimeRemind", name_), "");
}

TEST_F(IniFileTest, ReadingChangesNothingInTheFile) {
  const std::string bytes = "[ClockSet]\nWorkTimeRemind=45\n";
  Write(bytes);
  ReadIniString("ClockSet", "RestTimeRemind", name_);
  std::ifstream in(Path(), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
}

TEST_F(IniFileTest, LooksBesideTheExecutableNotInTheWorkingDirectory) {
  Write("[ClockSet]\nWorkTimeRemind=45\n");
  char tmp[MAX_PATH];
  ::GetTempPathA(MAX_PATH, tmp);
  char saved[MAX_PATH];
  ::GetCurrentDirectoryA(MAX_PATH, saved);
  ASSERT_TRUE(::SetCurrentDirectoryA(tmp));
  std::ofstream(std::string(tmp) + name_) << "[ClockSet]\nWorkTimeRemind=13\n";
  EXPECT_EQ(Work(), 45);
  ::DeleteFileA((std::string(tmp) + name_).c_str());
  ::SetCurrentDirectoryA(saved);
}

TEST(ExecutableFolder, EndsWithADelimiter) {
  const std::string folder = ExecutableFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '\\');
}

}  // namespace
