// What the mouse and keyboard clients do alike, run as one table for both
// families, with fake libraries built by the tests and a driver in place of
// the library's input side: every failure path, the family-wide library
// state, the attach step and the order of Stop.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "HookFamilies.h"
#include "HookTestSupport.h"

namespace {

using fakehook::Call;
using hooktest::Box;
using hooktest::ErrorBox;
using hooktest::Event;
using hooktest::InfoBox;
using hooktest::Live;
using hooktest::LiveCounts;
using hooktest::Send;

template <typename Case>
class HookClientTest : public ::testing::Test {
 protected:
  // Failed starts leave a family loaded for good; the next test starts afresh.
  void TearDown() override {
    idlezarep::UnloadMouseHookDll();
    idlezarep::UnloadKeyboardHookDll();
  }
  std::vector<Box>& Boxes() { return recorder_.boxes; }
  static std::vector<Box> AttachBoxes() {
    return {ErrorBox("cannot create share memory!"), ErrorBox("cannot map share memory!")};
  }
  bool CreateBlock() { return driver_.CreateBlock(Case::MappingName, Case::BlockSize); }

  hooktest::BoxRecorder recorder_;
  hooktest::FakeLog log_;
  hooktest::HookDriver driver_;
};

using Families = ::testing::Types<hooktest::MouseCase, hooktest::KeyboardCase>;
class FamilyNames {
 public:
  template <typename Case>
  static std::string GetName(int) {
    return std::is_same_v<Case, hooktest::MouseCase> ? "Mouse" : "Keyboard";
  }
};
TYPED_TEST_SUITE(HookClientTest, Families, FamilyNames);

TYPED_TEST(HookClientTest, StartEnablesTheHiddenWindowAndTheFamilyCanStartAgain) {
  using Case = TypeParam;
  const LiveCounts before = Live();
  {
    typename Case::Plain fresh;
    EXPECT_EQ(fresh.DllName(), Case::DefaultName);
    EXPECT_FALSE(fresh.Active());
    EXPECT_EQ(fresh.Window(), nullptr);
    EXPECT_EQ(Case::Messages(fresh), Case::RegisteredMessages());
    EXPECT_EQ(Live(), before);  // nothing loaded, no window
  }
  for (int round = 0; round < 2; ++round) {
    typename Case::Plain client;
    client.SetDllName(Case::Fake);
    ASSERT_TRUE(client.Start());
    EXPECT_TRUE(client.Active());
    EXPECT_TRUE(Case::Loaded());
    ASSERT_NE(client.Window(), nullptr);
    EXPECT_FALSE(client.Attached());  // attaching waits for the first message
    const fakehook::Entry enable = this->log_.Entries().back();
    EXPECT_EQ(enable.call, Call::Enable);
    EXPECT_EQ(enable.window, reinterpret_cast<std::uintptr_t>(client.Window()));
  }
  EXPECT_EQ(this->log_.Calls(), (std::vector<Call>{Call::Loaded, Call::Enable, Call::Disable, Call::Unloaded,
                                                   Call::Loaded, Call::Enable, Call::Disable, Call::Unloaded}));
  EXPECT_TRUE(this->Boxes().empty());
  EXPECT_EQ(Live(), before);
}

TYPED_TEST(HookClientTest, LibraryThatCannotBeLoadedShowsTheBoxOfItsFamilyEachTime) {
  using Case = TypeParam;
  const LiveCounts before = Live();
  typename Case::Plain client;
  client.SetDllName("NoSuchLibrary.dll");  // the box names the family's own library all the same
  EXPECT_FALSE(client.Start());
  EXPECT_FALSE(Case::Loaded());
  EXPECT_FALSE(client.Start());  // tries again
  typename Case::OtherFamily other;
  other.SetDllName("NoSuchLibrary.dll");
  EXPECT_FALSE(other.Start());
  EXPECT_EQ(this->Boxes(), (std::vector<Box>{ErrorBox(Case::LoadFailed), ErrorBox(Case::LoadFailed),
                                             ErrorBox(Case::OtherLoadFailed)}));
  EXPECT_EQ(client.Window(), nullptr);
  EXPECT_EQ(Live(), before);
}

// A working library planted in the current directory or on PATH is not run.
TYPED_TEST(HookClientTest, LibraryIsLoadedFromTheProgramFolderOnly) {
  using Case = TypeParam;
  bool started = false;
  {
    hooktest::PlantedLibrary planted(Case::Fake);
    ASSERT_TRUE(planted.Planted());
    typename Case::Plain client;
    client.SetDllName("Planted.dll");
    started = client.Start();
  }
  EXPECT_FALSE(started);
  EXPECT_TRUE(this->log_.Entries().empty());  // never loaded
  EXPECT_EQ(this->Boxes(), std::vector<Box>{ErrorBox(Case::LoadFailed)});
}

TYPED_TEST(HookClientTest, LibraryWithoutAnExportIsFreedWithoutABoxAndStartTriesAgain) {
  using Case = TypeParam;
  const LiveCounts before = Live();
  typename Case::Plain client;
  client.SetDllName(Case::FakeNoDisable);
  EXPECT_FALSE(client.Start());
  EXPECT_FALSE(Case::Loaded());
  EXPECT_EQ(::GetModuleHandleA(Case::FakeNoDisable), nullptr);
  EXPECT_FALSE(client.Start());
  // A library of this family has neither export of the other.
  typename Case::OtherFamily other;
  other.SetDllName(Case::Fake);
  EXPECT_FALSE(other.Start());
  EXPECT_FALSE(Case::OtherLoaded());
  EXPECT_EQ(::GetModuleHandleA(Case::Fake), nullptr);
  EXPECT_EQ(this->log_.Calls(), (std::vector<Call>{Call::Loaded, Call::Unloaded, Call::Loaded, Call::Unloaded,
                                                   Call::Loaded, Call::Unloaded}));
  EXPECT_TRUE(this->Boxes().empty());
  EXPECT_EQ(client.Window(), nullptr);
  EXPECT_EQ(Live(), before);
}

TYPED_TEST(HookClientTest, OneStartedClientPerFamilyWhateverTheNameAndFamiliesIndependent) {
  using Case = TypeParam;
  using Other =
      std::conditional_t<std::is_same_v<Case, hooktest::MouseCase>, hooktest::KeyboardCase, hooktest::MouseCase>;
  typename Case::Plain first;
  first.SetDllName(Case::Fake);
  ASSERT_TRUE(first.Start());
  const LiveCounts before = Live();
  const auto logged = this->log_.Entries().size();

  typename Case::Plain second;
  second.SetDllName("NoSuchLibrary.dll");
  EXPECT_FALSE(second.Start());
  EXPECT_EQ(second.Window(), nullptr);
  EXPECT_EQ(Live(), before);  // nothing loaded, no window made
  EXPECT_EQ(this->log_.Entries().size(), logged);
  EXPECT_TRUE(first.Active());

  typename Other::Plain other;
  other.SetDllName(Other::Fake);
  EXPECT_TRUE(other.Start());
  first.Stop();
  EXPECT_TRUE(other.Active());
  EXPECT_TRUE(Other::Loaded());

  second.SetDllName(Case::Fake);
  EXPECT_TRUE(second.Start());
  EXPECT_TRUE(this->Boxes().empty());
}

TYPED_TEST(HookClientTest, StartWithAnEmptyNameOrOnAnActiveClientDoesNothing) {
  using Case = TypeParam;
  typename Case::Plain client;
  client.SetDllName("");
  EXPECT_EQ(client.DllName(), "");
  EXPECT_FALSE(client.Start());
  EXPECT_FALSE(Case::Loaded());
  EXPECT_TRUE(this->log_.Entries().empty());

  client.SetDllName(Case::Fake);
  ASSERT_TRUE(client.Start());
  const HWND window = client.Window();
  const LiveCounts before = Live();
  EXPECT_FALSE(client.Start());
  EXPECT_TRUE(client.Active());
  EXPECT_EQ(client.Window(), window);
  EXPECT_EQ(Live(), before);
  EXPECT_EQ(this->log_.Calls(), (std::vector<Call>{Call::Loaded, Call::Enable}));
  EXPECT_TRUE(this->Boxes().empty());
}

LRESULT CALLBACK RefuseWindowCreation(int code, WPARAM wParam, LPARAM lParam) {
  return code == HCBT_CREATEWND ? 1 : ::CallNextHookEx(nullptr, code, wParam, lParam);
}

TYPED_TEST(HookClientTest, WindowThatCannotBeMadeLeavesTheLibraryLoadedForGood) {
  using Case = TypeParam;
  typename Case::Plain client;
  client.SetDllName(Case::Fake);
  HHOOK refuse = ::SetWindowsHookExA(WH_CBT, RefuseWindowCreation, nullptr, ::GetCurrentThreadId());
  ASSERT_NE(refuse, nullptr);
  const bool started = client.Start();
  ::UnhookWindowsHookEx(refuse);
  EXPECT_FALSE(started);
  EXPECT_EQ(client.Window(), nullptr);
  EXPECT_TRUE(Case::Loaded());

  client.Stop();  // inactive: does nothing
  EXPECT_TRUE(Case::Loaded());
  EXPECT_NE(::GetModuleHandleA(Case::Fake), nullptr);
  EXPECT_FALSE(client.Start());
  typename Case::Plain other;
  other.SetDllName(Case::Fake);
  EXPECT_FALSE(other.Start());
  EXPECT_EQ(other.Window(), nullptr);
  EXPECT_EQ(this->log_.Calls(), std::vector<Call>{Call::Loaded});
  EXPECT_TRUE(this->Boxes().empty());
}

TYPED_TEST(HookClientTest, EnableReturningZeroLeavesTheWindowAndTheLibraryForGood) {
  using Case = TypeParam;
  typename Case::Plain client;
  client.SetDllName(Case::FakeEnableFails);
  EXPECT_FALSE(client.Start());
  const HWND window = client.Window();
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(client.Active());
  EXPECT_TRUE(Case::Loaded());

  client.Stop();  // inactive: does nothing
  EXPECT_TRUE(::IsWindow(window));
  EXPECT_TRUE(Case::Loaded());
  EXPECT_FALSE(client.Start());
  typename Case::Plain other;
  other.SetDllName(Case::Fake);
  EXPECT_FALSE(other.Start());
  EXPECT_EQ(this->log_.Calls(), (std::vector<Call>{Call::Loaded, Call::Enable}));
  EXPECT_TRUE(this->Boxes().empty());

  // The window left behind still runs the attach step for what it receives.
  EXPECT_EQ(Send(window, WM_QUERYOPEN), 0);
  EXPECT_EQ(this->Boxes(), this->AttachBoxes());
}

// Restart is how the program puts a removed hook back: a start that fails
// inside it leaves nothing behind, so the next Restart can bring the family
// back. Two ways to fail after the load: the enable export (failing once,
// then working) and the window.
TYPED_TEST(HookClientTest, FailedRestartReleasesWhatItsStartLeftAndTheNextRestartWorks) {
  using Case = TypeParam;
  const LiveCounts before = Live();
  typename Case::Client client;
  client.SetDllName(Case::FakeEnableFailsOnce);
  EXPECT_FALSE(client.Restart());
  EXPECT_FALSE(client.Active());
  EXPECT_EQ(client.Window(), nullptr);
  EXPECT_FALSE(Case::Loaded());
  EXPECT_EQ(::GetModuleHandleA(Case::FakeEnableFailsOnce), nullptr);
  EXPECT_EQ(Live(), before);
  const auto failed = this->log_.Entries();
  ASSERT_EQ(this->log_.Calls(), (std::vector<Call>{Call::Loaded, Call::Enable, Call::Unloaded}));
  EXPECT_FALSE(::IsWindow(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(failed[1].window))));

