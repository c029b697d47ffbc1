#pragma once
// Screen readers call the popup's accessible objects through COM, from UI
// Automation's and the system's code: an exception must never unwind into
// it (that would end the program). Each method's body runs inside Guarded.
#include <windows.h>

namespace idlezarep {

// The body's answer, or E_FAIL when it throws, whatever it throws.
template <typename Body>
HRESULT Guarded(const Body& body) noexcept {
  try {
    return body();
  } catch (...) {
    return E_FAIL;
  }
}

}  // namespace idlezarep
