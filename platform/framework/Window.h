// The framework's windows.
//
// A window is made with AddWindow, which hands it to the framework: the framework owns every
// open window and builds it in this order: Layout (the window applies its property record),
// CreateControls, AddMenuHandlers, the Open event of each control in creation order, then the
// window's own Open event; a window whose record says Visible is shown as it opens, in front of
// the desktop's other windows. Close raises the Close event; the window is then gone from the
// framework and from the desktop, and released once the current event has finished, so
// FindWindow no longer finds it. Windows belong to the process that made them: a new process of
// the application starts with none.
//
// ShowModal runs a nested modal session on the desktop's event queue and returns only when the
// window has closed; while it runs, the other windows of the application take no clicks, and a
// menu item works only when its command goes to the modal window (see Menu.h). The modal window
// keeps the front and the keys: any other window of the application opened, shown, brought
// forward or back from the Dock meanwhile comes in just behind it. When the
// application's process is killed or quits during the session, its windows leave the desktop and
// the session ends with it: ShowModal raises desk::ModalSessionEnded, which unwinds the code that
// asked for the window, for none of it may run on.
//
// Window > Minimize and Zoom work on a window with those title-bar buttons: a document window
// (Type 0, or 9) whose record has them (Zoom also needs it resizable); the other kinds have
// none, as on macOS. Minimize puts the window into the Dock: it is no longer shown or key, and
// the Dock's tile (or Show) brings it back, key. Zoom toggles between the user's frame and the
// standard frame: the screen's visible frame, capped by the window's maximum size.
//
// The window that is key (the front process's frontmost shown window) gets the keys that no menu
// took: Return presses the default button, Escape the cancel button, Tab and Shift+Tab move the
// focus along the tab order, Space presses the focused button or check box; any other key goes to
// the focused control. The tab order takes every control that can hold the focus, as macOS does
// with full keyboard access switched on.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/appkit/Responder.h"
#include "platform/desk/Windows.h"
#include "platform/framework/Control.h"
#include "platform/framework/Menu.h"

namespace framework {

class Window : public MenuHandlers {
 public:
  explicit Window(std::string name);
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The window's name as the window editor gave it (not its title).
  const std::string& Name() const { return name_; }
  std::string Title;

  // ---- The property record (applied while the window is built) ----------------------------------
  int64_t Width = 600, Height = 400;  // content size
  int64_t MinimumWidth = 64, MinimumHeight = 64;
  int64_t MaximumWidth = 32000, MaximumHeight = 32000;
  // 0 document, 1 movable modal, 2 modal dialog, 3 floating, 4 plain box, 5 shadowed box,
  // 6 rounded, 7 global floating, 8 sheet, 9 metal, 11 modeless dialog.
  int64_t Type = 0;
  bool HasCloseButton = true, HasMaximizeButton = true, HasMinimizeButton = true;
  bool HasFullScreenButton = false;
  bool Resizeable = true;
  bool Composite = false, FullScreen = false;
  int64_t MacProcID = 0;
  // Where the window opens: 0 default (staggered), 1 over the parent window, 2 centred on the
  // main screen, 3 centred on the parent window's screen, 4 staggered.
  int64_t DefaultLocation = 0;
  bool HasBackgroundColor = false;
  int64_t BackgroundColor = 0xFFFFFF;
  bool MenuBarVisible = true;
  // The menu bar shown while the window is in front (none: the application's).
  std::shared_ptr<framework::MenuBar> MenuBar;
  // The content area's top-left corner on the screen, set when the window is placed.
  int64_t Left = 0, Top = 0;

  // ---- Showing and closing ----------------------------------------------------------------------
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  // Shows the window in front of the others (behind the modal window while a session runs).
  void Show();
  void Hide() { SetVisible(false); }
  // Shows the window and runs a modal session until it has closed. Asked again while its session
  // runs (another menu choice that wants the same window), it brings the window to the front and
  // returns at once: there is one session per window.
  void ShowModal();
  bool IsModal() const { return modal_; }
  // Closes the window: the Close event runs, the window disappears and is gone.
  void Close();
  bool Closed() const { return closed_; }
  // Sets the content size, kept between the minimum and the maximum; the controls follow their
  // locks.
  void Resize(int64_t width, int64_t height);
  // The title-bar buttons the window has (see above).
  bool CanMinimize() const;
  bool CanZoom() const;
  // Minimises the window into the Dock (nothing for a window without the button, or hidden).
  void Minimize();
  bool Minimized() const { return minimized_; }
  // Brings a minimised window back from the Dock, in front.
  void Restore();
  // Toggles between the user's frame and the standard frame.
  void Zoom();

