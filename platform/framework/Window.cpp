#include "platform/framework/Window.h"

#include <algorithm>

#include "platform/appkit/Application.h"
#include "platform/appkit/NSControl.h"
#include "platform/desk/Dock.h"
#include "platform/desk/ModuleState.h"
#include "platform/desk/desk.h"
#include "platform/framework/PushButton.h"

namespace framework {

// The window as the desktop lists it.
class Window::Peer : public desk::DeskWindow {
 public:
  explicit Peer(Window& window) : window_(window) {}
  ~Peer() override {
    if (onDesk) desk::windows().Remove(this);
  }

  int64_t OwnerPid() const override { return pid; }
  bool Shown() const override {
    return window_.visible_ && !window_.closed_ && !window_.minimized_;
  }
  // Floating windows, sheets and windows without a title bar never become main, as on macOS.
  bool CanBecomeMain() const override {
    switch (window_.Type) {
      case 3:
      case 4:
      case 5:
      case 6:
      case 7:
      case 8:
        return false;
      default:
        return true;
    }
  }
  desk::WindowLook Look() const override { return window_.Look(); }
  void UserClose() override {
    if (!window_.HasCloseButton) throw desk::DeskError(window_.name_ + " has no close button");
    if (!window_.TakesUserInput())
      throw desk::DeskError(window_.name_ + " is blocked by a modal window");
    window_.Close();
  }

  Window& window_;
  int64_t pid = 0;
  bool onDesk = false;
};

// The native window behind a framework window: its buttons come from the window's record, and
// Window > Minimize and Zoom act on the window.
class WindowOfFramework : public appkit::NSWindow {
 public:
  explicit WindowOfFramework(Window* window) : window_(window) {}
  bool IsMiniaturizable() const override { return window_ && window_->CanMinimize(); }
  bool IsZoomable() const override { return window_ && window_->CanZoom(); }
  // As performMiniaturize: and performZoom: do, as if the user pressed the button: a window
  // without it only beeps.
  void PerformMiniaturize() override {
    if (!IsMiniaturizable()) return Beep();
    window_->Minimize();
  }
  void PerformZoom() override {
    if (!IsZoomable()) return Beep();
    window_->Zoom();
  }
  void Forget() { window_ = nullptr; }

