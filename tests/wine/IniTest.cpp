// ReadIniString against real files beside the test executable, beside a
// stand-in program in folders of awkward names, and the samples people copy.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/PublicFunc.h"
#include "common/StrToInt.h"
#include "texts/IniText.h"
#include "texts/TextRotation.h"
#include "ui/Handles.h"
#include "ui/Text.h"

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
      {"[ClockSet]\nWorkTimeRemind= 45 \n", 45},    // blanks dropped
      {"[ClockSet]\nWorkTimeRemind=\t45\t\n", 45},
      {"[ClockSet]\nWorkTimeRemind=\"45\"\n", 45},  // matching quotes dropped
      {"[ClockSet]\nWorkTimeRemind='45'\n", 45},
      {"[ClockSet]\nWorkTimeRemind=\"45'\n", 60},  // mismatched quotes stay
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
  EXPECT_EQ(idlezarep::ExecutableFolderW().back(), L'\\');
}

// A folder tree under the test's own folder, removed again with all it holds.
class ScratchTree {
 public:
  explicit ScratchTree(const std::wstring& name) : root_(idlezarep::ExecutableFolderW() + name) {
    Remove(root_);
    EXPECT_TRUE(::CreateDirectoryW(root_.c_str(), nullptr));
  }
  ~ScratchTree() { Remove(root_); }
  ScratchTree(const ScratchTree&) = delete;
  ScratchTree& operator=(const ScratchTree&) = delete;

  // Creates the folders of `relative` one by one; its full path, with its closing delimiter.
  std::wstring MakeFolders(const std::wstring& relative) {
    std::wstring path = root_;
    std::wstringstream parts(relative);
    for (std::wstring part; std::getline(parts, part, L'\\');) {
      path += L"\\" + part;
      EXPECT_TRUE(::CreateDirectoryW(path.c_str(), nullptr)) << ::GetLastError();
    }
    return path + L"\\";
  }

 private:
  static void Remove(const std::wstring& folder) {
    WIN32_FIND_DATAW found;
    const HANDLE search = ::FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
      const std::wstring name = found.cFileName;
      if (name == L"." || name == L"..") continue;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) Remove(folder + L"\\" + name);
      else ::DeleteFileW((folder + L"\\" + name).c_str());
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    ::RemoveDirectoryW(folder.c_str());
  }

  std::wstring root_;
};

