// The watch each of our hook libraries keeps over its hook, through the
// test build of each library (IdleMouseTesting.dll, IdleKeyboardTesting.dll:
// its watch looks every 200 ms, and its export DropHookForTest takes the
// hook away as Windows does, without a word); and our shipped libraries'
// hook thread while the thread that enabled them pumps nothing.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <thread>
#include <vector>

#include "HookTestSupport.h"
#include "InjectedInput.h"
#include "hooks/HookContract.h"
#include "hooks/IdleConst.h"
#include "ui/UtilityWindow.h"

namespace {

using hooktest::PumpUntil;

// Two looks of the test build's watch and some room: after this, the hook's
// last call is older than the watch's allowance for late input stamps.
constexpr DWORD kTwoLooksMs = 600;

void PumpFor(DWORD ms) {
  PumpUntil([] { return false; }, ms);
}

template <typename Proc>
Proc Export(HMODULE module, const char* name) {
  return reinterpret_cast<Proc>(reinterpret_cast<void*>(::GetProcAddress(module, name)));
}

// One family of library: how to enable it, distinct inputs of its own kind,
// and the value its notification reports (the mouse: the position in the
// lParam; the keyboard: the key of a key-down in the wParam).
struct Family {
  const char* name;
  const char* testLibrary;
  const char* shippedLibrary;
  const char* mappingName;
  const char* notificationName;
  bool (*enable)(HMODULE, HWND);
  void (*disable)(HMODULE);
  void (*send)(int n);
  std::int32_t (*reported)(WPARAM, LPARAM);
  std::int32_t (*valueOf)(int n);
};

// Points that survive the trip through absolute coordinates (0 to 65536 across
// the screen) on a 1024 × 768 or 1280 × 1024 screen.
POINT PointOf(int n) { return {100 + 37 * n, 81 + 24 * n}; }

const Family kMouse{
    "mouse",
    "IdleMouseTesting.dll",
    "IdleMouse.dll",
    idlezarep::MouseMappingName,
    idlezarep::MouseMessageName,
    [](HMODULE module, HWND window) {
      const auto enable = Export<BOOL(__stdcall*)(HWND, BOOL)>(module, "EnableMouseHook");
      return enable && enable(window, FALSE) != 0;
    },
    [](HMODULE module) { Export<BOOL(__stdcall*)()>(module, "DisableMouseHook")(); },
    [](int n) { hooktest::MoveMouseTo(PointOf(n).x, PointOf(n).y); },
    [](WPARAM, LPARAM lParam) { return static_cast<std::int32_t>(lParam); },
    [](int n) { return static_cast<std::int32_t>(MAKELPARAM(PointOf(n).x, PointOf(n).y)); },
};

const Family kKeyboard{
    "keyboard",
    "IdleKeyboardTesting.dll",
    "IdleKeyboard.dll",
    idlezarep::KeyboardMappingName,
    idlezarep::KeyDownMessageName,
    [](HMODULE module, HWND window) {
      const auto enable = Export<BOOL(__stdcall*)(HWND)>(module, "EnableKeyboardHook");
      return enable && enable(window) != 0;
    },
    [](HMODULE module) { Export<BOOL(__stdcall*)()>(module, "DisableKeyboardHook")(); },
    [](int n) {
      hooktest::PressKey(static_cast<WORD>('A' + n), true);
      hooktest::PressKey(static_cast<WORD>('A' + n), false);
    },
    [](WPARAM wParam, LPARAM) { return static_cast<std::int32_t>(wParam); },
    [](int n) { return static_cast<std::int32_t>('A' + n); },
};

const Family* const kFamilies[] = {&kMouse, &kKeyboard};

// A library loaded and enabled for a window that keeps the value of every
// notification of the family (the keyboard: key-downs only).
class EnabledLibrary {
 public:
  EnabledLibrary(const Family& family, const char* file) : family_(family), module_(::LoadLibraryA(file)) {
    const UINT notification = ::RegisterWindowMessageA(family.notificationName);
    window_.Create([this, notification](ui::Message& message) {
      if (message.Msg == notification) reported.push_back(family_.reported(message.WParam, message.LParam));
    });
    enabled_ = module_ && window_ && family.enable(module_.get(), window_.Handle());
  }
  ~EnabledLibrary() {
    if (enabled_) family_.disable(module_.get());
  }
  EnabledLibrary(const EnabledLibrary&) = delete;
  EnabledLibrary& operator=(const EnabledLibrary&) = delete;

  bool Enabled() const { return enabled_; }
  bool DropHook() const {
    const auto drop = Export<BOOL(__stdcall*)()>(module_.get(), "DropHookForTest");
    return drop && drop() != 0;
  }
  bool Reported(std::int32_t value) const {
    for (const std::int32_t seen : reported)
      if (seen == value) return true;
    return false;
  }