  ASSERT_TRUE(client.Restart());
  EXPECT_TRUE(client.Active());
  EXPECT_TRUE(Case::Loaded());
  ASSERT_TRUE(this->CreateBlock());
  const Event event = Case::WriteEvent(this->driver_);
  Send(client.Window(), Case::Notification(client));
  EXPECT_EQ(client.events, std::vector<Event>{event});

  // Restarting an active client stops it and starts it with a new window.
  const HWND window = client.Window();
  ASSERT_TRUE(client.Restart());
  EXPECT_NE(client.Window(), window);
  EXPECT_FALSE(::IsWindow(window));

  // The window refused: the library is released as well.
  HHOOK refuse = ::SetWindowsHookExA(WH_CBT, RefuseWindowCreation, nullptr, ::GetCurrentThreadId());
  ASSERT_NE(refuse, nullptr);
  const bool restarted = client.Restart();
  ::UnhookWindowsHookEx(refuse);
  EXPECT_FALSE(restarted);
  EXPECT_FALSE(Case::Loaded());
  EXPECT_EQ(::GetModuleHandleA(Case::FakeEnableFailsOnce), nullptr);
  EXPECT_TRUE(client.Restart());
  EXPECT_TRUE(this->Boxes().empty());
}

// A library that cannot be loaded shows its box at each restart; a restart
// asked while that box is open (a tick in the box's loop) does nothing.
TYPED_TEST(HookClientTest, RestartWhileARestartsBoxIsOpenDoesNothing) {
  using Case = TypeParam;
  typename Case::Plain client;
  client.SetDllName("NoSuchLibrary.dll");
  bool nested = true;
  this->recorder_.whileOpen = [&] { nested = client.Restart(); };
  EXPECT_FALSE(client.Restart());
  EXPECT_FALSE(nested);
  EXPECT_EQ(this->Boxes(), std::vector<Box>{ErrorBox(Case::LoadFailed)});
  this->recorder_.whileOpen = nullptr;
  client.SetDllName(Case::Fake);
  EXPECT_TRUE(client.Restart());
}