bool WriteFileBytes(const std::wstring& path, const std::string& bytes) {
  const HANDLE opened =
      ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (opened == INVALID_HANDLE_VALUE) return false;
  const ui::KernelHandle file(opened);
  DWORD written = 0;
  return ::WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

// Runs `exe` and gives its exit code, or -1 when it could not run or did not end.
long RunAndWait(const std::wstring& exe) {
  std::wstring commandLine = L"\"" + exe + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!::CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
    return -1;
  const ui::KernelHandle processHandle(process.hProcess), threadHandle(process.hThread);
  if (::WaitForSingleObject(process.hProcess, 30000) != WAIT_OBJECT_0) {
    ::TerminateProcess(process.hProcess, 1);
    return -1;
  }
  DWORD code = 0;
  ::GetExitCodeProcess(process.hProcess, &code);
  return static_cast<long>(code);
}

// The program finds its settings whatever its folder is called: a stand-in
// program, copied there beside a LastCondition.ini that says 45, reports the
// 45 it read (60 would mean it saw no file).
TEST(SettingsBesideTheProgram, FoundInAFolderOfAnyName) {
  ScratchTree tree(L"IniFolders");
  const std::wstring reader = idlezarep::ExecutableFolderW() + L"wine_ini_reader.exe";
  const std::wstring folders[] = {
      L"张三",                         // outside the system's code page here (1252)
      L"Zhang San 张三 (copy)\\李四",  // mixed, with blanks and brackets, nested
  };
  for (const auto& relative : folders) {
    const std::wstring folder = tree.MakeFolders(relative);
    ASSERT_TRUE(::CopyFileW(reader.c_str(), (folder + L"IniReader.exe").c_str(), FALSE)) << ::GetLastError();
    ASSERT_TRUE(WriteFileBytes(folder + L"LastCondition.ini", "[ClockSet]\r\nWorkTimeRemind=45\r\n"));
    // Started by its plain full path, as Explorer starts a program.
    EXPECT_EQ(RunAndWait(folder + L"IniReader.exe"), 45) << ui::Narrow(relative);
  }
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// README.txt's example: the first run of lines indented by two blanks after
// the line `heading`, without the indent.
std::string IndentedExample(const std::string& text, const std::string& heading) {
  std::string example;
  bool underHeading = false;
  for (const auto& line : Lines(text)) {
    const bool indented = line.starts_with("  ");
    if (underHeading && indented) example += line.substr(2) + "\r\n";
    if (!example.empty() && !indented) break;
    if (line == heading) underHeading = true;
  }
  return example;
}

// The manual's example: the lines of its first ```ini block.
std::string FencedExample(const std::string& text) {
  std::string example;
  bool inside = false;
  for (const auto& line : Lines(text)) {
    if (inside && line == "```") break;
    if (inside) example += line + "\r\n";
    if (line == "```ini") inside = true;
  }
  return example;
}

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// What people copy: the shipped sample file and the examples in the ZIP's
// readme and the manual.
// Each gives exactly the defaults (no explanation read as part of a value),
// and begins with a comment line, which a byte-order mark may spoil harmlessly.
TEST(SettingsSamples, ReadAsTheDefaultsAndBeginWithAComment) {
  const std::string samples = ExecutableFolder() + "samples\\";
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"LastCondition.ini", FileText(samples + "LastCondition.ini")},
      {"README.txt", IndentedExample(FileText(samples + "README.txt"), "Settings")},
      {"manual.md", FencedExample(FileText(samples + "manual.md"))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t first = c.text.find_first_not_of(" \r\n");
    ASSERT_NE(first, std::string::npos) << "no settings example";
    EXPECT_EQ(c.text[first], ';');
    std::ofstream(samples + "copied.ini", std::ios::binary) << c.text;
    EXPECT_EQ(ReadIniString("ClockSet", "WorkTimeRemind", "samples\\copied.ini"), "60");
    EXPECT_EQ(ReadIniString("ClockSet", "RestTimeRemind", "samples\\copied.ini"), "5");
    EXPECT_EQ(ReadIniString("Calls", "Ignore", "samples\\copied.ini"), "") << "a copied sample leaves out no program";
    EXPECT_EQ(ReadIniString("Popup", "Monitor", "samples\\copied.ini"), "Primary");
    EXPECT_EQ(ReadIniString("Quiet", "DoNotDisturb", "samples\\copied.ini"), "1");
    EXPECT_EQ(ReadIniString("ClockSet", "RepeatRemind", "samples\\copied.ini"), "0");
    // Shown, empty: every day, the whole day, no program that holds one.
    for (const char* key : {"Days=", "Times=", "Programs="})
      EXPECT_NE(c.text.find(std::string("\n") + key), std::string::npos) << key;
    EXPECT_EQ(ReadIniString("Hours", "Days", "samples\\copied.ini"), "");
    EXPECT_EQ(ReadIniString("Hours", "Times", "samples\\copied.ini"), "");
    EXPECT_EQ(ReadIniString("Quiet", "Programs", "samples\\copied.ini"), "");
    // The person's words, as the program's own reader takes them: none.
    EXPECT_EQ(idlezarep::IniValue(c.text, "Popup", "Title"), "") << "the key shown, empty";
    const auto texts = idlezarep::IniSectionValues(c.text, "Texts");
    EXPECT_TRUE(texts.has_value()) << "the section shown";
    for (const std::string& text : texts.value_or(std::vector<std::string>{}))
      EXPECT_TRUE(idlezarep::IsBlankText(text)) << text;
  }
  ::DeleteFileA((samples + "copied.ini").c_str());
}

}  // namespace
