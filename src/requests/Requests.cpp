#include "Requests.h"

#include <cstring>

namespace idlezarep {

RequestData WriteRequest(const Request& request) {
  RequestData data;
  switch (request.kind) {
    case RequestKind::Stop:
      data.kind = kStopRequest;
      break;
    case RequestKind::Pause:
      data.kind = kPauseRequest;
      data.minutes = request.minutes;
      data.size = sizeof data.minutes;
      break;
    case RequestKind::Resume:
      data.kind = kResumeRequest;
      break;
    case RequestKind::PauseState:
      data.kind = kPauseStateRequest;
      break;
    case RequestKind::Status:
      data.kind = kStatusRequest;
      break;
    case RequestKind::StatusState:
      data.kind = kStatusStateRequest;
      break;
  }
  return data;
}

std::optional<Request> ReadRequest(std::uint64_t kind, std::uint32_t size, const void* data) {
  switch (kind) {
    case kStopRequest:
      if (size == 0) return Request{RequestKind::Stop};
      break;
    case kResumeRequest:
      if (size == 0) return Request{RequestKind::Resume};
      break;
    case kPauseStateRequest:
      if (size == 0) return Request{RequestKind::PauseState};
      break;
    case kStatusRequest:
      if (size == 0) return Request{RequestKind::Status};
      break;
    case kStatusStateRequest:
      if (size == 0) return Request{RequestKind::StatusState};
      break;
    case kPauseRequest: {
      std::uint32_t minutes = 0;
      if (size != sizeof minutes || data == nullptr) break;
      std::memcpy(&minutes, data, sizeof minutes);  // the buffer need not be aligned
      if (minutes < kShortestPause || minutes > kLongestPause) break;
      return Request{RequestKind::Pause, minutes};
    }
    default:
      break;
  }
  return std::nullopt;
}

std::int32_t PauseStateAnswer(std::optional<std::uint64_t> remainingMs) {
  if (!remainingMs || *remainingMs == 0) return kTaken;
  const std::uint64_t longest = std::uint64_t{kLongestPause} * 60;
  std::uint64_t seconds = (*remainingMs + 999) / 1000;
  if (seconds > longest) seconds = longest;
  return kPausedAnswer + static_cast<std::int32_t>(seconds);
}

std::optional<std::uint32_t> ReadPauseStateAnswer(std::int64_t answer) {
  if (answer == kTaken) return 0;
  if (answer <= kTaken || answer > kPausedAnswer + std::int64_t{kLongestPause} * 60) return std::nullopt;
  if (answer == kPausedAnswer) return std::nullopt;  // never sent: a pause has at least a second left
  return static_cast<std::uint32_t>(answer - kPausedAnswer);
}

}  // namespace idlezarep
