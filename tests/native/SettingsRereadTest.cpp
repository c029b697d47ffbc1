// The settings read again at a tick after the settings file changed, from a
// file kept in memory: its text, last-write time and size at each tick.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/Settings.h"
#include "common/SettingsReread.h"

namespace {

using idlezarep::FileStamp;
using idlezarep::SettingsReread;

// The settings file as a program sees it from outside and inside.
struct File {
  std::optional<std::string> text;  // none: the file is missing
  std::uint64_t lastWrite = 0;
  FileStamp Stamp() const {
    if (!text) return {};
    return {.exists = true, .lastWrite = lastWrite, .size = text->size()};
  }
};

// What the main form does with it: reads at start, and at a tick where the
// file is not as it was at the last read. Counts the reads.
struct Program {
  explicit Program(const File& file) : file_(file) { Read(file_.Stamp()); }
  void Tick() {
    const FileStamp now = file_.Stamp();
    if (reread.Due(now)) Read(now);
  }
  void Read(const FileStamp& stamp) {
    reread.Read(stamp);
    ++reads;
    const std::string text = file_.text ? *file_.text : "";
    const auto at = text.find("WorkTimeRemind=");
    const std::string value = at == std::string::npos ? "" : text.substr(at + 15, text.find('\n', at) - at - 15);
    idlezarep::SettingSources sources;
    sources.fileText = value;
    work = DecideSetting(idlezarep::kWorkTimeRemind, sources).value;
  }
  const File& file_;
  SettingsReread reread;
  int reads = 0;
  std::int32_t work = 0;
};

TEST(SettingsReread, ReadsAgainOnlyWhenTheFileChanged) {
  File file{"WorkTimeRemind=45\n", 1000};
  Program program(file);
  ASSERT_EQ(program.reads, 1);
  ASSERT_EQ(program.work, 45);

  struct Step {
    const char* what = "";
    std::optional<std::string> text;
    std::uint64_t lastWrite = 0;
    int reads = 0;  // in all, after this step's tick
    std::int32_t work = 0;
  };
  const Step steps[] = {
      {"unchanged", "WorkTimeRemind=45\n", 1000, 1, 45},
      {"still unchanged", "WorkTimeRemind=45\n", 1000, 1, 45},
      {"saved with a new value", "WorkTimeRemind=30\n", 2000, 2, 30},
      {"unchanged after that", "WorkTimeRemind=30\n", 2000, 2, 30},
      {"saved again as it was: read again, same value", "WorkTimeRemind=30\n", 3000, 3, 30},
      // A clock set back, or a copy of an older file: any other time counts.
      {"written with an older time", "WorkTimeRemind=20\n", 500, 4, 20},
      {"the same time, another size", "WorkTimeRemind=200\n", 500, 5, 200},
      {"removed: the default", std::nullopt, 0, 6, 60},
      {"still missing", std::nullopt, 0, 6, 60},
      {"back again", "WorkTimeRemind=15\n", 4000, 7, 15},
      {"emptied", "", 5000, 8, 60},
  };
  for (const Step& step : steps) {
    file = {step.text, step.lastWrite};
    program.Tick();
    EXPECT_EQ(program.reads, step.reads) << step.what;
    EXPECT_EQ(program.work, step.work) << step.what;
  }
}

TEST(SettingsReread, AnAppliedPolicyReadsAgainAtTheNextTickOnly) {
  File file{"WorkTimeRemind=45\n", 1000};
  Program program(file);
  program.reread.PolicyChanged();
  program.reread.PolicyChanged();  // twice before a tick: one read
  program.Tick();
  EXPECT_EQ(program.reads, 2);
  program.Tick();
  EXPECT_EQ(program.reads, 2);
}

TEST(SettingsReread, AReadThatFailedIsMadeAgainAtTheNextTick) {
  File file{"WorkTimeRemind=45\n", 1000};
  Program program(file);
  program.reread.ReadAgain();
  program.Tick();
  EXPECT_EQ(program.reads, 2);
  program.Tick();
  EXPECT_EQ(program.reads, 2) << "once read, the file unchanged is not read again";
}

TEST(SettingsReread, AMissingFileAtStartIsNoChange) {
  File file{std::nullopt, 0};
  Program program(file);
  program.Tick();
  EXPECT_EQ(program.reads, 1);
  EXPECT_EQ(program.work, 60);
  file = {"WorkTimeRemind=10\n", 7};
  program.Tick();
  EXPECT_EQ(program.reads, 2);
  EXPECT_EQ(program.work, 10);
}

}  // namespace