  // ---- Controls ---------------------------------------------------------------------------------
  // The control of this name (the first of a control set), or nullptr.
  Control* FindControl(const std::string& name) const;
  // The member of a control set with this index, or nullptr.
  Control* FindControl(const std::string& name, int64_t index) const;
  // Every control in creation order.
  std::vector<Control*> Controls() const;
  // The controls the focus visits with Tab, in order: each parent's children by tab index
  // (creation order among equal ones), a container's children right after the container.
  std::vector<Control*> TabOrder() const;
  // The control holding the keyboard focus, or nullptr.
  Control* Focus() const { return focus_; }
  void SetFocusTo(Control* control);

  // ---- Set-up run by the framework when the window is built, and the window's events -------
  virtual void Layout() {}
  virtual void CreateControls() {}
  // Binds the window's menu handlers by item name (AddMenuHandler); the menus offer a choice to
  // the front window's handlers first, and raise its EnableMenuItems event when they are brought
  // up to date.
  virtual void AddMenuHandlers() {}
  virtual void Event_Open() {}
  virtual void Event_Close() {}

  // ---- The user, through the desktop ------------------------------------------------------------
  // A key that reached this window (see above); answers whether anything used it.
  bool KeyDown(const std::string& key);
  // Whether clicks reach the window: not while a modal session of another window runs.
  bool TakesUserInput() const;
  // How the user sees the window.
  desk::WindowLook Look() const;
  // The window as the desktop lists it.
  desk::DeskWindow& OnDesk() const;

  // The native window behind this one; the controls' views stand in its content view, and the
  // focused control's view is its first responder.
  const std::shared_ptr<appkit::NSWindow>& NativeWindow() const { return native_; }

  // Called by controls when their enabled or visible state changed.
  void ControlStateChanged();
  // Puts a control's native view into its parent's view (the content view for the window).
  void AttachView(Control& control);

 protected:
  // Whether the framework shows the window once it is built (the record's Visible).
  bool VisibleAtStart = true;
  // Adds a control to the window (during CreateControls) and returns it.
  template <class C>
  C& AddControl(std::unique_ptr<C> control) {
    C& ref = *control;
    Adopt(std::move(control));
    return ref;
  }

 private:
  friend Window& AddWindow(std::shared_ptr<Window> window);
  friend Window* ModalWindow();
  friend class Control;
  class Peer;

  bool IsDocumentWindow() const;
  // The window of the application's modal session when it is another one: it stays in front.
  const desk::DeskWindow* ModalWindowInFront() const;
  // Brings the window to the front (behind the modal window while a session runs).
  void ComeForward();

  void Adopt(std::unique_ptr<Control> control);
  void Place();
  // Raises each control's Open event, in creation order.
  void OpenControls();
  // Moves the focus on from the current control, backwards with Shift+Tab.
  void MoveFocus(bool backwards);
  Control* FindButton(bool defaultRole) const;

  std::string name_;
  bool visible_ = false;
  bool closed_ = false;
  bool modal_ = false;
  bool minimized_ = false;
  // The frame before the window was zoomed to the standard frame (none when not zoomed).
  bool zoomed_ = false;
  desk::Rect userFrame_;
  std::vector<std::unique_ptr<Control>> controls_;
  Control* focus_ = nullptr;
  std::unique_ptr<Peer> peer_;
  std::shared_ptr<appkit::NSWindow> native_;
  bool viewsAttached_ = false;
};

// Hands a new window to the framework, which builds it and, when it is marked visible, shows it.
Window& AddWindow(std::shared_ptr<Window> window);
template <class W>
W& AddWindow(std::shared_ptr<W> window) {
  return static_cast<W&>(AddWindow(std::shared_ptr<Window>(std::move(window))));
}

// The open window of the running process with this name, hidden or shown, or nullptr.
Window* FindWindow(const std::string& name);
// The open window of the running process of class W (the frontmost one), or nullptr.
template <class W>
W* FindWindowOf();
// Every open window of the running process, front to back.
std::vector<Window*> OpenWindows();

// The framework window that is the desktop's key window, or nullptr.
Window* KeyWindow();
// The frontmost shown window of the running process (the menus' front window), or nullptr.
Window* FrontWindow();
// The window of the running process's innermost modal session, or nullptr.
Window* ModalWindow();
// Hands a key that no menu took to the key window; answers whether anything used it.
bool DeliverKeyToKeyWindow(const std::string& key);

template <class W>
W* FindWindowOf() {
  for (Window* w : OpenWindows())
    if (auto* found = dynamic_cast<W*>(w)) return found;
  return nullptr;
}

}  // namespace framework
