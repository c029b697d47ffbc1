#include "HookTestSupport.h"

#include <sddl.h>

#include <cstring>
#include <string>
#include <utility>

#include "BlockSecurity.h"
#include "common/PublicFunc.h"
#include "hooks/HookSupport.h"
#include "ui/MessageBox.h"
#include "ui/Text.h"

namespace hooktest {

BoxRecorder::BoxRecorder() {
  ui::SetMessageBoxHook([this](const std::string& text, const std::string& title, unsigned flags) {
    boxes.push_back({text, title, flags});
    if (whileOpen) whileOpen();
    return IDOK;
  });
}

BoxRecorder::~BoxRecorder() { ui::SetMessageBoxHook(nullptr); }

FakeLog::FakeLog()
    : mapping_(::CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(fakehook::Log),
                                    fakehook::kLogName)),
      view_(::MapViewOfFile(mapping_.get(), FILE_MAP_WRITE, 0, 0, 0)) {
  std::memset(view_.get(), 0, sizeof(fakehook::Log));
}

std::vector<fakehook::Entry> FakeLog::Entries() const {
  const auto* log = static_cast<const fakehook::Log*>(view_.get());
  return {log->entries, log->entries + log->count};
}

std::vector<fakehook::Call> FakeLog::Calls() const {
  std::vector<fakehook::Call> calls;
  for (const auto& entry : Entries()) calls.push_back(entry.call);
  return calls;
}

namespace {
// The security a library that keeps the contract gives its block: the
// person's account alone, at the process's level (hooklibs/BlockSecurity.h).
ui::LocalMemory OwnBlockSecurity() {
  ui::LocalMemory security = hooklib::BlockSecurity(true);
  return security ? std::move(security) : hooklib::BlockSecurity(false);
}
}  // namespace

bool HookDriver::CreateBlock(const char* name, DWORD size) {
  const ui::LocalMemory security = OwnBlockSecurity();
  SECURITY_ATTRIBUTES attributes{sizeof attributes, security.get(), FALSE};
  return CreateBlockWith(name, size, &attributes);
}

bool HookDriver::CreateOpenBlock(const char* name, DWORD size, const char* sddl) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (sddl && !::ConvertStringSecurityDescriptorToSecurityDescriptorA(sddl, SDDL_REVISION_1, &descriptor, nullptr))
    return false;
  const ui::LocalMemory held(descriptor);
  SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
  return CreateBlockWith(name, size, sddl ? &attributes : nullptr);
}

bool HookDriver::CreateBlockWith(const char* name, DWORD size, SECURITY_ATTRIBUTES* attributes) {
  mapping_.reset(::CreateFileMappingA(INVALID_HANDLE_VALUE, attributes, PAGE_READWRITE, 0, size, name));
  view_.reset(mapping_ ? ::MapViewOfFile(mapping_.get(), FILE_MAP_WRITE, 0, 0, 0) : nullptr);
  return mapping_ && view_;
}

bool HookDriver::CreateReadOnlyBlock(const char* name, DWORD size) {
  char folder[MAX_PATH];
  ::GetTempPathA(MAX_PATH, folder);
  const std::string path = std::string(folder) + "idlezarep-block-" + std::to_string(::GetCurrentProcessId());
  {
    ui::KernelHandle writer(::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    const std::string zeros(size, '\0');
    DWORD written = 0;
    ::WriteFile(writer.get(), zeros.data(), size, &written, nullptr);
  }
  file_.reset(::CreateFileA(path.c_str(), GENERIC_READ | DELETE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE, nullptr));
  if (file_.get() == INVALID_HANDLE_VALUE) file_.forget();
  const ui::LocalMemory security = OwnBlockSecurity();
  SECURITY_ATTRIBUTES attributes{sizeof attributes, security.get(), FALSE};
  mapping_.reset(file_ ? ::CreateFileMappingA(file_.get(), &attributes, PAGE_READONLY, 0, 0, name) : nullptr);
  return static_cast<bool>(mapping_);
}

void HookDriver::CloseBlock() {
  view_.reset();
  mapping_.reset();
  file_.reset();
}

LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return ::SendMessageA(window, message, wParam, lParam);
}

PlantedLibrary::PlantedLibrary(const char* library) {
  wchar_t temp[MAX_PATH];
  ::GetTempPathW(MAX_PATH, temp);
  folder_ = std::wstring(temp) + L"idlezarep-planted-" + std::to_wstring(::GetCurrentProcessId());
  file_ = folder_ + L"\\Planted.dll";
  ::CreateDirectoryW(folder_.c_str(), nullptr);
  const std::wstring source = idlezarep::ExecutableFolderW() + ui::Widen(library);
  planted_ = ::CopyFileW(source.c_str(), file_.c_str(), FALSE) != 0;
  wchar_t oldFolder[MAX_PATH];
  ::GetCurrentDirectoryW(MAX_PATH, oldFolder);
  oldFolder_ = oldFolder;
  oldPath_.resize(32767);
  oldPath_.resize(::GetEnvironmentVariableW(L"PATH", oldPath_.data(), static_cast<DWORD>(oldPath_.size())));
  ::SetCurrentDirectoryW(folder_.c_str());
  ::SetEnvironmentVariableW(L"PATH", (folder_ + L";" + oldPath_).c_str());
}

PlantedLibrary::~PlantedLibrary() {
  ::SetCurrentDirectoryW(oldFolder_.c_str());
  ::SetEnvironmentVariableW(L"PATH", oldPath_.c_str());
  ::DeleteFileW(file_.c_str());
  ::RemoveDirectoryW(folder_.c_str());
}

bool BlockExists(const char* name) {
  return static_cast<bool>(ui::KernelHandle(::OpenFileMappingA(FILE_MAP_READ, FALSE, name)));
}

LiveCounts Live() {
  return {ui::LiveHandles(ui::HandleKind::Kernel), ui::LiveHandles(ui::HandleKind::Module),
          ui::LiveHandles(ui::HandleKind::Window), ui::LiveHandles(ui::HandleKind::MappedView)};
}

}  // namespace hooktest
