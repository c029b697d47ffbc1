#include "Form.h"

#include <algorithm>
#include <ranges>
#include <set>
#include <stdexcept>

#include "Application.h"
#include "Canvas.h"
#include "FormDefinition.h"
#include "Label.h"
#include "Text.h"

namespace ui {
namespace {

// Posted to a form by Release; handled before any later WM_TIMER or WM_PAINT.
constexpr UINT kReleaseMessage = WM_APP + 0x3F00;

std::string LoadDefinitionText(const char* resourceName) {
  HMODULE module = ::GetModuleHandleW(nullptr);
  HRSRC info = ::FindResourceW(module, Widen(resourceName).c_str(), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
  if (!info) throw FormDefinitionError(std::string("no form definition resource ") + resourceName);
  HGLOBAL data = ::LoadResource(module, info);
  const char* bytes = static_cast<const char*>(::LockResource(data));
  return std::string(bytes, ::SizeofResource(module, info));
}

void RegisterWindowClass(const std::wstring& name, WNDPROC proc) {
  static std::set<std::wstring> registered;
  if (registered.contains(name)) return;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = proc;
  wc.hInstance = ::GetModuleHandleW(nullptr);
  wc.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.lpszClassName = name.c_str();
  if (!::RegisterClassExW(&wc)) throw std::runtime_error("the window class could not be registered");
  registered.insert(name);
}

POINT PointOf(LPARAM lParam) { return {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}; }

}  // namespace

Form::Form(Component* owner) : Component(owner) {}

Form::~Form() {
  window_.reset();
  // The labels are freed with the components, after this form is gone.
  for (Label* label : labels_) label->parent_ = nullptr;
}

void Form::LoadDefinition() {
  LoadComponents(*this, ParseFormDefinition(LoadDefinitionText(ClassName())), methods_);
  if (OnCreate) Guarded([this] { OnCreate(*this); });
}

HWND Form::Handle() {
  if (!window_) CreateWindowNow();
  return window_.get();
}

void Form::MakeCreateParams(CreateParams&) {}

void Form::CreateWindowNow() {
  const std::wstring className = Widen(ClassName());
  RegisterWindowClass(className, &Form::StaticWndProc);
  CreateParams params;
  if (borderless_) params.style = WS_POPUP | WS_CLIPCHILDREN;
  if (stayOnTop_) params.exStyle |= WS_EX_TOPMOST;
  MakeCreateParams(params);
  HWND hwnd = ::CreateWindowExW(params.exStyle, className.c_str(), Widen(caption_).c_str(), params.style, left_, top_,
                                width_, height_, params.parent, nullptr, ::GetModuleHandleW(nullptr), this);
  // WM_NCCREATE has already handed the window to window_.
  if (!hwnd) throw std::runtime_error("the window could not be created");
}

void Form::Show() {
  ::ShowWindow(Handle(), SW_SHOWNORMAL);
  ::BringWindowToTop(Handle());
}

void Form::ShowNoActivate() {
  ::ShowWindow(Handle(), SW_SHOWNOACTIVATE);
  ::SetWindowPos(Handle(), stayOnTop_ ? HWND_TOPMOST : HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Form::Hide() {
  if (window_) ::ShowWindow(window_.get(), SW_HIDE);
}

void Form::Close() {
  CloseAction action = CloseAction::Hide;
  DoClose(action);
  if (action == CloseAction::None) return;
  if (Application::Instance().MainForm() == this) {
    Application::Instance().Terminate();
  } else if (action == CloseAction::Hide) {
    Hide();
  } else if (action == CloseAction::Minimize) {
    if (window_) ::ShowWindow(window_.get(), SW_MINIMIZE);
  } else {
    Release();
  }
}

void Form::DoClose(CloseAction& action) {
  if (OnClose) OnClose(*this, action);
}

void Form::Release() { ::PostMessageW(Handle(), kReleaseMessage, 0, 0); }

void Form::SetBounds(int left, int top, int width, int height) {
  const bool resized = width != width_ || height != height_;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  if (!window_) return;
  ::SetWindowPos(window_.get(), nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  // Windows keeps the pixels that stay inside the new size; what was drawn
  // relative to the old bottom or right edge would stay there.
  if (resized) ::InvalidateRect(window_.get(), nullptr, FALSE);
}

void Form::SetCaption(const std::string& caption) {
  caption_ = caption;
  if (window_) ::SetWindowTextW(window_.get(), Widen(caption_).c_str());
}

void Form::SetColor(std::int32_t color) {
  color_ = color;
  if (window_) ::InvalidateRect(window_.get(), nullptr, FALSE);
}

Canvas& Form::Canvas() {
  if (!paintCanvas_) throw std::logic_error("a form's canvas is there only while it paints");
  return *paintCanvas_;
}

bool Form::SetProperty(std::string_view name, const PropValue& value, const MethodTable& methods) {
  if (name == "Caption") {
    caption_ = StringValue(value);
  } else if (name == "Visible") {
    BoolValue(value);  // checked only: the application decides which forms are shown
  } else if (name == "Left") {
    left_ = IntValue(value);
  } else if (name == "Top") {
    top_ = IntValue(value);
  } else if (name == "ClientWidth") {
    width_ = IntValue(value);
  } else if (name == "ClientHeight") {
    height_ = IntValue(value);
  } else if (name == "Color") {
    color_ = IntValue(value);
  } else if (name == "BorderStyle") {
    const std::string& style = IdentValue(value);
    if (style != "bsNone" && style != "bsSingle" && style != "bsSizeable")
      throw FormDefinitionError("unsupported border style " + style);
    borderless_ = style == "bsNone";
  } else if (name == "FormStyle") {
    const std::string& style = IdentValue(value);
    if (style != "fsNormal" && style != "fsStayOnTop") throw FormDefinitionError("unsupported form style " + style);
    stayOnTop_ = style == "fsStayOnTop";
  } else if (name == "OnPaint") {
    OnPaint = methods.Get<NotifyEvent>(IdentValue(value));
  } else if (name == "OnClick") {
    OnClick = methods.Get<NotifyEvent>(IdentValue(value));
  } else if (name == "OnCreate") {
    OnCreate = methods.Get<NotifyEvent>(IdentValue(value));
  } else if (name == "OnClose") {
    OnClose = methods.Get<CloseEvent>(IdentValue(value));
  } else {
    return Component::SetProperty(name, value, methods);
  }
  return true;
}

LRESULT Form::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      Close();
      return 0;
    case WM_PAINT:
      OnPaintMessage();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT fills the whole area itself
    case WM_LBUTTONDOWN:
      OnLeftButtonDown(PointOf(lParam));
      return 0;
    case WM_LBUTTONUP:
      OnLeftButtonUp(PointOf(lParam));
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(PointOf(lParam));
      return 0;
    case WM_MOUSELEAVE:
      OnMouseLeave();
      return 0;
    case kReleaseMessage:
      if (!Owner()) delete this;  // only an unowned form frees itself
      return 0;
    default:
      return ::DefWindowProcW(window_.get(), message, wParam, lParam);
  }
}

void Form::OnPaintMessage() {
  PaintScope paint(window_.get());
  ui::Canvas canvas(paint.dc());
  RECT client;
  ::GetClientRect(window_.get(), &client);
  canvas.FillRect(client, color_);
  paintCanvas_ = &canvas;
  struct CanvasInUse {
    explicit CanvasInUse(Form* f) : form(f) {}
    CanvasInUse(const CanvasInUse&) = delete;
    CanvasInUse& operator=(const CanvasInUse&) = delete;
    ~CanvasInUse() { form->paintCanvas_ = nullptr; }
    Form* form;
  } inUse{this};
  if (OnPaint) OnPaint(*this);
  for (Label* label : labels_) label->Paint(canvas);
}

Label* Form::LabelAt(POINT point) const {
  for (Label* label : std::views::reverse(labels_))
    if (label->Contains(point)) return label;
  return nullptr;
}

void Form::RemoveLabel(Label* label) {
  labels_.erase(std::remove(labels_.begin(), labels_.end(), label), labels_.end());
  if (pressedLabel_ == label) pressedLabel_ = nullptr;
  if (hoverLabel_ == label) hoverLabel_ = nullptr;
}

// A click is a press and a release over the same label (or over the window
// outside every label); the window holds the mouse in between.
void Form::OnLeftButtonDown(POINT point) {
  pressed_ = true;
  pressedLabel_ = LabelAt(point);
  ::SetCapture(window_.get());
}

void Form::OnLeftButtonUp(POINT point) {
  if (!pressed_) return;
  pressed_ = false;
  Label* target = std::exchange(pressedLabel_, nullptr);
  ::ReleaseCapture();
  RECT client;
  ::GetClientRect(window_.get(), &client);
  if (target) {
    if (target->Contains(point)) target->Click();
  } else if (::PtInRect(&client, point) && OnClick) {
    OnClick(*this);
  }
}

void Form::OnMouseMove(POINT point) {
  if (!trackingLeave_) {
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window_.get(), 0};
    trackingLeave_ = ::TrackMouseEvent(&track);
  }
  SetHoverLabel(LabelAt(point));
}

void Form::OnMouseLeave() {
  trackingLeave_ = false;
  SetHoverLabel(nullptr);
}

void Form::SetHoverLabel(Label* label) {
  if (label == hoverLabel_) return;
  Label* left = std::exchange(hoverLabel_, label);
  if (left) left->MouseLeave();
  if (label) label->MouseEnter();
}

LRESULT CALLBACK Form::StaticWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* form = static_cast<Form*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    form->window_.reset(hwnd);
  }
  auto* form = reinterpret_cast<Form*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (message == WM_NCDESTROY && form) {
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    form->window_.forget();
    form = nullptr;
  }
  if (!form) return ::DefWindowProcW(hwnd, message, wParam, lParam);
  LRESULT result = 0;
  Guarded([&] { result = form->WndProc(message, wParam, lParam); });
  return result;
}

}  // namespace ui