 private:
  static void Beep() { desk::desk().Log("window", "beep"); }
  Window* window_;
};

namespace {

struct OpenWindow {
  int64_t pid;  // the process that made it
  std::shared_ptr<Window> window;
};

std::vector<Window*>& ModalStack() {
  static std::vector<Window*> stack;
  return stack;
}

Window* FrameworkWindowOf(const desk::DeskWindow* d);

std::vector<OpenWindow>& Registry() {
  // The desktop's window list must outlive the windows, which leave it when they are destroyed.
  (void)desk::windows();
  static std::vector<OpenWindow> windows;
  static const bool following = [] {
    // The native application's key and main windows follow the desktop's; a key window of the
    // platform's own (the About panel) is the application's standard panel.
    desk::windows().OnKeyWindowChanged([](desk::DeskWindow*, desk::DeskWindow* now) {
      Window* w = FrameworkWindowOf(now);
      appkit::SetKeyWindow(w ? w->NativeWindow()
                           : now && now->OwnerPid() == desk::desk().OwnPid()
                               ? appkit::Id(appkit::NSApp()->StandardPanel())
                               : nullptr);
    });
    desk::windows().OnMainWindowChanged([](desk::DeskWindow* now) {
      Window* w = FrameworkWindowOf(now);
      appkit::SetMainWindow(w ? w->NativeWindow() : nullptr);
    });
    return true;
  }();
  (void)following;
  return windows;
}

Window* FrameworkWindowOf(const desk::DeskWindow* d) {
  if (!d) return nullptr;
  for (const auto& w : Registry())
    if (&w.window->OnDesk() == d) return w.window.get();
  return nullptr;
}

// The menus offer choices to the front window, and keys that no menu took go to the key window.
const bool hooked = [] {
  SetFrontWindowForMenus([]() -> MenuHandlers* { return FrontWindow(); });
  SetModalSessionForMenus([]() {
    Window* modal = ModalWindow();
    return ModalSession{modal, modal ? appkit::Id(modal->NativeWindow()) : nullptr};
  });
  SetKeyWindowKeyHandler([](const std::string& key) { DeliverKeyToKeyWindow(key); });
  return true;
}();

// A new process has no windows, and those of a process that ended leave the desktop with it,
// even one that a modal session still holds while it unwinds.
const desk::ModuleState state("framework windows", [] {
  for (const OpenWindow& w : Registry()) desk::windows().Remove(&w.window->OnDesk());
  ModalStack().clear();
  Registry().clear();
});

// Forgets the windows of processes that have ended.
void ForgetOtherProcesses() {
  auto& windows = Registry();
  const int64_t own = desk::desk().OwnPid();
  windows.erase(std::remove_if(windows.begin(), windows.end(),
                               [own](const OpenWindow& w) { return w.pid != own; }),
                windows.end());
}

std::string KindName(int64_t type) {
  switch (type) {
    case 0:
      return "document";
    case 1:
      return "movable modal";
    case 2:
      return "modal";
    case 3:
      return "floating";
    case 4:
      return "plain box";
    case 5:
      return "shadowed box";
    case 6:
      return "rounded";
    case 7:
      return "global floating";
    case 8:
      return "sheet";
    case 9:
      return "metal";
    case 11:
      return "modeless dialog";
    default:
      return "type " + std::to_string(type);
  }
}

constexpr int64_t kTitleBarHeight = 22;

}  // namespace

Window::Window(std::string name)
    : name_(std::move(name)),
      peer_(std::make_unique<Peer>(*this)),
      native_(std::make_shared<WindowOfFramework>(this)) {
  native_->SetContentView(std::make_shared<appkit::NSPlainView>("NSView"));
}

Window::~Window() {
  static_cast<WindowOfFramework&>(*native_).Forget();
  desk::dock().RemoveWindowTile(this);
}

desk::DeskWindow& Window::OnDesk() const {
  return *peer_;
}

// ---- Showing and closing ------------------------------------------------------------------------

void Window::SetVisible(bool visible) {
  if (closed_) return;
  if (minimized_) {
    // Shown again, a minimised window comes back from the Dock; hidden, it leaves the Dock.
    minimized_ = false;
    desk::dock().RemoveWindowTile(this);
    if (visible) {
      desk::desk().Log("window", name_ + " back from the Dock");
      ComeForward();
      return;
    }
  }
  if (visible_ == visible) return;
  visible_ = visible;
  desk::desk().Log("window", name_ + (visible ? " shown" : " hidden"));
  if (visible)
    ComeForward();
  else
    desk::windows().Update();
}

void Window::Show() {
  if (closed_) return;
  if (visible_ && !minimized_) {
    ComeForward();
    return;
  }
  SetVisible(true);
}

const desk::DeskWindow* Window::ModalWindowInFront() const {
  // AppKit sends the application's events only to the modal window while its session runs, so
  // that window keeps the front and the keys: any other window of the application that is
  // opened, shown or brought forward meanwhile comes in just behind it.
  const Window* modal = ModalWindow();
  return modal && modal != this && modal->peer_->onDesk ? modal->peer_.get() : nullptr;
}

void Window::ComeForward() {
  if (peer_->onDesk) desk::windows().BringToFront(peer_.get(), ModalWindowInFront());
}

void Window::ShowModal() {
  if (closed_) return;
  if (modal_) {
    // One session per window: the window that is already modal comes to the front.
    desk::desk().Log("window", name_ + " is already shown modally");
    Show();
    return;
  }
  std::shared_ptr<Window> keep;  // the window must outlive its session even when it closes
  for (const OpenWindow& w : Registry())
    if (w.window.get() == this) keep = w.window;
  struct Session {
    Window& w;
    explicit Session(Window& window) : w(window) {
      w.modal_ = true;
      ModalStack().push_back(&w);
    }
    ~Session() {
      w.modal_ = false;
      auto& stack = ModalStack();
      stack.erase(std::remove(stack.begin(), stack.end(), &w), stack.end());
    }
  } session(*this);
  Show();
  desk::desk().Log("window", name_ + " modal session begins");
  desk::windows().RunModalSession(name_, peer_->pid, [this] { return closed_; });
  desk::desk().Log("window", name_ + " modal session ends");
}

void Window::Close() {
  if (closed_) return;
  Event_Close();
  closed_ = true;
  visible_ = false;
  minimized_ = false;
  desk::dock().RemoveWindowTile(this);
  focus_ = nullptr;
  desk::desk().Log("window", name_ + " closed");
  if (peer_->onDesk) {
    peer_->onDesk = false;
    desk::windows().Remove(peer_.get());
  }
  auto& windows = Registry();
  auto it = std::find_if(windows.begin(), windows.end(),
                         [this](const OpenWindow& w) { return w.window.get() == this; });
  if (it == windows.end()) return;
  // The caller may still be running inside this window: it is released after the current event.
  std::shared_ptr<Window> keep = std::move(it->window);
  windows.erase(it);
  desk::desk().Post("release window", [keep] {});
}

void Window::Resize(int64_t width, int64_t height) {
  if (closed_) return;
  width = std::clamp(width, MinimumWidth, std::max(MinimumWidth, MaximumWidth));
  height = std::clamp(height, MinimumHeight, std::max(MinimumHeight, MaximumHeight));
  const int64_t dx = width - Width, dy = height - Height;
  for (const auto& c : controls_) {
    if (c->LockRight) {
      if (c->LockLeft)
        c->Width += dx;
      else
        c->Left += dx;
    }
    if (c->LockBottom) {
      if (c->LockTop)
        c->Height += dy;
      else
        c->Top += dy;
    }
  }
  Width = width;
  Height = height;
  desk::desk().Log("window",
                   name_ + " resized to " + std::to_string(width) + " x " + std::to_string(height));
}

// Only document windows have the minimise and zoom buttons, as on macOS.
bool Window::IsDocumentWindow() const {
  return Type == 0 || Type == 9;
}

bool Window::CanMinimize() const {
  return IsDocumentWindow() && HasMinimizeButton;
}

bool Window::CanZoom() const {
  return IsDocumentWindow() && HasMaximizeButton && Resizeable;
}

void Window::Minimize() {
  if (closed_ || !visible_ || minimized_ || !CanMinimize()) return;
  minimized_ = true;
  desk::desk().Log("window", name_ + " minimized into the Dock");
  desk::dock().AddWindowTile(peer_->pid, this, Title.empty() ? name_ : Title,
                             [this] { Restore(); });
  desk::windows().Update();
}

void Window::Restore() {
  if (!minimized_) return;
  SetVisible(true);
}

void Window::Zoom() {
  if (closed_ || !CanZoom()) return;
  const desk::Rect visible = desk::windows().VisibleFrame();
  // The standard frame: the screen's visible frame below the title bar, capped by the maximum.
  const desk::Rect standard{
      visible.left, visible.top + kTitleBarHeight,
      std::min(visible.width, std::max(MinimumWidth, MaximumWidth)),
      std::min(visible.height - kTitleBarHeight, std::max(MinimumHeight, MaximumHeight))};
  const desk::Rect now{Left, Top, Width, Height};
  // As NSWindow's zoom: a window at its standard frame goes back to the user's frame; any other
  // frame becomes the user's frame and the window takes the standard one.
  const bool atStandard = now.left == standard.left && now.top == standard.top &&
                          now.width == std::max(standard.width, MinimumWidth) &&
                          now.height == std::max(standard.height, MinimumHeight);
  const desk::Rect to = atStandard && zoomed_ ? userFrame_ : standard;
  if (!atStandard) userFrame_ = now;
  zoomed_ = !atStandard;
  Resize(to.width, to.height);
  Left = to.left;
  Top = to.top;
  desk::desk().Log("window", name_ + " zoomed to " + std::to_string(Width) + " x " +
                                 std::to_string(Height) + " at " + std::to_string(Left) + "," +
                                 std::to_string(Top));
}

void Window::Place() {
  const desk::Rect visible = desk::windows().VisibleFrame();
  switch (DefaultLocation) {
    case 1:
    case 2:
    case 3:
      // One screen: over the parent window and on its screen both come to the main screen.
      Left = visible.left + (visible.width - Width) / 2;
      Top = std::max(visible.top + kTitleBarHeight, visible.top + (visible.height - Height) / 2);
      break;
    default: {
      // Staggered below and to the right of the windows already open.
      const int64_t n = static_cast<int64_t>(Registry().size()) - 1;
      Left = visible.left + 20 + 22 * n;
      Top = visible.top + kTitleBarHeight + 20 + 22 * n;
    }
  }
}

void Window::AttachView(Control& control) {
  auto view = std::dynamic_pointer_cast<appkit::NSView>(control.Handle());
  if (!view) return;
  auto parent = control.Parent()
                    ? std::dynamic_pointer_cast<appkit::NSView>(control.Parent()->Handle())
                    : native_->ContentView();
  if (parent) parent->AddSubview(view);
}

void Window::OpenControls() {
  for (const auto& c : controls_) c->RaiseOpen();
}

// ---- Controls -----------------------------------------------------------------------------------

void Window::Adopt(std::unique_ptr<Control> control) {
  control->window_ = this;
  controls_.push_back(std::move(control));
}

Control* Window::FindControl(const std::string& name) const {
  for (const auto& c : controls_)
    if (c->Name() == name) return c.get();
  return nullptr;
}

Control* Window::FindControl(const std::string& name, int64_t index) const {
  for (const auto& c : controls_)
    if (c->Name() == name && c->Index() == index) return c.get();
  return nullptr;
}

std::vector<Control*> Window::Controls() const {
  std::vector<Control*> all;
  for (const auto& c : controls_) all.push_back(c.get());
  return all;
}

std::vector<Control*> Window::TabOrder() const {
  std::vector<Control*> order;
  auto collect = [&](auto&& self, const Control* parent) -> void {
    std::vector<Control*> children;
    for (const auto& c : controls_)
      if (c->Parent() == parent) children.push_back(c.get());
    std::stable_sort(children.begin(), children.end(),
                     [](const Control* a, const Control* b) { return a->TabIndex < b->TabIndex; });
    for (Control* c : children) {
      if (c->AcceptsFocus() && c->TabStop && c->EffectivelyEnabled() && c->EffectivelyVisible())
        order.push_back(c);
      self(self, c);
    }
  };
  collect(collect, nullptr);
  return order;
}

void Window::SetFocusTo(Control* control) {
  if (control && (control->TrueWindow() != this || !control->AcceptsFocus())) return;
  if (focus_ == control) return;
  focus_ = control;
  native_->MakeFirstResponder(control ? control->FocusView() : nullptr);
  desk::desk().Log("window", name_ + " focus on " + (control ? control->DisplayName() : "nothing"));
}

void Window::MoveFocus(bool backwards) {
  const std::vector<Control*> order = TabOrder();
  if (order.empty()) return;
  const auto at = std::find(order.begin(), order.end(), focus_);
  const int64_t n = static_cast<int64_t>(order.size());
  int64_t next;
  if (at == order.end())
    next = backwards ? n - 1 : 0;
  else
    next = ((at - order.begin()) + (backwards ? n - 1 : 1)) % n;
  SetFocusTo(order[static_cast<size_t>(next)]);
}

void Window::ControlStateChanged() {
  // A control that can no longer be used lets go of the focus.
  if (focus_ && (!focus_->EffectivelyEnabled() || !focus_->EffectivelyVisible()))
    SetFocusTo(nullptr);
}

// ---- The user -----------------------------------------------------------------------------------

Control* Window::FindButton(bool defaultRole) const {
  for (const auto& c : controls_) {
    auto* b = dynamic_cast<PushButton*>(c.get());
    if (!b || (defaultRole ? !b->Default : !b->Cancel)) continue;
    if (b->EffectivelyEnabled() && b->EffectivelyVisible()) return b;
  }
  return nullptr;
}

bool Window::KeyDown(const std::string& key) {
  if (closed_) return false;
  if (focus_ && focus_->WantsKey(key)) return focus_->KeyDown(key);
  if (key == "Return" || key == "KeypadEnter" || key == "Escape") {
    auto* button = static_cast<PushButton*>(FindButton(key != "Escape"));
    if (!button) return false;
    desk::desk().Log("window", key + " presses " + button->DisplayName());
    button->Press();
    return true;
  }
  if (key == "Tab" || key == "Shift+Tab") {
    MoveFocus(key == "Shift+Tab");
    return true;
  }
  return focus_ && focus_->KeyDown(key);
}

bool Window::TakesUserInput() const {
  if (closed_) return false;
  for (auto it = ModalStack().rbegin(); it != ModalStack().rend(); ++it) {
    if (*it == this) return true;
    // The innermost session of this process blocks the process's other windows.
    if ((*it)->peer_->pid == peer_->pid) return false;
  }
  return true;
}

desk::WindowLook Window::Look() const {
  desk::WindowLook look;
  look.name = name_;
  look.title = Title;
  look.kind = KindName(Type);
  look.frame = desk::Rect{Left, Top, Width, Height};
  look.closeButton = HasCloseButton;
  look.minimizeButton = CanMinimize();
  look.zoomButton = IsDocumentWindow() && HasMaximizeButton;
  look.minimized = minimized_;
  look.resizable = Resizeable;
  look.modal = modal_;
  for (const auto& c : controls_) look.controls.push_back(c->Look());
  return look;
}

// ---- The framework's window list ----------------------------------------------------------------

Window& AddWindow(std::shared_ptr<Window> window) {
  ForgetOtherProcesses();
  Window& w = *window;
  w.peer_->pid = desk::desk().OwnPid();
  Registry().push_back(OpenWindow{desk::desk().OwnPid(), std::move(window)});
  w.Layout();
  w.Place();
  w.CreateControls();
  for (const auto& c : w.controls_) w.AttachView(*c);
  w.viewsAttached_ = true;
  w.AddMenuHandlers();
  w.OpenControls();
  // A window marked visible is shown as it opens, in front of the others.
  w.visible_ = w.VisibleAtStart;
  w.peer_->onDesk = true;
  desk::windows().Add(w.peer_.get(), w.ModalWindowInFront());
  desk::desk().Log("window", w.name_ + (w.visible_ ? " opened, shown" : " opened, hidden"));
  // The first control of the tab order starts with the focus.
  const std::vector<Control*> order = w.TabOrder();
  if (!order.empty()) {
    w.focus_ = order.front();
    w.native_->MakeFirstResponder(w.focus_->FocusView());
  }
  w.Event_Open();
  return w;
}

Window* FindWindow(const std::string& name) {
  ForgetOtherProcesses();
  for (const auto& w : Registry())
    if (w.window->Name() == name) return w.window.get();
  return nullptr;
}

std::vector<Window*> OpenWindows() {
  ForgetOtherProcesses();
  std::vector<Window*> open;
  for (desk::DeskWindow* d : desk::windows().Ordered())
    for (const auto& w : Registry())
      if (&w.window->OnDesk() == d) open.push_back(w.window.get());
  return open;
}

Window* KeyWindow() {
  return FrameworkWindowOf(desk::windows().KeyWindow());
}

Window* FrontWindow() {
  for (Window* w : OpenWindows())
    if (w->Visible() && !w->Minimized()) return w;
  return nullptr;
}

Window* ModalWindow() {
  const int64_t own = desk::desk().OwnPid();
  for (auto it = ModalStack().rbegin(); it != ModalStack().rend(); ++it)
    if ((*it)->peer_->pid == own && !(*it)->Closed()) return *it;
  return nullptr;
}

bool DeliverKeyToKeyWindow(const std::string& key) {
  Window* w = KeyWindow();
  if (!w || !w->TakesUserInput()) return false;
  return w->KeyDown(key);
}

}  // namespace framework
