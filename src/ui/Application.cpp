#include "Application.h"

#include <windows.h>

#include "Form.h"
#include "MessageBox.h"

namespace ui {

Application& Application::Instance() {
  static Application app;
  return app;
}

void Application::Adopt(std::unique_ptr<Form> form) {
  form->Handle();  // the window exists from here on, hidden
  forms_.push_back(std::move(form));
}

void Application::Run() {
  if (showMainForm_ && MainForm()) MainForm()->Show();
  MSG msg;
  while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  DestroyForms();
}

void Application::Terminate() { ::PostQuitMessage(0); }

void Application::DestroyForms() {
  while (!forms_.empty()) forms_.pop_back();
}

void Application::HandleException(const std::exception& error) {
  ShowMessageBox(error.what(), title_, MB_OK | MB_ICONERROR);
}

void Application::HandleUnknownException() {
  ShowMessageBox("An unknown error occurred.", title_, MB_OK | MB_ICONERROR);
}

}  // namespace ui
