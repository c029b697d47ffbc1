#include "Handles.h"

namespace ui {
namespace {
int g_live[static_cast<int>(HandleKind::Count)];
}

int LiveHandles(HandleKind kind) { return g_live[static_cast<int>(kind)]; }

namespace detail {
void CountOpened(HandleKind kind) { ++g_live[static_cast<int>(kind)]; }
void CountClosed(HandleKind kind) { --g_live[static_cast<int>(kind)]; }
}  // namespace detail

}  // namespace ui
