#pragma once
// Forms: top-level windows built from a form definition embedded as a
// resource named after the form's class. The window class name is the
// form's class name and the window text its caption.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Component.h"
#include "Handles.h"

namespace ui {

class Canvas;
class Label;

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
  // The window text, at once if the window exists.
  void SetCaption(const std::string& caption);
  void Show();
  // Shows the window without taking the keyboard focus from the window the
  // person is working in, and raises it to the top of its band.
  void ShowNoActivate();
  void Hide();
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
  // Moves or resizes the window at once; a new size repaints it whole, so
  // nothing drawn against the old edges stays on screen.
  void SetBounds(int left, int top, int width, int height);

  // Painting: the client area is filled with Color, then OnPaint draws on
  // Canvas(), then the labels are drawn on top in definition order.
  std::int32_t Color() const { return color_; }
  void SetColor(std::int32_t color);
  ui::Canvas& Canvas();  // only while painting

  bool SetProperty(std::string_view name, const PropValue& value, const MethodTable& methods) override;

  NotifyEvent OnCreate;
  CloseEvent OnClose;
  NotifyEvent OnPaint;
  // A press and release of the left button over the window, not over a label.
  NotifyEvent OnClick;

 protected:
  // Loads the definition resource, sets every stored property, then runs OnCreate.
  void LoadDefinition();
  // Handlers the definition may name; derived forms add theirs before LoadDefinition.
  MethodTable& Methods() { return methods_; }

  // The window's styles: a borderless form starts from a popup window, a
  // stay-on-top form from a top-most one; derived forms adjust them.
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

  // Message handlers.
  void OnPaintMessage();
  void OnLeftButtonDown(POINT point);
  void OnLeftButtonUp(POINT point);
  void OnMouseMove(POINT point);
  void OnMouseLeave();

  friend class Label;
  void AddLabel(Label* label) { labels_.push_back(label); }
  void RemoveLabel(Label* label);
  Label* LabelAt(POINT point) const;
  void SetHoverLabel(Label* label);

  WindowHandle window_;
  MethodTable methods_;
  std::string caption_;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  std::int32_t color_ = clBtnFace;
  bool borderless_ = false;
  bool stayOnTop_ = false;
  std::vector<Label*> labels_;  // owned as components; in definition order
  ui::Canvas* paintCanvas_ = nullptr;
  bool pressed_ = false;
  Label* pressedLabel_ = nullptr;
  Label* hoverLabel_ = nullptr;
  bool trackingLeave_ = false;
};

}  // namespace ui
