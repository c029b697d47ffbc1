#pragma once
// The microphone as Core Audio sees it (Windows 7 and later): whether
// another program records from any capture device.
#include "CallSources.h"

namespace idlezarep {

// InUse when a capture device (a microphone, a headset, a line in) has an
// active audio session of a process other than this one and not the system
// sounds; Free when none has; Unknown when Core Audio cannot be asked or a
// device's sessions cannot be read.
DeviceUse CaptureSessionsUse();

}  // namespace idlezarep
