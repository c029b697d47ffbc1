#include "SettingsReread.h"

namespace idlezarep {

void SettingsReread::Read(const FileStamp& stamp) {
  read_ = stamp;
  policyChanged_ = false;
}

}  // namespace idlezarep
