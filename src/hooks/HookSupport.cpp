#include "HookSupport.h"

#include "ui/MessageBox.h"

namespace idlezarep::hooks {

HMODULE LoadHookLibrary(const std::string& fileName) {
  return ::LoadLibraryExA(fileName.c_str(), nullptr, LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
}

void ShowHookBox(const char* text, const char* title) { ui::ShowMessageBox(text, title, MB_OK | MB_ICONERROR); }

void AttachSharedBlock(const char* mappingName, bool& attaching, ui::KernelHandle& mapping, ui::MappedView& view) {
  if (attaching) return;
  attaching = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{attaching};
  mapping.reset(::OpenFileMappingA(FILE_MAP_WRITE, FALSE, mappingName));
  if (mapping)
    view.reset(::MapViewOfFile(mapping.get(), FILE_MAP_READ | FILE_MAP_WRITE, 0, 0, 0));
  else
    ShowHookBox("cannot create share memory!", "Error");
  if (!view) {
    mapping.reset();
    ShowHookBox("cannot map share memory!", "Error");
  }
}

}  // namespace idlezarep::hooks