  std::vector<std::int32_t> reported;

 private:
  const Family& family_;
  ui::ModuleHandle module_;
  ui::UtilityWindow window_;
  bool enabled_ = false;
};

TEST(HookWatchTest, AHookTakenAwayComesBackAndTheInputItMissedIsReportedOnce) {
  for (const Family* family : kFamilies) {
    SCOPED_TRACE(family->name);
    EnabledLibrary library(*family, family->testLibrary);
    ASSERT_TRUE(library.Enabled());
    family->send(0);
    ASSERT_TRUE(PumpUntil([&] { return library.Reported(family->valueOf(0)); }, 5000));
    PumpFor(kTwoLooksMs);

    ASSERT_TRUE(library.DropHook());
    library.reported.clear();
    family->send(1);
    EXPECT_TRUE(PumpUntil([&] { return !library.reported.empty(); }, 5000)) << "the missed input was not reported";
    PumpFor(kTwoLooksMs);
    // One notification, with the last value the hook saw: the watch's, not the hook's.
    EXPECT_EQ(library.reported, std::vector<std::int32_t>{family->valueOf(0)});

    family->send(2);
    EXPECT_TRUE(PumpUntil([&] { return library.Reported(family->valueOf(2)); }, 5000)) << "the hook is not back";
  }
}

TEST(HookWatchTest, InputTheHookCannotSeeIsReportedOncePerLook) {
  // A hook does not see input to windows of higher rights; under Wine the
  // other family's input stands in for it: the session sees it, the hook not.
  // Single events, each given two looks, so each is one look's finding.
  using Input = void (*)();
  const struct {
    const Family* family;
    std::vector<Input> unseen;
  } cases[] = {
      {&kMouse, {[] { hooktest::PressKey('E', true); }, [] { hooktest::PressKey('E', false); }}},
      {&kKeyboard,
       {[] { hooktest::MoveMouseTo(PointOf(4).x, PointOf(4).y); },
        [] { hooktest::MoveMouseTo(PointOf(5).x, PointOf(5).y); }}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.family->name);
    EnabledLibrary library(*c.family, c.family->testLibrary);
    ASSERT_TRUE(library.Enabled());
    c.family->send(3);
    ASSERT_TRUE(PumpUntil([&] { return library.Reported(c.family->valueOf(3)); }, 5000));
    PumpFor(kTwoLooksMs);
    library.reported.clear();

    for (std::size_t i = 0; i < c.unseen.size(); ++i) {
      c.unseen[i]();
      EXPECT_TRUE(PumpUntil([&] { return library.reported.size() > i; }, 5000)) << i;
      PumpFor(kTwoLooksMs);
      // The last value the hook saw, once for each input it missed.
      EXPECT_EQ(library.reported, std::vector<std::int32_t>(i + 1, c.family->valueOf(3)));
    }
  }
}

TEST(HookWatchTest, QuietWhileTheHookHearsEverythingAndWhileNothingHappens) {
  for (const Family* family : kFamilies) {
    SCOPED_TRACE(family->name);
    EnabledLibrary library(*family, family->testLibrary);
    ASSERT_TRUE(library.Enabled());
    PumpFor(kTwoLooksMs);
    EXPECT_TRUE(library.reported.empty());
    for (int n = 5; n < 8; ++n) {
      family->send(n);
      ASSERT_TRUE(PumpUntil([&] { return library.Reported(family->valueOf(n)); }, 5000)) << n;
    }
    PumpFor(3 * kTwoLooksMs);
    EXPECT_EQ(library.reported,
              (std::vector<std::int32_t>{family->valueOf(5), family->valueOf(6), family->valueOf(7)}));
  }
}

// The hook runs on the library's own thread: input is counted in the block
// while the thread that enabled the library waits and pumps nothing.
TEST(HookWatchTest, TheHookWorksWhileTheEnablingThreadPumpsNothing) {
  for (const Family* family : kFamilies) {
    SCOPED_TRACE(family->name);
    EnabledLibrary library(*family, family->shippedLibrary);
    ASSERT_TRUE(library.Enabled());
    ui::KernelHandle mapping(::OpenFileMappingA(FILE_MAP_READ, FALSE, family->mappingName));
    ui::MappedView view(::MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, 0));
    ASSERT_TRUE(view);
    const auto* count = static_cast<const volatile std::uint32_t*>(view.get());  // the event count at offset 0
    const std::uint32_t before = *count;

    bool moved = false;
    std::thread sender([&] {
      family->send(8);
      const DWORD start = ::GetTickCount();
      while (*count == before && ::GetTickCount() - start < 5000) ::Sleep(10);
      moved = *count != before;
    });
    sender.join();  // blocks this thread; it pumps nothing meanwhile
    EXPECT_TRUE(moved);
  }
}

}  // namespace
