#include "Com.h"

#include "hooks/HookSupport.h"
#include "ui/SystemLibrary.h"

namespace idlezarep::com {

namespace {

struct Ole32 {
  using Initialize = HRESULT(WINAPI*)(void*, DWORD);
  using Uninitialize = void(WINAPI*)();
  using Create = HRESULT(WINAPI*)(REFCLSID, IUnknown*, DWORD, REFIID, void**);

  Initialize initialize = nullptr;
  Uninitialize uninitialize = nullptr;
  Create create = nullptr;

  bool complete() const { return initialize && uninitialize && create; }
};

const Ole32& Library() {
  static const Ole32 ole32 = [] {
    Ole32 entries;
    if (HMODULE module = ui::LoadSystemLibrary(L"ole32.dll")) {
      entries.initialize = hooks::ProcAddress<Ole32::Initialize>(module, "CoInitializeEx");
      entries.uninitialize = hooks::ProcAddress<Ole32::Uninitialize>(module, "CoUninitialize");
      entries.create = hooks::ProcAddress<Ole32::Create>(module, "CoCreateInstance");
    }
    return entries;
  }();
  return ole32;
}

}  // namespace

Apartment::Apartment() {
  const Ole32& ole32 = Library();
  if (!ole32.complete()) return;
  const HRESULT result = ole32.initialize(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  // S_FALSE (already initialised in this mode) counts too and is balanced.
  uninitialise_ = SUCCEEDED(result);
  ready_ = uninitialise_ || result == RPC_E_CHANGED_MODE;
}

Apartment::~Apartment() {
  if (uninitialise_) Library().uninitialize();
}

HRESULT CreateInstance(REFCLSID clsid, REFIID iid, void** object) {
  *object = nullptr;
  const Ole32& ole32 = Library();
  if (!ole32.complete()) return E_NOTIMPL;
  return ole32.create(clsid, nullptr, CLSCTX_INPROC_SERVER, iid, object);
}

}  // namespace idlezarep::com
