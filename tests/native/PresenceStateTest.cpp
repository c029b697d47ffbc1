#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

#include "DisplayOffTime.h"
#include "SessionPresence.h"

namespace {

using idlezarep::DisplayOffTime;
using idlezarep::DisplayState;
using idlezarep::SessionEvent;
using idlezarep::SessionPresence;

TEST(DisplayOffTime, AnOpenSpanIsCountedUpToEachCallAndOnlyOnce) {
  DisplayOffTime display;
  EXPECT_EQ(display.TakeOffMs(50000), 0u);
  display.Change(DisplayState::Off, 61000);
  EXPECT_TRUE(display.Off());
  EXPECT_EQ(display.TakeOffMs(100000), 39000u);
  EXPECT_EQ(display.TakeOffMs(160000), 60000u);
  display.Change(DisplayState::On, 190000);
  EXPECT_FALSE(display.Off());
  EXPECT_EQ(display.TakeOffMs(220000), 30000u);
  EXPECT_EQ(display.TakeOffMs(300000), 0u);
}

TEST(DisplayOffTime, StatesTable) {
  using enum DisplayState;
  struct Step {
    DisplayState state;
    std::uint64_t at;
  };
  const struct {
    const char* what = nullptr;
    std::initializer_list<Step> steps;
    std::uint64_t takenAt = 0, offMs = 0;
  } cases[] = {
      {"two spans add up", {{Off, 1000}, {On, 11000}, {Off, 20000}, {On, 50000}}, 60000, 40000},
      {"dimmed closes a span", {{Off, 1000}, {Dimmed, 21000}}, 60000, 20000},
      {"dimmed alone is no span", {{Dimmed, 1000}, {On, 21000}}, 60000, 0},
      {"a repeated off keeps the span's start", {{Off, 1000}, {Off, 30000}, {On, 41000}}, 60000, 40000},
      {"a repeated on changes nothing", {{Off, 1000}, {On, 11000}, {On, 30000}}, 60000, 10000},
      {"on without off is nothing", {{On, 1000}}, 60000, 0},
      {"still open at the call", {{Off, 1000}, {On, 2000}, {Off, 30000}}, 60000, 31000},
      {"a clock that went back counts nothing", {{Off, 50000}, {On, 40000}}, 60000, 0},
      {"a call before the span's start counts nothing", {{Off, 70000}}, 60000, 0},
  };
  for (const auto& c : cases) {
    DisplayOffTime display;
    for (const Step& step : c.steps) display.Change(step.state, step.at);
    EXPECT_EQ(display.TakeOffMs(c.takenAt), c.offMs) << c.what;
  }
}

TEST(SessionPresence, LockAndConnectionTable) {
  using enum SessionEvent;
  const struct {
    const char* what = nullptr;
    std::initializer_list<SessionEvent> events;
    bool locked = false, disconnected = false, present = false;
  } cases[] = {
      {"as started", {}, false, false, true},
      {"locked", {Lock}, true, false, false},
      {"unlocked again", {Lock, Unlock}, false, false, true},
      {"a remote connection dropped", {RemoteDisconnect}, false, true, false},
      {"reconnected remotely, still locked", {Lock, RemoteDisconnect, RemoteConnect}, true, false, false},
      {"reconnected and unlocked", {Lock, RemoteDisconnect, RemoteConnect, Unlock}, false, false, true},
      {"another user switched in on the console", {ConsoleDisconnect}, false, true, false},
      {"switched back and unlocked", {Lock, ConsoleDisconnect, ConsoleConnect, Unlock}, false, false, true},
      {"unlocked while disconnected is still away", {Lock, ConsoleDisconnect, Unlock}, false, true, false},
      {"logon and logoff change nothing", {Lock, Logon, Logoff}, true, false, false},
  };
  for (const auto& c : cases) {
    SessionPresence session;
    for (const SessionEvent event : c.events) session.Change(static_cast<std::uint32_t>(event));
    EXPECT_EQ(session.Locked(), c.locked) << c.what;
    EXPECT_EQ(session.Disconnected(), c.disconnected) << c.what;
    EXPECT_EQ(session.Present(), c.present) << c.what;
  }
  // Codes this program does not know (remote control, session create and
  // terminate, and any later ones) change nothing.
  SessionPresence session;
  session.Change(static_cast<std::uint32_t>(Lock));
  for (const std::uint32_t other : {0u, 9u, 10u, 11u, 12u, 0xFFFFFFFFu}) session.Change(other);
  EXPECT_TRUE(session.Locked());
  EXPECT_FALSE(session.Disconnected());
}

}  // namespace
