// The desktop's windows: the main screen, every window on it in front-to-back order, which of
// them is the key window, modal sessions, and the standard About panel.
//
// The desk does not know what a window holds: each window on it is a DeskWindow that describes
// itself (WindowLook) and takes the user's input. The framework's windows and the platform's own
// panels are both DeskWindows.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/desk/desk.h"

namespace desk {

struct Rect {
  int64_t left = 0, top = 0, width = 0, height = 0;
  int64_t Right() const { return left + width; }
  int64_t Bottom() const { return top + height; }
  // Whether `inner` lies wholly inside this rectangle.
  bool Contains(const Rect& inner) const;
};

// How one control looks to the user: enough to list it and to draw it.
struct ControlLook {
  std::string kind;     // "CheckBox", "PushButton", "Label", "GroupBox", "PopupMenu", ...
  std::string name;     // "CheckBox1", or "ShowHide(3)" for a member of a control set
  Rect frame;           // in the window's content coordinates
  int depth = 0;        // how many containers it lies in
  std::string parent;   // the name of the control it lies in; empty for the window itself
  std::string caption;  // lines separated by CR
  bool enabled = true;  // as the user sees it (a disabled parent disables it)
  bool visible = true;
  bool focused = false;
  bool focusRing = true;          // whether focus shows as a ring around it
  bool ticked = false;            // check box
  bool isDefault = false;         // push button: Return presses it
  bool isCancel = false;          // push button: Escape presses it
  std::vector<std::string> rows;  // pop-up menu
  int64_t selectedRow = -1;
  int64_t alignment = 0;     // 0 default, 1 left, 2 centred, 3 right
  int64_t textColor = 0;     // 0xRRGGBB
  int64_t fillColor = -1;    // 0xRRGGBB, -1 for none
  int64_t borderColor = -1;  // 0xRRGGBB, -1 for none
  // A border whose sides differ (a rectangle): top and left sides, bottom and right sides.
  int64_t topLeftColor = -1;      // 0xRRGGBB, -1 for none
  int64_t bottomRightColor = -1;  // 0xRRGGBB, -1 for none
  double borderWidth = 1.0;
  std::string font = "System";
  double fontSize = 0;  // 0: the font's default size
  bool bold = false, italic = false, underline = false;
  bool small = false;  // the small control size
};

struct WindowLook {
  std::string name;   // the window's own name (not shown)
  std::string title;  // shown in the title bar
  std::string kind;   // "document", "movable modal", "modal", "floating", "plain", "panel"
  Rect frame;         // the content area, in screen coordinates
  bool closeButton = false, minimizeButton = false, zoomButton = false;
  bool resizable = false;
  bool modal = false;                 // in a modal session now
  bool minimized = false;             // minimised into the Dock
  std::vector<ControlLook> controls;  // in creation order; how they stack: ViewOrder.h
};

// Anything shown as a window on the desktop.
class DeskWindow {
 public:
  virtual ~DeskWindow() = default;
  virtual int64_t OwnerPid() const = 0;
  virtual bool Shown() const = 0;
  virtual WindowLook Look() const = 0;
  // The user presses the title bar's close button. Raises DeskError when there is none.
  virtual void UserClose() = 0;
  // Whether the window can be its application's main window (a panel cannot).
  virtual bool CanBecomeMain() const { return true; }
};

// A modal session ended because the user had nothing more to do while the window was still
// open (a scenario or test that stops there). It unwinds the session and everything below it.
class ModalSessionAbandoned : public DeskError {
 public:
  explicit ModalSessionAbandoned(std::string window)
      : DeskError("the modal window " + window + " is still open and the user does nothing more"),
        window_(std::move(window)) {}
  const std::string& Window() const { return window_; }

 private:
  std::string window_;
};

// A modal session ended because the process that ran it was killed or terminated. It unwinds the
// session and everything below it in that process (the code that asked for the session, the event
// that ran it), none of which may run on once its process has gone, back to the loop that ran
// before the session began; on macOS the process's run loop simply ends with it.
class ModalSessionEnded : public DeskError {
 public:
  ModalSessionEnded(std::string window, int64_t pid)
      : DeskError("the modal session of " + window + " ended with its process"),
        window_(std::move(window)),
        pid_(pid) {}
  const std::string& Window() const { return window_; }
  int64_t Pid() const { return pid_; }

