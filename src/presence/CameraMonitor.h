#pragma once
// The camera as Media Foundation's sensor activity monitor sees it (Windows
// 10 1703 and later; looked up at run time, so older Windows simply lack it).
#include "CallSources.h"

namespace idlezarep {

// Whether this Windows has the monitor (loads its libraries once).
bool CameraMonitorAvailable();

// InUse when a camera streams to a process other than this one that counts
// as a recording would (in the person's session, not named in [Calls]
// Ignore: JudgeProcess); Free when none does; Unknown where the monitor does not exist or fails. Waits up to
// half a second (see the .cpp): the program asks it on a worker thread
// (CameraQuestion.h).
DeviceUse CameraMonitorUse();

}  // namespace idlezarep
