#include "Handles.h"

#include <atomic>

namespace ui {
namespace {
// Atomic: a worker thread (the camera's question) opens and closes handles
// while the window thread does.
std::atomic<int> g_live[static_cast<int>(HandleKind::Count)];
}  // namespace

int LiveHandles(HandleKind kind) { return g_live[static_cast<int>(kind)].load(); }

namespace detail {
void CountOpened(HandleKind kind) { ++g_live[static_cast<int>(kind)]; }
void CountClosed(HandleKind kind) { --g_live[static_cast<int>(kind)]; }
}  // namespace detail

}  // namespace ui
