#pragma once
// Requests from outside the running program: a second start that carries
// one (--pause, --resume, --status) and the check tool hand it to the main form as
// WM_COPYDATA. The message's dwData names the request, its data carries the
// request's argument, and the message's result is the answer.
// No <windows.h>: built and tested natively.
#include <cstdint>
#include <optional>

namespace idlezarep {

enum class RequestKind {
  Stop,         // quit, as WM_STOPREMIND asks
  Pause,        // no reminder for `minutes` minutes from now
  Resume,       // end a pause at once
  PauseState,   // whether a pause holds the reminders, and for how long
  Status,       // show the person the program's state in a popup
  StatusState,  // the program's state as the answer (ProgramStatus.h)
};

struct Request {
  RequestKind kind = RequestKind::Stop;
  std::uint32_t minutes = 0;  // Pause only
};

// The dwData of each request: "IZ" and a number, so that a WM_COPYDATA
// meant for some other window is never read as one of ours.
inline constexpr std::uint32_t kStopRequest = 0x495A0001;
inline constexpr std::uint32_t kPauseRequest = 0x495A0002;
inline constexpr std::uint32_t kResumeRequest = 0x495A0003;
inline constexpr std::uint32_t kPauseStateRequest = 0x495A0004;
inline constexpr std::uint32_t kStatusRequest = 0x495A0005;
inline constexpr std::uint32_t kStatusStateRequest = 0x495A0006;

// A pause lasts whole minutes, from one minute to a day.
inline constexpr std::uint32_t kShortestPause = 1;
inline constexpr std::uint32_t kLongestPause = 1440;

// The data of a request as sent: a pause carries its minutes as 4 bytes
// (the sender's byte order: both ends run on the same machine); the others
// carry nothing.
struct RequestData {
  std::uint32_t kind = 0;
  std::uint32_t minutes = 0;
  std::uint32_t size = 0;  // bytes of `minutes` that belong to the request: 4 or 0
};
RequestData WriteRequest(const Request& request);

// The request a WM_COPYDATA carries: its dwData, cbData and lpData. None
// for anything else: an unknown kind, a size that is not the kind's, a
// missing buffer, minutes out of range.
std::optional<Request> ReadRequest(std::uint64_t kind, std::uint32_t size, const void* data);

// The answers, as the message's result. 0 is what any window answers to a
// WM_COPYDATA it does not handle, so a refused request and a window that
// knows no requests look the same to the sender.
inline constexpr std::int32_t kRefused = 0;
inline constexpr std::int32_t kTaken = 1;
// PauseState: kTaken when no pause holds the reminders, else kPausedAnswer
// plus the whole seconds left, rounded up (at most a day's).
inline constexpr std::int32_t kPausedAnswer = 2;
std::int32_t PauseStateAnswer(std::optional<std::uint64_t> remainingMs);

// A PauseState answer read back: none when it is no such answer (refused,
// or out of range); otherwise the seconds left, 0 when not paused.
std::optional<std::uint32_t> ReadPauseStateAnswer(std::int64_t answer);

}  // namespace idlezarep
