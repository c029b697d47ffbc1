// The camera's question on its worker: the answer comes as a message to the
// asking thread, never while that thread waits, and a question that takes
// too long is answered Unknown.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <functional>
#include <vector>

#include "../Pump.h"
#include "CameraMonitor.h"
#include "CameraQuestion.h"
#include "ui/Handles.h"

namespace {

using idlezarep::CameraQuestion;
using idlezarep::DeviceUse;

using wintest::PumpUntil;

class CameraQuestionTest : public ::testing::Test {
 protected:
  void TearDown() override {
    ::SetEvent(release_.get());
    idlezarep::SetCameraAnswerHook(nullptr);
  }
  // The worker answers `answer` once the test sets release_.
  void HoldAnswer(DeviceUse answer) {
    idlezarep::SetCameraAnswerHook([this, answer] {
      ++asked_;
      ::WaitForSingleObject(release_.get(), 10000);
      return answer;
    });
  }
  ui::KernelHandle release_{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
  std::atomic<int> asked_{0};
};

TEST_F(CameraQuestionTest, WithoutAMonitorTheAnswerIsUnknownAtOnce) {
  ASSERT_FALSE(idlezarep::CameraMonitorAvailable()) << "this Wine has the camera monitor: the test needs a new look";
  CameraQuestion question;
  std::vector<DeviceUse> answers;
  question.Ask([&](DeviceUse use) { answers.push_back(use); });
  EXPECT_EQ(answers, std::vector<DeviceUse>{DeviceUse::Unknown});
  EXPECT_FALSE(question.Open());
}

TEST_F(CameraQuestionTest, TheAnswerComesAsAMessageAndQuestionsAskedMeanwhileShareIt) {
  HoldAnswer(DeviceUse::InUse);
  CameraQuestion question;
  std::vector<DeviceUse> first, second;
  question.Ask([&](DeviceUse use) { first.push_back(use); });
  question.Ask([&](DeviceUse use) { second.push_back(use); });
  EXPECT_TRUE(question.Open());
  ASSERT_TRUE(PumpUntil([&] { return asked_ == 1; }, 5000));
  ::SetEvent(release_.get());
  // Not before the thread looks at its messages: the answer is a message.
  ::Sleep(200);
  EXPECT_TRUE(first.empty());
  ASSERT_TRUE(PumpUntil([&] { return !first.empty(); }, 5000));
  EXPECT_EQ(first, std::vector<DeviceUse>{DeviceUse::InUse});
  EXPECT_EQ(second, std::vector<DeviceUse>{DeviceUse::InUse});
  EXPECT_EQ(asked_, 1) << "one worker for both";
  EXPECT_FALSE(question.Open());
}

TEST_F(CameraQuestionTest, NoAnswerInTimeIsUnknownAndTheLateAnswerIsDropped) {
  HoldAnswer(DeviceUse::InUse);
  CameraQuestion question;
  std::vector<DeviceUse> answers;
  const DWORD asked = ::GetTickCount();
  question.Ask([&](DeviceUse use) { answers.push_back(use); });
  ASSERT_TRUE(PumpUntil([&] { return !answers.empty(); }, CameraQuestion::kTimeOutMs + 5000));
  EXPECT_GE(::GetTickCount() - asked, CameraQuestion::kTimeOutMs - 100);
  EXPECT_EQ(answers, std::vector<DeviceUse>{DeviceUse::Unknown});

  // The next question gets its own worker; the first one's late "in use"
  // is not taken for its answer.
  idlezarep::SetCameraAnswerHook([] { return DeviceUse::Free; });
  question.Ask([&](DeviceUse use) { answers.push_back(use); });
  ::SetEvent(release_.get());
  ASSERT_TRUE(PumpUntil([&] { return answers.size() == 2; }, 5000));
  PumpUntil([] { return false; }, 300);
  EXPECT_EQ(answers, (std::vector<DeviceUse>{DeviceUse::Unknown, DeviceUse::Free}));
}

}  // namespace
