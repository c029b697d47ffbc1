#include "Form.h"

#include <set>

#include "Application.h"
#include "FormDefinition.h"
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
  if (registered.count(name)) return;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = proc;
  wc.hInstance = ::GetModuleHandleW(nullptr);
  wc.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  wc.lpszClassName = name.c_str();
  if (!::RegisterClassExW(&wc)) throw std::runtime_error("the window class could not be registered");
  registered.insert(name);
}

}  // namespace

Form::Form(Component* owner) : Component(owner) {}

Form::~Form() = default;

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
  MakeCreateParams(params);
  HWND hwnd = ::CreateWindowExW(params.exStyle, className.c_str(), Widen(caption_).c_str(), params.style, left_,
                                top_, width_, height_, params.parent, nullptr, ::GetModuleHandleW(nullptr), this);
  // WM_NCCREATE has already handed the window to window_.
  if (!hwnd) throw std::runtime_error("the window could not be created");
}

void Form::Show() {
  visible_ = true;
  ::ShowWindow(Handle(), SW_SHOWNORMAL);
  ::BringWindowToTop(Handle());
}

void Form::Hide() {
  visible_ = false;
  if (window_) ::ShowWindow(window_.get(), SW_HIDE);
}

bool Form::Visible() const { return window_ && ::IsWindowVisible(window_.get()); }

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
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  if (window_)
    ::SetWindowPos(window_.get(), nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool Form::SetProperty(std::string_view name, const PropValue& value, const MethodTable& methods) {
  if (name == "Caption") {
    caption_ = StringValue(value);
  } else if (name == "Visible") {
    visible_ = BoolValue(value);
  } else if (name == "Left") {
    left_ = IntValue(value);
  } else if (name == "Top") {
    top_ = IntValue(value);
  } else if (name == "ClientWidth") {
    width_ = IntValue(value);
  } else if (name == "ClientHeight") {
    height_ = IntValue(value);
  } else if (name == "Color") {
    IntValue(value);  // the forms paint themselves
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
    case kReleaseMessage:
      if (!Owner()) delete this;  // only an unowned form frees itself
      return 0;
    default:
      return ::DefWindowProcW(window_.get(), message, wParam, lParam);
  }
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
