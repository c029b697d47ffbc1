#pragma once
// One move-only owner type per Win32 handle kind. Each keeps a live count
// per kind, so tests can prove that nothing is left behind (Wine answers 0
// to GetGuiResources).
#include <windows.h>
#include <objbase.h>

#include <utility>

#include "SystemCom.h"

namespace ui {

// ComObject counts the program's own COM objects alive, whoever holds them.
enum class HandleKind {
  Kernel,
  Module,
  Window,
  Font,
  Bitmap,
  Pen,
  DeviceContext,
  MappedView,
  Timer,
  ComObject,
  Registry,
  LocalMemory,
  Count
};

// Handles of that kind currently held by owner types.
int LiveHandles(HandleKind kind);

namespace detail {
void CountOpened(HandleKind kind);
void CountClosed(HandleKind kind);
inline void CloseKernel(HANDLE h) { ::CloseHandle(h); }
inline void ReleaseModule(HMODULE h) { ::FreeLibrary(h); }
inline void DestroyWin(HWND h) { ::DestroyWindow(h); }
inline void DeleteGdi(HGDIOBJ h) { ::DeleteObject(h); }
inline void DeleteMemoryDC(HDC h) { ::DeleteDC(h); }
inline void UnmapView(void* p) { ::UnmapViewOfFile(p); }
inline void CloseRegistryKey(HKEY h) { ::RegCloseKey(h); }
inline void FreeLocal(HLOCAL h) { ::LocalFree(h); }
}  // namespace detail

template <typename T, HandleKind Kind, void (*Close)(T)>
class Owned {
 public:
  Owned() = default;
  explicit Owned(T handle) { reset(handle); }
  ~Owned() { reset(); }
  Owned(Owned&& other) noexcept : handle_(std::exchange(other.handle_, T{})) {}
  Owned& operator=(Owned&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, T{});
    }
    return *this;
  }
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;

  T get() const { return handle_; }
  explicit operator bool() const { return handle_ != T{}; }

  // Closes the held handle, if any, and takes `handle` (which may be null).
  void reset(T handle = T{}) {
    T old = std::exchange(handle_, T{});
    if (old) {
      Close(old);
      detail::CountClosed(Kind);
    }
    handle_ = handle;
    if (handle_) detail::CountOpened(Kind);
  }
  // The handle has been destroyed by the system already (a window's
  // WM_NCDESTROY): stop holding it without closing it again.
  void forget() {
    if (std::exchange(handle_, T{})) detail::CountClosed(Kind);
  }

 private:
  T handle_{};
};

using KernelHandle = Owned<HANDLE, HandleKind::Kernel, detail::CloseKernel>;
using ModuleHandle = Owned<HMODULE, HandleKind::Module, detail::ReleaseModule>;
using WindowHandle = Owned<HWND, HandleKind::Window, detail::DestroyWin>;
using FontHandle = Owned<HGDIOBJ, HandleKind::Font, detail::DeleteGdi>;
using BitmapHandle = Owned<HGDIOBJ, HandleKind::Bitmap, detail::DeleteGdi>;
using PenHandle = Owned<HGDIOBJ, HandleKind::Pen, detail::DeleteGdi>;
using MemoryDC = Owned<HDC, HandleKind::DeviceContext, detail::DeleteMemoryDC>;
using MappedView = Owned<void*, HandleKind::MappedView, detail::UnmapView>;
using RegistryKey = Owned<HKEY, HandleKind::Registry, detail::CloseRegistryKey>;
// Memory that a system call allocated with LocalAlloc for the caller to free
// (security descriptors and SID strings from the conversion functions).
using LocalMemory = Owned<HLOCAL, HandleKind::LocalMemory, detail::FreeLocal>;

namespace detail {
inline void ReleaseScreenDC(HDC h) { ::ReleaseDC(nullptr, h); }
}  // namespace detail

// The screen's device context (GetDC of no window), for measuring text.
using ScreenDC = Owned<HDC, HandleKind::DeviceContext, detail::ReleaseScreenDC>;

// The device context of one WM_PAINT, from BeginPaint to EndPaint.
class PaintScope {
 public:
  explicit PaintScope(HWND window) : window_(window), dc_(::BeginPaint(window, &paint_)) {
    if (dc_) detail::CountOpened(HandleKind::DeviceContext);
  }
  ~PaintScope() {
    ::EndPaint(window_, &paint_);
    if (dc_) detail::CountClosed(HandleKind::DeviceContext);
  }
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;
  HDC dc() const { return dc_; }

 private:
  HWND window_;
  PAINTSTRUCT paint_{};
  HDC dc_;
};

// Selects a GDI object into a DC for one scope and puts the old one back.
class SelectScope {
 public:
  SelectScope(HDC dc, HGDIOBJ object) : dc_(dc), old_(::SelectObject(dc, object)) {}
  ~SelectScope() { ::SelectObject(dc_, old_); }
  SelectScope(const SelectScope&) = delete;
  SelectScope& operator=(const SelectScope&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// One reference to a COM object, released with the owner.
template <typename T>
class ComRef {
 public:
  ComRef() = default;
  explicit ComRef(T* object) : object_(object) {}  // takes over a reference already counted
  ~ComRef() { reset(); }
  ComRef(ComRef&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  ComRef& operator=(ComRef&& other) noexcept {
    if (this != &other) {
      reset();
      object_ = std::exchange(other.object_, nullptr);
    }
    return *this;
  }
  ComRef(const ComRef&) = delete;
  ComRef& operator=(const ComRef&) = delete;

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }
  // For a function that hands out a new reference.
  T** put() {
    reset();
    return &object_;
  }
  // The same, for QueryInterface and the other calls that take a void**.
  void** putVoid() { return reinterpret_cast<void**>(put()); }
  void reset() {
    if (T* old = std::exchange(object_, nullptr)) old->Release();
  }

 private:
  T* object_ = nullptr;
};

// COM on this thread, in a single-threaded apartment (or the one `model`
// asks for), for one owner's lifetime. A thread already in COM (in either
// kind of apartment) stays as it was; each owner balances only its own
// start (S_FALSE, already initialised in this mode, counts as a start).
class ComApartment {
 public:
  explicit ComApartment(DWORD model = COINIT_APARTMENTTHREADED) {
    const HRESULT result = ui::CoInitializeEx(nullptr, model);
    started_ = SUCCEEDED(result);
    // Some other code put the thread in the multithreaded apartment: COM
    // works there as well, and uninitialising it is that code's business.
    ready_ = started_ || result == RPC_E_CHANGED_MODE;
  }
  ~ComApartment() {
    if (started_) ui::CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

  // COM can be used on this thread during the owner's lifetime.
  bool ready() const { return ready_; }

 private:
  bool started_ = false;
  bool ready_ = false;
};

}  // namespace ui