// A library that another client of the family holds is not this client's to free.
TYPED_TEST(HookClientTest, FailedRestartLeavesTheFamilysLibraryToTheClientHoldingIt) {
  using Case = TypeParam;
  typename Case::Plain holder;
  holder.SetDllName(Case::Fake);
  ASSERT_TRUE(holder.Start());
  const auto logged = this->log_.Entries().size();
  typename Case::Plain client;
  client.SetDllName(Case::FakeEnableFailsOnce);
  EXPECT_FALSE(client.Restart());
  EXPECT_TRUE(holder.Active());
  EXPECT_TRUE(Case::Loaded());
  EXPECT_NE(::GetModuleHandleA(Case::Fake), nullptr);
  EXPECT_EQ(this->log_.Entries().size(), logged);
  holder.Stop();
  EXPECT_EQ(this->log_.Calls().back(), Call::Unloaded);
}

TYPED_TEST(HookClientTest, MissingBlockShowsBothBoxesAndEveryMessageTriesAgain) {
  using Case = TypeParam;
  typename Case::Client client;
  client.SetDllName(Case::Fake);
  ASSERT_TRUE(client.Start());
  const LiveCounts before = Live();

  EXPECT_EQ(Send(client.Window(), Case::Notification(client)), 0);
  EXPECT_EQ(this->Boxes(), this->AttachBoxes());
  EXPECT_TRUE(client.events.empty());
  EXPECT_FALSE(client.Attached());
  EXPECT_EQ(Live(), before);

  // Any message tries again and, unattached, gets 0 and no default processing.
  EXPECT_EQ(Send(client.Window(), WM_QUERYOPEN), 0);
  EXPECT_EQ(this->Boxes().size(), 4u);

  ASSERT_TRUE(this->CreateBlock());
  EXPECT_EQ(Send(client.Window(), WM_QUERYOPEN), ::DefWindowProcA(client.Window(), WM_QUERYOPEN, 0, 0));
  EXPECT_NE(::DefWindowProcA(client.Window(), WM_QUERYOPEN, 0, 0), 0);
  EXPECT_TRUE(client.Attached());
  const Event expected = Case::WriteEvent(this->driver_);
  EXPECT_EQ(Send(client.Window(), Case::Notification(client)), 0);
  EXPECT_EQ(client.events, std::vector<Event>{expected});
  EXPECT_EQ(this->Boxes().size(), 4u);
}

