// The program asks Windows to restart it once it runs: through the seam for
// the looked-up kernel32 function, which Wine only stubs, the arguments are
// seen as the program passes them.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "Main.h"
#include "Registration.h"
#include "RestartRegistration.h"
#include "common/PublicFunc.h"
#include "ui/Application.h"
#include "ui/MessageBox.h"
#include "ui/Text.h"

namespace {

struct Call {
  std::wstring commandLine;
  bool null = false;
  DWORD flags = 0;
};
std::vector<Call> g_calls;
HRESULT g_answer = S_OK;

HRESULT WINAPI Recorder(PCWSTR commandLine, DWORD flags) {
  g_calls.push_back({commandLine ? commandLine : L"", commandLine == nullptr, flags});
  return g_answer;
}

class RestartRegistrationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    idlezarep::RegisterProgramClasses();
    ui::SetMessageBoxHook([](const std::string&, const std::string&, unsigned) { return IDOK; });
    g_calls.clear();
    g_answer = S_OK;
    std::ofstream(SettingsPath()) << "[ClockSet]\nWorkTimeRemind=60\n";
  }
  void TearDown() override {
    ui::Application::Instance().DestroyForms();
    idlezarep::SetRestartRegistrarHook(nullptr);
    ui::SetMessageBoxHook(nullptr);
    ::DeleteFileA(SettingsPath().c_str());
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {}
  }
  static std::string SettingsPath() { return idlezarep::ExecutableFolder() + "LastCondition.ini"; }
};

// Once per start, when everything runs; with arguments that read as a plain
// start, and no flag that would keep Windows from any of its restarts.
TEST_F(RestartRegistrationTest, TheProgramRegistersOnceWithAPlainStartsArguments) {
  idlezarep::SetRestartRegistrarHook([] { return &Recorder; });
  auto* form = ui::Application::Instance().CreateForm<idlezarep::TFmIdleZarep>();
  ASSERT_NE(form->tmrIdle, nullptr);
  ASSERT_EQ(g_calls.size(), 1u);
  EXPECT_FALSE(g_calls[0].null) << "a null command line would only remove one registered before";
  EXPECT_EQ(g_calls[0].commandLine, L"--restarted");
  EXPECT_EQ(g_calls[0].flags, 0u) << "RESTART_NO_CRASH 1, _NO_HANG 2, _NO_PATCH 4, _NO_REBOOT 8: none";
  EXPECT_LE(g_calls[0].commandLine.size(), 1024u) << "RESTART_MAX_CMD_LINE";
  const idlezarep::StartCommand restarted = idlezarep::ReadCommandLine({ui::Narrow(g_calls[0].commandLine)});
  EXPECT_EQ(restarted.kind, idlezarep::StartCommand::Run);
  form->tmrIdleTimer(*form);
  EXPECT_EQ(g_calls.size(), 1u) << "a tick registers nothing again";
}

// A Windows without the function, or one that refuses: the program runs on.
TEST_F(RestartRegistrationTest, AMissingOrRefusingFunctionChangesNothingElse) {
  idlezarep::SetRestartRegistrarHook([] { return static_cast<idlezarep::RestartRegistrar>(nullptr); });
  EXPECT_FALSE(idlezarep::RegisterForRestart());
  auto* form = ui::Application::Instance().CreateForm<idlezarep::TFmIdleZarep>();
  EXPECT_NE(form->tmrIdle, nullptr);
  EXPECT_EQ(form->WorkMinutes(), 60);

  idlezarep::SetRestartRegistrarHook([] { return &Recorder; });
  g_answer = E_FAIL;
  EXPECT_FALSE(idlezarep::RegisterForRestart());
  g_answer = S_OK;
  EXPECT_TRUE(idlezarep::RegisterForRestart());
}

// Wine's kernel32 has the export (a stub that answers S_OK): the real lookup finds it.
TEST_F(RestartRegistrationTest, TheRealLookupFindsKernel32sExport) {
  EXPECT_NE(::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "RegisterApplicationRestart"), nullptr);
  EXPECT_TRUE(idlezarep::RegisterForRestart());
}

}  // namespace
