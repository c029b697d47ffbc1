#pragma once
// The application object: owns the forms, runs the message loop on the
// GUI thread, and reports errors that escape a handler.
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ui {

class Form;

class Application {
 public:
  static Application& Instance();

  void Initialize() {}
  // Constructs a form (which loads its definition and runs its creation
  // handler), creates its window hidden, and keeps it until Run returns.
  // The first form created is the main form.
  template <typename F>
  F* CreateForm() {
    auto form = std::make_unique<F>(nullptr);
    F* raw = form.get();
    Adopt(std::move(form));
    return raw;
  }
  void SetShowMainForm(bool show) { showMainForm_ = show; }
  Form* MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }

  // Fetches and dispatches messages until Terminate; then frees the forms.
  void Run();
  // Ends the loop once the messages already queued have been handled.
  void Terminate();
  // Frees the forms (newest first), as at the end of Run.
  void DestroyForms();

  // Shows an error that escaped a handler; the program goes on.
  void HandleException(const std::exception& error);
  void HandleUnknownException();

  const std::string& Title() const { return title_; }

 private:
  void Adopt(std::unique_ptr<Form> form);

  std::vector<std::unique_ptr<Form>> forms_;
  bool showMainForm_ = true;
  std::string title_ = "IdleZarep";
};

// Runs `body` and hands any error to the application object: no exception
// may escape a window, timer or hook callback.
template <typename Body>
void Guarded(Body&& body) noexcept {
  try {
    std::forward<Body>(body)();
  } catch (const std::exception& error) {
    Application::Instance().HandleException(error);
  } catch (...) {
    Application::Instance().HandleUnknownException();
  }
}

}  // namespace ui
