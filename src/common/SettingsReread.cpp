#include "SettingsReread.h"

namespace idlezarep {

void SettingsReread::Read(const FileStamp& stamp) {
  read_ = stamp;
  readAgain_ = false;
}

}  // namespace idlezarep
