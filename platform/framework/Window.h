// The framework's windows and the controls they hold.
//
// A window is made with AddWindow, which hands it to the framework: the framework owns every
// open window, builds it (Layout, CreateControls, then the Open event) and shows it when it is
// marked visible. Close raises the Close event; the window is then gone from the framework and
// released once the current event has finished, so FindWindow no longer finds it. Windows belong
// to the process that made them: a new process of the application starts with none.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace framework {

class Window;

class Control {
 public:
  explicit Control(std::string name) : name_(std::move(name)) {}
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& Name() const { return name_; }

 private:
  std::string name_;
};

// A multi-line text area. Positions and lengths count characters (code points).
class TextArea : public Control {
 public:
  using Control::Control;

  const std::string& Text() const { return text_; }
  // Replaces the text; the caret moves to its end.
  void SetText(const std::string& text);
  int64_t SelStart() const { return selStart_; }
  // Moves the selection's start, keeping it inside the text; the selection length is kept as far
  // as the text allows.
  void SetSelStart(int64_t start);
  int64_t SelLength() const { return selLength_; }
  void SetSelLength(int64_t length);

 private:
  int64_t Length() const;

  std::string text_;
  int64_t selStart_ = 0;
  int64_t selLength_ = 0;
};

class Window {
 public:
  explicit Window(std::string name) : name_(std::move(name)) {}
  virtual ~Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The window's name as the window editor gave it (not its title).
  const std::string& Name() const { return name_; }
  std::string Title;

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Closes the window: the Close event runs, the window disappears and is gone.
  void Close();
  bool Closed() const { return closed_; }

  // The control of this name, or nullptr.
  Control* FindControl(const std::string& name) const;

  // Set-up run by the framework when the window is built, and its events.
  virtual void Layout() {}
  virtual void CreateControls() {}
  virtual void Event_Open() {}
  virtual void Event_Close() {}

 protected:
  // Whether the framework shows the window once it is built.
  bool VisibleAtStart = true;
  // Adds a control to the window (during CreateControls) and returns it.
  template <class C>
  C& AddControl(std::unique_ptr<C> control) {
    C& ref = *control;
    controls_.push_back(std::move(control));
    return ref;
  }

 private:
  friend Window& AddWindow(std::shared_ptr<Window> window);

  std::string name_;
  bool visible_ = false;
  bool closed_ = false;
  std::vector<std::unique_ptr<Control>> controls_;
};

// Hands a new window to the framework, which builds it and, when it is marked visible, shows it.
Window& AddWindow(std::shared_ptr<Window> window);
template <class W>
W& AddWindow(std::shared_ptr<W> window) {
  return static_cast<W&>(AddWindow(std::shared_ptr<Window>(std::move(window))));
}

// The open window of the running process with this name, hidden or shown, or nullptr.
Window* FindWindow(const std::string& name);

}  // namespace framework
