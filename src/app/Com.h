#pragma once
// COM for the few questions that need it (the audio sessions, the camera's
// activity monitor), without linking ole32: the program spends its day idle,
// so the library is loaded the first time a reminder asks, then kept.
#include <windows.h>
#include <unknwn.h>

#include <utility>

namespace idlezarep::com {

// Owns one reference to a COM interface.
template <typename T>
class Ptr {
 public:
  Ptr() = default;
  ~Ptr() { reset(); }
  Ptr(Ptr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  Ptr& operator=(Ptr&& other) noexcept {
    if (this != &other) {
      reset();
      object_ = std::exchange(other.object_, nullptr);
    }
    return *this;
  }
  Ptr(const Ptr&) = delete;
  Ptr& operator=(const Ptr&) = delete;

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

  // For a call that hands out a new reference: releases the old one first.
  T** put() {
    reset();
    return &object_;
  }
  void** putVoid() { return reinterpret_cast<void**>(put()); }

  void reset() {
    if (T* old = std::exchange(object_, nullptr)) old->Release();
  }

 private:
  T* object_ = nullptr;
};

// COM on this thread for one scope. The GUI thread joins a single-threaded
// apartment, as a thread with windows must. A thread that some other code
// already put in the multithreaded apartment stays there (RPC_E_CHANGED_MODE):
// COM works in it as well, and uninitialising it is that code's business.
class Apartment {
 public:
  Apartment();
  ~Apartment();
  Apartment(const Apartment&) = delete;
  Apartment& operator=(const Apartment&) = delete;

  // COM can be used on this thread during the scope.
  bool ready() const { return ready_; }

 private:
  bool ready_ = false;
  bool uninitialise_ = false;
};

// CoCreateInstance for an in-process server; E_NOTIMPL without ole32.
HRESULT CreateInstance(REFCLSID clsid, REFIID iid, void** object);

}  // namespace idlezarep::com