 private:
  std::string window_;
  int64_t pid_;
};

class Windows {
 public:
  // ---- Main screen
  // -------------------------------------------------------------------------------- The main
  // screen's size is a setting of the desktop; the menu bar takes its top strip.
  static constexpr int64_t kMenuBarHeight = 25;
  void SetMainScreenSize(int64_t width, int64_t height);
  Rect MainScreen() const { return screen_; }
  // The screen without the menu bar: where windows are placed.
  Rect VisibleFrame() const;

  // ---- The window list
  // ---------------------------------------------------------------------------- A new window comes
  // in front of the others, or just behind `behind` when that window is on the list (a modal
  // window that keeps the front).
  void Add(DeskWindow* window, const DeskWindow* behind = nullptr);
  void Remove(DeskWindow* window);
  void BringToFront(DeskWindow* window, const DeskWindow* behind = nullptr);
  // Every window on the desktop, front to back, shown or not.
  const std::vector<DeskWindow*>& Ordered() const { return order_; }
  // The frontmost shown window of the front process: the one that receives keys. nullptr when
  // the front process shows no window.
  DeskWindow* KeyWindow() const;
  // Called whenever the key window may have changed (old, new); the framework hands it on to
  // the native layer.
  void OnKeyWindowChanged(std::function<void(DeskWindow*, DeskWindow*)> listener);
  // The frontmost shown window of the front process that can become main (a panel that is key
  // leaves the window behind it main, as on macOS); nullptr when there is none.
  DeskWindow* MainWindow() const;
  void OnMainWindowChanged(std::function<void(DeskWindow*)> listener);
  // Recomputes the key and main windows and tells the listeners when they changed. Windows call
  // it when they are shown or hidden.
  void Update();

  // ---- Modal sessions
  // ----------------------------------------------------------------------------- Runs a nested
  // session of the process `ownerPid` (0: of none) on the desktop's event queue until `ended`
  // answers true: queued events run as they come; when none is left, the user acts (see
  // SetModalUser). When the user has nothing more to do, ModalSessionAbandoned is raised (never a
  // hang). When the process is killed or terminated meanwhile, ModalSessionEnded is raised as soon
  // as the event or the user's action that ended it is over.
  void RunModalSession(const std::string& window, int64_t ownerPid,
                       const std::function<bool()>& ended);
  // What the user does inside a modal session when no event is waiting: performs one action and
  // answers true, or answers false when there is nothing more to do. Without one, a modal
  // session that waits for the user raises DeskError (a test that forgot the user).
  void SetModalUser(std::function<bool()> user) { modalUser_ = std::move(user); }
  int ModalDepth() const { return modalDepth_; }

  // ---- Bundles -----------------------------------------------------------------------------
  // Values of a process's application bundle, by key: "CFBundleName",
  // "CFBundleShortVersionString", "NSHumanReadableCopyright", ...
  void SetBundleValue(int64_t pid, const std::string& key, const std::string& value);
  std::string BundleValue(int64_t pid, const std::string& key) const;

  // ---- The standard About panel
  // ------------------------------------------------------------------- Shows the platform's About
  // panel of a process, built from its bundle values (name, short version, copyright), or brings
  // the one already shown to the front.
  void ShowAboutPanel(int64_t pid);

  // Forgets everything (a fresh desktop).
  void Reset();

 private:
  void HookIntoDesk();
  // Puts a window that is not on the list in front, or just behind `behind`.
  void Insert(DeskWindow* window, const DeskWindow* behind);

  Rect screen_{0, 0, 1440, 900};
  std::vector<DeskWindow*> order_;
  DeskWindow* key_ = nullptr;
  DeskWindow* main_ = nullptr;
  std::vector<std::function<void(DeskWindow*, DeskWindow*)>> keyListeners_;
  std::vector<std::function<void(DeskWindow*)>> mainListeners_;
  std::function<bool()> modalUser_;
  int modalDepth_ = 0;
  std::vector<std::unique_ptr<DeskWindow>> panels_;  // the platform's own windows
  std::map<int64_t, std::map<std::string, std::string>> bundles_;
  bool hooked_ = false;
};

// The windows of the one desktop of this process.
Windows& windows();

}  // namespace desk
