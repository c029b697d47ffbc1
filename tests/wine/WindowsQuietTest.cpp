// Windows' own Do not disturb and Focus: each source read through stand-ins
// for the functions it looks up (neither exists under Wine), the real
// lookups as Wine answers them, and the reason they make in the presence
// checks and at the main form's tick.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "CallInProgress.h"
#include "DoNotDisturb.h"
#include "FocusSession.h"
#include "Main.h"
#include "QuietHours.h"
#include "Registration.h"
#include "SystemClocks.h"
#include "WindowsQuiet.h"
#include "common/PublicFunc.h"
#include "hooks/IdleConst.h"
#include "popup/FmRemindPop.h"
#include "ui/Application.h"
#include "ui/MessageBox.h"

namespace {

using idlezarep::BusyReason;
using idlezarep::QuietAnswer;

// ---- The shell's quiet-hours state, through a stand-in for NtQueryWnfStateData.

struct WnfAnswer {
  LONG status = 0;
  ULONG size = 0;  // what the function sets BufferSize to
  unsigned char data[8] = {};
};
WnfAnswer wnfAnswer;
struct WnfCall {
  std::uint64_t name = 0;
  const void* typeId = nullptr;
  const void* scope = nullptr;
  ULONG room = 0;
} wnfCall;

LONG NTAPI StandInWnf(const std::uint64_t* name, const void* typeId, const void* scope, ULONG* stamp, void* buffer,
                      ULONG* size) {
  wnfCall = {*name, typeId, scope, *size};
  *stamp = 7;
  std::memcpy(buffer, wnfAnswer.data, std::min<ULONG>(*size, sizeof wnfAnswer.data));
  *size = wnfAnswer.size;
  return wnfAnswer.status;
}

WnfAnswer Profile(DWORD value, ULONG size = 4, LONG status = 0) {
  WnfAnswer answer{status, size, {}};
  std::memcpy(answer.data, &value, sizeof value);
  return answer;
}

TEST(QuietHours, EachAnswerOfTheShellsState) {
  const struct {
    const char* what = nullptr;
    WnfAnswer answer;
    QuietAnswer quiet = QuietAnswer::Unknown;
    std::uint32_t profile = 0;
  } cases[] = {
      {"off", Profile(0), QuietAnswer::NotQuiet, 0},
      {"priority only", Profile(1), QuietAnswer::Quiet, 1},
      {"alarms only", Profile(2), QuietAnswer::Quiet, 2},
      {"a later profile", Profile(3), QuietAnswer::Unknown, 3},
      {"eight bytes", Profile(1, 8), QuietAnswer::Unknown, 0},
      {"two bytes", Profile(1, 2), QuietAnswer::Unknown, 0},
      {"no data yet", Profile(0, 0), QuietAnswer::Unknown, 0},
      {"more than the room given", Profile(1, 64, static_cast<LONG>(0xC0000023)), QuietAnswer::Unknown, 0},
      {"an unknown state name", Profile(1, 4, static_cast<LONG>(0xC0000034)), QuietAnswer::Unknown, 1},
  };
  for (const auto& c : cases) {
    wnfAnswer = c.answer;
    wnfCall = {};
    const idlezarep::QuietHoursReading reading = idlezarep::ReadQuietHours(StandInWnf);
    EXPECT_TRUE(reading.available) << c.what;
    EXPECT_EQ(reading.answer, c.quiet) << c.what;
    EXPECT_EQ(reading.status, c.answer.status) << c.what;
    EXPECT_EQ(reading.size, c.answer.size) << c.what;
    EXPECT_EQ(reading.profile, c.profile) << c.what;
    // The shell's state by its name, with no type and the default scope,
    // and room for more than the 4 bytes expected.
    EXPECT_EQ(wnfCall.name, 0x0D83063EA3BF1C75ull) << c.what;
    EXPECT_EQ(wnfCall.typeId, nullptr) << c.what;
    EXPECT_EQ(wnfCall.scope, nullptr) << c.what;
    EXPECT_GT(wnfCall.room, 4u) << c.what;
  }
  const idlezarep::QuietHoursReading missing = idlezarep::ReadQuietHours(nullptr);
  EXPECT_FALSE(missing.available);
  EXPECT_EQ(missing.answer, QuietAnswer::Unknown);
}

TEST(QuietHours, WineHasNoSuchFunction) {
  const idlezarep::QuietHoursReading reading = idlezarep::ReadQuietHours();
  EXPECT_FALSE(reading.available) << "Wine's ntdll now has NtQueryWnfStateData: the tests of the check need a look";
  EXPECT_EQ(reading.answer, QuietAnswer::Unknown);
}

// ---- Focus sessions, through a stand-in for combase and a stand-in manager.

// A reference-counted object that the test keeps: the count after the
// reading tells whether every reference handed out was given back.
template <typename Interface>
// NOLINTNEXTLINE(cppcoreguidelines-virtual-class-destructor): a COM object, freed by the test
class Counted : public Interface {
 public:
  explicit Counted(const IID& id) : id_(id) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (::IsEqualIID(iid, id_) || ::IsEqualIID(iid, __uuidof(IUnknown)) || ::IsEqualIID(iid, __uuidof(IInspectable))) {
      *object = static_cast<Interface*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override { return --references_; }  // the test owns it
  HRESULT STDMETHODCALLTYPE GetIids(ULONG*, IID**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetRuntimeClassName(HSTRING*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTrustLevel(TrustLevel*) override { return E_NOTIMPL; }
  ULONG References() const { return references_; }

 private:
  IID id_;
  std::atomic<ULONG> references_{1};
};

class StandInManager final : public Counted<idlezarep::focus::IFocusSessionManager> {
 public:
  StandInManager() : Counted(idlezarep::focus::kManagerId) {}
  HRESULT STDMETHODCALLTYPE get_IsFocusActive(boolean* value) override {
    *value = active;
    return result;
  }
  boolean active = 0;
  HRESULT result = S_OK;
};

class StandInStatics final : public Counted<idlezarep::focus::IFocusSessionManagerStatics> {
 public:
  StandInStatics() : Counted(idlezarep::focus::kStaticsId) {}
  HRESULT STDMETHODCALLTYPE GetDefault(idlezarep::focus::IFocusSessionManager** result) override {
    ++defaults;
    *result = handOut ? &manager : nullptr;
    if (*result) manager.AddRef();
    return defaultResult;
  }
  HRESULT STDMETHODCALLTYPE get_IsSupported(boolean* value) override {
    *value = supported;
    return supportedResult;
  }
  StandInManager manager;
  boolean supported = 1;
  HRESULT supportedResult = S_OK, defaultResult = S_OK;
  bool handOut = true;
  int defaults = 0;
};

struct Combase {
  StandInStatics* statics = nullptr;
  HRESULT stringResult = S_OK, factoryResult = S_OK;
  bool handOut = true;
  std::wstring className;
  bool staticsAsked = false, nameMatched = false;
} combase;
// The string a stand-in reference stands for.
HSTRING_HEADER* madeHeader = nullptr;

HRESULT WINAPI StandInReference(PCWSTR text, UINT32 length, HSTRING_HEADER* header, HSTRING* string) {
  combase.className.assign(text, length);
  madeHeader = header;
  *string = reinterpret_cast<HSTRING>(header);
  return combase.stringResult;
}
HRESULT WINAPI StandInFactory(HSTRING className, REFIID iid, void** factory) {
  combase.nameMatched = reinterpret_cast<HSTRING_HEADER*>(className) == madeHeader;
  combase.staticsAsked = ::IsEqualIID(iid, idlezarep::focus::kStaticsId);
  *factory = nullptr;
  if (SUCCEEDED(combase.factoryResult) && combase.handOut) {
    combase.statics->AddRef();
    *factory = static_cast<idlezarep::focus::IFocusSessionManagerStatics*>(combase.statics);
  }
  return combase.factoryResult;
}
constexpr idlezarep::WindowsRuntimeEntries kStandInCombase{StandInReference, StandInFactory};

TEST(FocusSession, EachAnswerAndEachFailure) {
  constexpr HRESULT kClassNotRegistered = static_cast<HRESULT>(0x80040154);
  const struct {
    const char* what = nullptr;
    HRESULT stringResult = S_OK, factoryResult = S_OK;
    bool factoryHandsOut = true;
    HRESULT supportedResult = S_OK;
    boolean supported = 1;
    HRESULT defaultResult = S_OK;
    bool defaultHandsOut = true;
    HRESULT activeResult = S_OK;
    boolean active = 0;
    // What the reading says.
    bool available = false;
    const char* failed = nullptr;
    HRESULT result = S_OK;
    QuietAnswer answer = QuietAnswer::Unknown;
  } cases[] = {
      {.what = "a Focus session runs", .active = 1, .available = true, .answer = QuietAnswer::Quiet},
      {.what = "none runs", .active = 0, .available = true, .answer = QuietAnswer::NotQuiet},
      {.what = "a Windows without the class",
       .factoryResult = kClassNotRegistered,
       .failed = "RoGetActivationFactory",
       .result = kClassNotRegistered},
      {.what = "a factory that succeeds with nothing",
       .factoryHandsOut = false,
       .failed = "RoGetActivationFactory",
       .result = E_POINTER},
      {.what = "no string",
       .stringResult = E_OUTOFMEMORY,
       .failed = "WindowsCreateStringReference",
       .result = E_OUTOFMEMORY},
      {.what = "not supported on this device", .supported = 0, .active = 1, .available = true},
      {.what = "IsSupported fails",
       .supportedResult = E_ACCESSDENIED,
       .available = true,
       .failed = "IsSupported",
       .result = E_ACCESSDENIED},
      {.what = "GetDefault fails",
       .defaultResult = E_FAIL,
       .available = true,
       .failed = "GetDefault",
       .result = E_FAIL},
      {.what = "GetDefault succeeds with nothing",
       .defaultHandsOut = false,
       .available = true,
       .failed = "GetDefault",
       .result = E_POINTER},
      {.what = "IsFocusActive fails",
       .activeResult = RPC_E_DISCONNECTED,
       .active = 1,
       .available = true,
       .failed = "IsFocusActive",
       .result = RPC_E_DISCONNECTED},
  };
  for (const auto& c : cases) {
    StandInStatics statics;
    statics.supportedResult = c.supportedResult;
    statics.supported = c.supported;
    statics.defaultResult = c.defaultResult;
    statics.handOut = c.defaultHandsOut;
    statics.manager.result = c.activeResult;
    statics.manager.active = c.active;
    combase = {};
    combase.statics = &statics;
    combase.stringResult = c.stringResult;
    combase.factoryResult = c.factoryResult;
    combase.handOut = c.factoryHandsOut;
    const idlezarep::FocusSessionReading reading = idlezarep::ReadFocusSession(kStandInCombase);
    EXPECT_EQ(reading.available, c.available) << c.what;
    EXPECT_EQ(reading.answer, c.answer) << c.what;
    EXPECT_STREQ(reading.failed, c.failed) << c.what;
    EXPECT_EQ(reading.result, c.result) << c.what;
    EXPECT_EQ(statics.References(), 1u) << c.what << ": the factory kept";
    EXPECT_EQ(statics.manager.References(), 1u) << c.what << ": the manager kept";
    EXPECT_EQ(combase.className, L"Windows.UI.Shell.FocusSessionManager") << c.what;
    if (SUCCEEDED(c.stringResult)) {
      EXPECT_TRUE(combase.staticsAsked) << c.what << ": the factory for another interface";
      EXPECT_TRUE(combase.nameMatched) << c.what << ": the factory for another string";
    }
    EXPECT_EQ(statics.defaults, c.supported && SUCCEEDED(c.supportedResult) && c.available ? 1 : 0)
        << c.what << ": the manager is fetched only where the class is supported";
  }
  // combase without the functions (Windows 7).
  const idlezarep::FocusSessionReading none = idlezarep::ReadFocusSession(idlezarep::WindowsRuntimeEntries{});
  EXPECT_FALSE(none.available);
  EXPECT_EQ(none.answer, QuietAnswer::Unknown);
  EXPECT_EQ(none.result, idlezarep::kEntryMissing);
  const idlezarep::FocusSessionReading noFactory =
      idlezarep::ReadFocusSession(idlezarep::WindowsRuntimeEntries{StandInReference, nullptr});
  EXPECT_FALSE(noFactory.available);
  EXPECT_STREQ(noFactory.failed, "RoGetActivationFactory");
  EXPECT_EQ(noFactory.result, idlezarep::kEntryMissing);
}

// Wine's combase activates classes, but has no FocusSessionManager.
TEST(FocusSession, WineHasNoSuchClass) {
  const idlezarep::FocusSessionReading reading = idlezarep::ReadFocusSession();
  EXPECT_FALSE(reading.available);
  EXPECT_STREQ(reading.failed, "RoGetActivationFactory");
  EXPECT_TRUE(FAILED(reading.result));
  EXPECT_EQ(reading.answer, QuietAnswer::Unknown);
}

// ---- The reason in the presence checks.

class WindowsQuietChecks : public ::testing::Test {
 protected:
  void SetUp() override {
    idlezarep::SetCallInProgressHook([] { return false; });
    idlezarep::SetDoNotDisturbSetting(1);
  }
  void TearDown() override {
    idlezarep::SetWindowsQuietHook(nullptr, nullptr);
    idlezarep::SetCallInProgressHook(nullptr);
    idlezarep::SetDoNotDisturbSetting(1);
  }
  // The sources answer these; `asked` counts their questions.
  void Sources(QuietAnswer doNotDisturb, QuietAnswer focusSession) {
    idlezarep::SetWindowsQuietHook(
        [this, doNotDisturb] {
          ++asked;
          return doNotDisturb;
        },
        [this, focusSession] {
          ++asked;
          return focusSession;
        });
  }
  // BusyQuestion's answer, which must come at once (no camera is asked).
  static BusyReason AskedAtOnce() {
    idlezarep::BusyQuestion question;
    BusyReason answer = BusyReason::Hard;
    bool answered = false;
    question.Ask([&](BusyReason reason) {
      answer = reason;
      answered = true;
    });
    EXPECT_TRUE(answered) << "the answer did not come at once";
    return answer;
  }
  int asked = 0;
};

TEST_F(WindowsQuietChecks, QuietIsASoftReasonUnlessTheSettingsIgnoreIt) {
  using enum QuietAnswer;
  const struct {
    const char* what;
    QuietAnswer doNotDisturb, focusSession;
    int setting;
    BusyReason reason;
  } cases[] = {
      {"Do not disturb on", Quiet, Unknown, 1, BusyReason::Soft},
      {"a Focus session", NotQuiet, Quiet, 1, BusyReason::Soft},
      {"neither", NotQuiet, NotQuiet, 1, BusyReason::None},
      {"both unknown", Unknown, Unknown, 1, BusyReason::None},
      {"ignored in the settings", Quiet, Quiet, 0, BusyReason::None},
      {"any value but 0 follows it", Quiet, Quiet, 2, BusyReason::Soft},
  };
  for (const auto& c : cases) {
    Sources(c.doNotDisturb, c.focusSession);
    idlezarep::SetDoNotDisturbSetting(c.setting);
    EXPECT_EQ(idlezarep::FollowsWindowsQuiet(), c.setting != 0) << c.what;
    asked = 0;
    EXPECT_EQ(idlezarep::WhyBusy(), c.reason) << c.what;
    EXPECT_EQ(AskedAtOnce(), c.reason) << c.what;
    if (c.setting == 0) {
      EXPECT_EQ(asked, 0) << c.what << ": asked although ignored";
    }
  }
}

// Without stand-ins, under Wine: both sources missing, nothing holds.
TEST_F(WindowsQuietChecks, UnderWineNothingHolds) {
  EXPECT_EQ(idlezarep::WindowsQuietBusyReason(), BusyReason::None);
  EXPECT_EQ(idlezarep::WhyBusy(), BusyReason::None);
  EXPECT_EQ(AskedAtOnce(), BusyReason::None);
}

// ---- At the main form's tick, with the setting read at start-up.

class MainFormQuietTest : public WindowsQuietChecks {
 protected:
  void SetUp() override {
    WindowsQuietChecks::SetUp();
    idlezarep::RegisterProgramClasses();
    ui::SetMessageBoxHook([](const std::string&, const std::string&, unsigned) { return IDOK; });
    idlezarep::SetClockHook([this] { return clocks_; });
    idlezarep::MainCounters() = {};
  }
  void TearDown() override {
    ui::Application::Instance().DestroyForms();
    idlezarep::SetClockHook(nullptr);
    ui::SetMessageBoxHook(nullptr);
    ::DeleteFileA(SettingsPath().c_str());
    idlezarep::MainCounters() = {};
    WindowsQuietChecks::TearDown();
  }
  static std::string SettingsPath() { return idlezarep::ExecutableFolder() + "LastCondition.ini"; }
  idlezarep::TFmIdleZarep* CreateForm(std::string_view quietSection) {
    std::ofstream(SettingsPath()) << "[ClockSet]\nWorkTimeRemind=2\nRestTimeRemind=5\n" << quietSection;
    return ui::Application::Instance().CreateForm<idlezarep::TFmIdleZarep>();
  }
  // A minute of work with a key press, and the tick at its end.
  void Minute(idlezarep::TFmIdleZarep* form) {
    clocks_.sinceStartMs += 60000;
    clocks_.awakeMs += 60000;
    clocks_.lastInputMs = static_cast<std::uint32_t>(clocks_.sinceStartMs - 1000);
    ASSERT_TRUE(form->KeyboardHook()->Active());
    ::SendMessageW(form->KeyboardHook()->Window(), ::RegisterWindowMessageA(idlezarep::KeyDownMessageName), 0, 0);
    form->tmrIdleTimer(*form);
  }
  // The minutes of eight at which a reminder comes.
  std::vector<int> ShownOverEightMinutes(idlezarep::TFmIdleZarep* form) {
    std::vector<int> shown;
    for (int minute = 1; minute <= 8; ++minute) {
      const std::size_t before = idlezarep::TFmRemindPop::AliveWindows().size();
      Minute(form);
      if (idlezarep::TFmRemindPop::AliveWindows().size() > before) shown.push_back(minute);
    }
    return shown;
  }
  idlezarep::ClockReading clocks_{5000000, 4000000, 4900000, true};
};

// Do not disturb on all afternoon: every second reminder still comes.
TEST_F(MainFormQuietTest, DoNotDisturbAllAfternoonHoldsEverySecondReminder) {
  Sources(QuietAnswer::Quiet, QuietAnswer::Unknown);
  idlezarep::TFmIdleZarep* form = CreateForm("");
  EXPECT_TRUE(idlezarep::FollowsWindowsQuiet()) << "without the key: followed";
  EXPECT_EQ(ShownOverEightMinutes(form), (std::vector<int>{4, 8}));
  EXPECT_GT(asked, 0);
}

// Wine has neither source: every reminder comes.
TEST_F(MainFormQuietTest, UnderWineEveryReminderComes) {
  idlezarep::TFmIdleZarep* form = CreateForm("");
  EXPECT_EQ(ShownOverEightMinutes(form), (std::vector<int>{2, 4, 6, 8}));
}

TEST_F(MainFormQuietTest, TheSettingsTurnItOff) {
  Sources(QuietAnswer::Quiet, QuietAnswer::Quiet);
  idlezarep::TFmIdleZarep* form = CreateForm("[Quiet]\nDoNotDisturb=0\n");
  EXPECT_FALSE(idlezarep::FollowsWindowsQuiet());
  EXPECT_EQ(ShownOverEightMinutes(form), (std::vector<int>{2, 4, 6, 8}));
  EXPECT_EQ(asked, 0) << "Windows' quiet was asked although the settings ignore it";
}

}  // namespace
