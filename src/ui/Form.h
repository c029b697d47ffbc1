#pragma once
// Forms: top-level windows built from a form definition embedded as a
// resource named after the form's class. The window class name is the
// form's class name and the window text its caption.
#include <windows.h>

#include <functional>
#include <string>

#include "Component.h"
#include "Handles.h"

namespace ui {

enum class CloseAction { None, Hide, Free, Minimize };
using CloseEvent = std::function<void(Component& sender, CloseAction& action)>;

class Form : public Component {
 public:
  explicit Form(Component* owner);
  ~Form() override;

  // The class name: window class name and definition resource name.
  virtual const char* ClassName() const = 0;

  // The window, created hidden on first use.
  HWND Handle();
  bool HandleAllocated() const { return static_cast<bool>(window_); }

  const std::string& Caption() const { return caption_; }
  void Show();
  void Hide();
  bool Visible() const;
  // The close query succeeds; OnClose may change the action. The main
  // form's close terminates the application; Free releases the form.
  void Close();
  // Frees the form once the handler now running has returned, before any
  // further tick or paint reaches it.
  void Release();

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int value) { SetBounds(value, top_, width_, height_); }
  void SetTop(int value) { SetBounds(left_, value, width_, height_); }
  void SetWidth(int value) { SetBounds(left_, top_, value, height_); }
  void SetHeight(int value) { SetBounds(left_, top_, width_, value); }
  void SetBounds(int left, int top, int width, int height);

  bool SetProperty(std::string_view name, const PropValue& value, const MethodTable& methods) override;

  NotifyEvent OnCreate;
  CloseEvent OnClose;

 protected:
  // Loads the definition resource, sets every stored property, then runs OnCreate.
  void LoadDefinition();
  // Handlers the definition may name; derived forms add theirs before LoadDefinition.
  MethodTable& Methods() { return methods_; }

  struct CreateParams {
    DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    DWORD exStyle = 0;
    HWND parent = nullptr;
  };
  virtual void MakeCreateParams(CreateParams& params);

  // The window's messages; the default forwards to DefWindowProcW.
  virtual LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam);
  virtual void DoClose(CloseAction& action);

 private:
  static LRESULT CALLBACK StaticWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void CreateWindowNow();

  WindowHandle window_;
  MethodTable methods_;
  std::string caption_;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = false;
};

}  // namespace ui
