// The common base of the framework's controls.
//
// A control belongs to one window and has a place in it (Left, Top, Width, Height in the window's
// content coordinates, also for controls inside a container), a parent (the window itself, or a
// container control such as a group box), locks that say which window edges it keeps its distance
// to when the window is resized, and a font. Enabled and Visible are the control's own settings;
// what the user sees also depends on the parent: a control inside a disabled group box is
// disabled too, and comes back with its own setting when the group box is enabled again.
//
// Several controls may share one name as a control set, told apart by Index; a control outside a
// set has the index -1.
//
// Each control has a native view (Handle), made when it is first asked for.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/appkit/Runtime.h"
#include "platform/desk/Windows.h"

namespace framework {

class Window;

class Control {
 public:
  explicit Control(std::string name) : name_(std::move(name)) {}
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& Name() const { return name_; }
  // The index within a control set; -1 outside a set.
  int64_t Index() const { return index_; }
  void SetIndex(int64_t index) { index_ = index; }
  // The window that holds the control (nullptr before it was added to one).
  framework::Window* TrueWindow() const { return window_; }
  // The container the control lies in, or nullptr for the window itself.
  Control* Parent() const { return parent_; }
  // Puts the control into a container of the same window (nullptr: the window).
  void SetParent(Control* parent);

  int64_t Left = 0, Top = 0, Width = 0, Height = 0;
  bool LockLeft = false, LockTop = false, LockRight = false, LockBottom = false;

  std::string TextFont = "System";
  double TextSize = 0;  // 0: the font's default size
  bool Bold = false, Italic = false, Underline = false;

  // Order of the control among its parent's children when the user presses Tab.
  int64_t TabIndex = 0;
  bool TabStop = true;
  std::string HelpTag;
  bool Transparent = false;
  // Whether the control is drawn inactive while its window is not the key window.
  bool AllowAutoDeactivate = true;

  // The control's own setting.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  // What the user sees: the own setting and that of every container around it.
  bool EffectivelyEnabled() const;
  bool EffectivelyVisible() const;

  // Whether the control can hold the keyboard focus (and so is in the tab order).
  virtual bool AcceptsFocus() const { return false; }
  bool HasFocus() const;
  void SetFocus();

  // The native view behind the control.
  appkit::Id Handle() const;
  // The native view that becomes first responder while the control has the focus: the handle,
  // or the view inside it that takes the keys (a text area's text view, not its scroll view).
  virtual appkit::Id FocusView() const { return Handle(); }

  // Raised once, when the window has created all its controls, before the window's own Open.
  std::function<void(Control&)> Open;

  // ---- The user, through the desktop --------------------------------------------------------------
  // A click on the control. A control that is disabled as the user sees it ignores it; so does a
  // control of a window that a modal session of another window blocks.
  void Click();
  // Whether the control takes a key that its window would otherwise use itself while the control
  // has the focus (Return in a multi-line text area, Tab where it types a tab).
  virtual bool WantsKey(const std::string& key) const {
    (void)key;
    return false;
  }
  // A key sent to the control while it has the focus; answers whether it was used.
  virtual bool KeyDown(const std::string& key) {
    (void)key;
    return false;
  }
  // How the user sees the control.
  virtual desk::ControlLook Look() const;

  // The name shown to the user in listings: "CheckBox1", "ShowHide(3)".
  std::string DisplayName() const;

 protected:
  // What a click does on an enabled control.
  virtual void Clicked() {}
  // Makes the native view; the base makes a plain view.
  virtual appkit::Id MakeNativeView() const;
  // The kind shown in listings and pictures.
  virtual std::string Kind() const { return "Control"; }
  // Raises the control's Open event (the window calls it).
  virtual void RaiseOpen();

 private:
  friend class Window;

  std::string name_;
  int64_t index_ = -1;
  framework::Window* window_ = nullptr;
  Control* parent_ = nullptr;
  bool enabled_ = true;
  bool visible_ = true;
  mutable appkit::Id view_;
};

// The framework's name for a control that has a place in its window; here every control has one.
using RectControl = Control;

}  // namespace framework
