#pragma once
// Reads what JudgeBlock (BlockTrust.h) decides on: the security of a block
// the program or a hook library opened, and whom the program runs as. Thin:
// the decision itself is portable.
#include <windows.h>

#include "BlockTrust.h"

namespace idlezarep {

// `mapping` must carry READ_CONTROL.
BlockVerdict CheckBlock(HANDLE mapping);

}  // namespace idlezarep