// The block's name is fixed by the contract, so another program can make
// it first. A block that is not the program's own (no access list, or one
// that lets others in) is neither mapped nor read, shows no box and costs
// nothing for the notifications after it; once the client has stopped and
// started again, a block of its own is taken.
TYPED_TEST(HookClientTest, ABlockAnotherProgramMadeFirstIsNotRead) {
  using Case = TypeParam;
  for (const char* sddl : {static_cast<const char*>(nullptr), "D:(A;;GA;;;WD)", "D:(A;;GA;;;OW)(A;;GRGW;;;BU)"}) {
    const char* what = sddl ? sddl : "no access list";
    ASSERT_TRUE(this->driver_.CreateOpenBlock(Case::MappingName, Case::BlockSize, sddl)) << what;
    typename Case::Client client;
    client.SetDllName(Case::Fake);
    ASSERT_TRUE(client.Start()) << what;
    const LiveCounts before = Live();
    Case::WriteEvent(this->driver_);
    EXPECT_EQ(Send(client.Window(), Case::Notification(client)), 0) << what;
    EXPECT_FALSE(client.Attached()) << what;
    EXPECT_TRUE(client.BlockRefused()) << what;
    EXPECT_TRUE(client.events.empty()) << what;
    EXPECT_TRUE(this->Boxes().empty()) << what;
    EXPECT_EQ(Live(), before) << what << ": the block's handle was closed again";
    EXPECT_EQ(Send(client.Window(), WM_QUERYOPEN), 0) << what;
    EXPECT_FALSE(client.Attached()) << what;
    client.Stop();
    this->driver_.CloseBlock();
  }
  ASSERT_TRUE(this->CreateBlock());
  typename Case::Client client;
  client.SetDllName(Case::Fake);
  ASSERT_TRUE(client.Start());
  const Event expected = Case::WriteEvent(this->driver_);
  EXPECT_EQ(Send(client.Window(), Case::Notification(client)), 0);
  EXPECT_TRUE(client.Attached());
  EXPECT_EQ(client.events, std::vector<Event>{expected});
  EXPECT_TRUE(this->Boxes().empty());
}

