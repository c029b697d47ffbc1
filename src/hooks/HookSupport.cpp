#include "HookSupport.h"

#include "BlockCheck.h"
#include "HookLibraryPath.h"
#include "common/PublicFunc.h"
#include "ui/MessageBox.h"
#include "ui/Text.h"

namespace idlezarep::hooks {

HMODULE LoadWithSearchFlags(const wchar_t* fileName, DWORD flags) { return ::LoadLibraryExW(fileName, nullptr, flags); }

HMODULE LoadHookLibrary(const std::string& fileName, FlaggedLoad flaggedLoad) {
  const std::wstring name = ui::Widen(fileName);
  HMODULE module = flaggedLoad(name.c_str(), LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (module) return module;
  // Any other failure is final: the flags searched the program's folder.
  if (::GetLastError() != ERROR_INVALID_PARAMETER) return nullptr;
  return LoadFromFolder(ExecutableFolderW(), fileName);
}

HMODULE LoadFromFolder(const std::wstring& folder, const std::string& fileName) {
  const std::wstring path = HookLibraryPath(folder, ui::Widen(fileName));
  if (path.empty()) return nullptr;
  // A full path is not searched for; the altered search order looks for the
  // library's own dependencies beside it.
  return ::LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

void ShowHookBox(const char* text, const char* title) { ui::ShowMessageBox(text, title, MB_OK | MB_ICONERROR); }

void AttachSharedBlock(const char* mappingName, bool& attaching, bool& refused, ui::KernelHandle& mapping,
                       ui::MappedView& view) {
  if (attaching || refused) return;
  attaching = true;
  struct Done {
    explicit Done(bool& f) : flag(f) {}
    Done(const Done&) = delete;
    Done& operator=(const Done&) = delete;
    ~Done() { flag = false; }
    bool& flag;
  } done{attaching};
  mapping.reset(::OpenFileMappingA(FILE_MAP_WRITE | READ_CONTROL, FALSE, mappingName));
  // A block that lets the program write but hides its security is not ours.
  if (!mapping && ::GetLastError() == ERROR_ACCESS_DENIED)
    mapping.reset(::OpenFileMappingA(FILE_MAP_WRITE, FALSE, mappingName));
  if (mapping && CheckBlock(mapping.get()) != BlockVerdict::Ours) {
    mapping.reset();
    refused = true;
    return;
  }
  if (mapping) view.reset(::MapViewOfFile(mapping.get(), FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, 0));
  else ShowHookBox("cannot create share memory!", "Error");
  if (!view) {
    mapping.reset();
    ShowHookBox("cannot map share memory!", "Error");
  }
}

}  // namespace idlezarep::hooks
