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

TEST_F(CameraQuestionTest, TheAnswerComesAsAMessageAndAQuestionWhileTheWorkerIsOutIsUnknownAtOnce) {
  HoldAnswer(DeviceUse::InUse);
  CameraQuestion question;
  std::vector<DeviceUse> first, second;
  question.Ask([&](DeviceUse use) { first.push_back(use); });
  EXPECT_TRUE(question.Open());
  ASSERT_TRUE(PumpUntil([&] { return asked_ == 1; }, 5000));
  EXPECT_TRUE(question.WorkerOut());
  // One worker at a time: the second question starts none and is not
  // given the first one's answer.
  question.Ask([&](DeviceUse use) { second.push_back(use); });
  EXPECT_EQ(second, std::vector<DeviceUse>{DeviceUse::Unknown});
  EXPECT_TRUE(question.Open()) << "the first question still waits for its worker";
  ::SetEvent(release_.get());
  // Not before the thread looks at its messages: the answer is a message.
  ::Sleep(200);
  EXPECT_TRUE(first.empty());
  ASSERT_TRUE(PumpUntil([&] { return !first.empty(); }, 5000));
  EXPECT_EQ(first, std::vector<DeviceUse>{DeviceUse::InUse});
  EXPECT_EQ(second, std::vector<DeviceUse>{DeviceUse::Unknown});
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

  // The timed-out worker is still out: the next question takes "unknown"
  // at once and starts no other.
  question.Ask([&](DeviceUse use) { answers.push_back(use); });
  EXPECT_EQ(answers, (std::vector<DeviceUse>{DeviceUse::Unknown, DeviceUse::Unknown}));
  EXPECT_EQ(asked_, 1);

  // Once it has ended, the next question gets its own worker; the first
  // one's late "in use" is not taken for its answer.
  ::SetEvent(release_.get());
  ASSERT_TRUE(PumpUntil([&] { return !question.WorkerOut(); }, 5000));
  idlezarep::SetCameraAnswerHook([] { return DeviceUse::Free; });
  question.Ask([&](DeviceUse use) { answers.push_back(use); });
  ASSERT_TRUE(PumpUntil([&] { return answers.size() == 3; }, 5000));
  PumpUntil([] { return false; }, 300);
  EXPECT_EQ(answers, (std::vector<DeviceUse>{DeviceUse::Unknown, DeviceUse::Unknown, DeviceUse::Free}));
}

// An earlier question's worker has ended and its answer is on the way, not
// yet handled: a new question gets a worker of its own, never that answer.
TEST_F(CameraQuestionTest, AnAnswerOnItsWayIsNotGivenToALaterQuestion) {
  idlezarep::SetCameraAnswerHook([this] {
    ++asked_;
    return DeviceUse::InUse;
  });
  CameraQuestion question;
  std::vector<DeviceUse> first, second;
  question.Ask([&](DeviceUse use) { first.push_back(use); });
  // The worker ends without this thread looking at its messages.
  for (int i = 0; i < 500 && question.WorkerOut(); ++i) ::Sleep(10);
  ASSERT_FALSE(question.WorkerOut());
  idlezarep::SetCameraAnswerHook([this] {
    ++asked_;
    return DeviceUse::Free;
  });
  question.Ask([&](DeviceUse use) { second.push_back(use); });
  EXPECT_EQ(first, std::vector<DeviceUse>{DeviceUse::Unknown}) << "the earlier question ends";
  ASSERT_TRUE(PumpUntil([&] { return !second.empty(); }, 5000));
  PumpUntil([] { return false; }, 300);
  EXPECT_EQ(second, std::vector<DeviceUse>{DeviceUse::Free});
  EXPECT_EQ(first, std::vector<DeviceUse>{DeviceUse::Unknown});
  EXPECT_EQ(asked_, 2);
}

}  // namespace