TYPED_TEST(HookClientTest, BlockThatCannotBeMappedShowsOneBoxAndClosesItsHandle) {
  using Case = TypeParam;
  ASSERT_TRUE(this->driver_.CreateReadOnlyBlock(Case::MappingName, Case::BlockSize));
  typename Case::Client client;
  client.SetDllName(Case::Fake);
  ASSERT_TRUE(client.Start());
  const LiveCounts before = Live();
  EXPECT_EQ(Send(client.Window(), Case::Notification(client)), 0);
  EXPECT_EQ(this->Boxes(), std::vector<Box>{ErrorBox("cannot map share memory!")});
  EXPECT_EQ(Live(), before);  // the mapping handle was closed again
  EXPECT_FALSE(client.Attached());
  EXPECT_TRUE(client.events.empty());
}

TYPED_TEST(HookClientTest, MessagesWhileAnAttachBoxIsOpenStartNoFurtherAttempt) {
  using Case = TypeParam;
  typename Case::Client client;
  client.SetDllName(Case::Fake);
  ASSERT_TRUE(client.Start());
  std::vector<LRESULT> nested;
  this->recorder_.whileOpen = [&] {
    nested.push_back(Send(client.Window(), Case::Notification(client)));
    nested.push_back(Send(client.Window(), WM_QUERYOPEN));
  };
  EXPECT_EQ(Send(client.Window(), Case::Notification(client)), 0);
  EXPECT_EQ(this->Boxes(), this->AttachBoxes());  // no boxes inside boxes
  EXPECT_EQ(nested, (std::vector<LRESULT>{0, 0, 0, 0}));
  EXPECT_TRUE(client.events.empty());
}

TYPED_TEST(HookClientTest, DllNameIsRefusedWhileActiveAndAnyValueStoredOtherwise) {
  using Case = TypeParam;
  typename Case::Plain client;
  client.SetDllName(Case::Fake);
  ASSERT_TRUE(client.Start());
  client.SetDllName("Other.dll");
  EXPECT_EQ(this->Boxes(), std::vector<Box>{InfoBox("Cannot activate hook because DLL name is not set.")});
  EXPECT_EQ(client.DllName(), Case::Fake);

  client.Stop();
  client.SetDllName("");
  EXPECT_EQ(client.DllName(), "");
  client.SetDllName("Other.dll");
  EXPECT_EQ(client.DllName(), "Other.dll");
  EXPECT_EQ(this->Boxes().size(), 1u);
}

TYPED_TEST(HookClientTest, StopReleasesEverythingInOrderAndTheFamilyCanStartAgain) {
  using Case = TypeParam;
  const LiveCounts before = Live();
  typename Case::Client client;
  client.SetDllName(Case::Fake);
  ASSERT_TRUE(client.Start());
  ASSERT_TRUE(this->CreateBlock());
  Send(client.Window(), WM_QUERYOPEN);
  ASSERT_TRUE(client.Attached());
  this->driver_.CloseBlock();

  client.Stop();
  client.Stop();  // inactive now: nothing more
  EXPECT_FALSE(client.Active());
  EXPECT_EQ(client.Window(), nullptr);
  EXPECT_FALSE(client.Attached());
  EXPECT_FALSE(Case::Loaded());
  const auto entries = this->log_.Entries();
  ASSERT_EQ(this->log_.Calls(), (std::vector<Call>{Call::Loaded, Call::Enable, Call::Disable, Call::Unloaded}));
  EXPECT_EQ(entries[2].windowAlive, 0);
  EXPECT_EQ(entries[2].blockOpen, 0);
  EXPECT_TRUE(this->Boxes().empty());
  EXPECT_EQ(Live(), before);

  typename Case::Client again;
  again.SetDllName(Case::Fake);
  EXPECT_TRUE(again.Start());
}

// What a WH_CALLWNDPROC hook sees when the hidden window gets WM_DESTROY.
struct AtDestroy {
  HWND window = nullptr;
  const char* blockName = nullptr;
  bool seen = false;
  bool blockOpen = false;
  LiveCounts live{};
};
AtDestroy* atDestroy = nullptr;

LRESULT CALLBACK WatchDestroy(int code, WPARAM wParam, LPARAM lParam) {
  const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && atDestroy && sent->hwnd == atDestroy->window && sent->message == WM_DESTROY) {
    atDestroy->seen = true;
    atDestroy->blockOpen = hooktest::BlockExists(atDestroy->blockName);
    atDestroy->live = Live();
  }
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

TYPED_TEST(HookClientTest, DestroyingAnActiveClientReleasesEverythingInOrder) {
  using Case = TypeParam;
  const LiveCounts before = Live();
  { typename Case::Plain inactive; }
  EXPECT_TRUE(this->log_.Entries().empty());

  auto client = std::make_unique<typename Case::Client>();
  client->SetDllName(Case::Fake);
  ASSERT_TRUE(client->Start());
  ASSERT_TRUE(this->CreateBlock());
  Send(client->Window(), WM_QUERYOPEN);
  ASSERT_TRUE(client->Attached());
  this->driver_.CloseBlock();  // now only the client keeps the block alive

  AtDestroy watch{client->Window(), Case::MappingName};
  atDestroy = &watch;
  HHOOK hook = ::SetWindowsHookExA(WH_CALLWNDPROC, WatchDestroy, nullptr, ::GetCurrentThreadId());
  client.reset();
  ::UnhookWindowsHookEx(hook);
  atDestroy = nullptr;

  // View and handle went before the window, the window before Disable, the library last.
  ASSERT_TRUE(watch.seen);
  EXPECT_FALSE(watch.blockOpen);
  EXPECT_EQ(watch.live.view, before.view);
  EXPECT_EQ(watch.live.kernel, before.kernel);
  const auto entries = this->log_.Entries();
  ASSERT_EQ(this->log_.Calls(), (std::vector<Call>{Call::Loaded, Call::Enable, Call::Disable, Call::Unloaded}));
  EXPECT_EQ(entries[2].windowAlive, 0);
  EXPECT_EQ(entries[2].blockOpen, 0);
  // The window's own destruction messages started no attach attempt.
  EXPECT_TRUE(this->Boxes().empty());
  EXPECT_FALSE(Case::Loaded());
  EXPECT_EQ(::GetModuleHandleA(Case::Fake), nullptr);
  EXPECT_EQ(Live(), before);
}

TYPED_TEST(HookClientTest, ErrorEscapingTheEventIsReportedAndNotificationsGoOn) {
  using Case = TypeParam;
  ASSERT_TRUE(this->CreateBlock());
  typename Case::Client client;
  client.SetDllName(Case::Fake);
  ASSERT_TRUE(client.Start());
  client.failWith = "handler failed";
  EXPECT_EQ(Send(client.Window(), Case::Notification(client)), 0);
  EXPECT_EQ(this->Boxes(), (std::vector<Box>{{"handler failed", "IdleZarep", MB_OK | MB_ICONERROR}}));
  client.failWith = nullptr;
  Send(client.Window(), Case::Notification(client));
  EXPECT_EQ(client.events.size(), 1u);
}

}  // namespace
