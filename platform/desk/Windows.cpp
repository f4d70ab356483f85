/*
 * Keeps the desktop's window list, front to back, and from it the key window (the first shown
 * window of the front process) and the main window (the first of those that can become main).
 * Every change to the list runs Update, which tells listeners when either window changes. The list
 * hooks into the desk on the first Add or BringToFront, so it follows changes of the front process
 * and empties itself when the desk is reset. It also runs modal sessions from the desk's event
 * queue, and it owns About panels made from per-process bundle values.
 */
#include "platform/desk/Windows.h"

#include <algorithm>

namespace desk {

// Edges count as inside, so a rectangle contains itself.
bool Rect::Contains(const Rect& inner) const {
  return inner.left >= left && inner.top >= top && inner.Right() <= Right() &&
         inner.Bottom() <= Bottom();
}

namespace {

// The platform's standard About panel: the application's name, version and copyright, taken from
// its bundle; a close button and nothing else.
class AboutPanel : public DeskWindow {
 public:
  AboutPanel(int64_t pid, std::string name, std::string version, std::string copyright)
      : pid_(pid),
        name_(std::move(name)),
        version_(std::move(version)),
        copyright_(std::move(copyright)) {}

  int64_t OwnerPid() const override { return pid_; }
  bool Shown() const override { return shown_; }
  // A panel can be the key window but never the main one: MainWindow passes over it.
  bool CanBecomeMain() const override { return false; }
  bool Closed() const { return closed_; }

  WindowLook Look() const override {
    WindowLook look;
    look.name = "About " + name_;
    look.kind = "panel";
    // Centred across the visible frame and a third of the way down it: on a 1440-point-wide
    // screen, left is (1440 - 284) / 2 = 578.
    const Rect visible = windows().VisibleFrame();
    look.frame = Rect{visible.left + (visible.width - kWidth) / 2,
                      visible.top + (visible.height - kHeight) / 3, kWidth, kHeight};
    look.closeButton = true;
    auto label = [&](const std::string& name, const std::string& text, int64_t top, int64_t height,
                     double size, bool bold) {
      ControlLook c;
      c.kind = "Label";
      c.name = name;
      c.caption = text;
      c.frame = Rect{10, top, kWidth - 20, height};
      // Alignment 2 is drawn centred ("middle") in a picture, across the 264 points between the
      // 10-point margins.
      c.alignment = 2;
      c.fontSize = size;
      c.bold = bold;
      look.controls.push_back(c);
    };
    label("name", name_, 20, 20, 14, true);
    label("version", "Version " + version_, 48, 16, 10, false);
    label("copyright", copyright_, 76, 16, 10, false);
    return look;
  }

  // Closing twice does nothing the second time. The panel leaves the window list but stays in
  // panels_ until ShowAboutPanel next clears out closed panels.
  void UserClose() override {
    if (closed_) return;
    shown_ = false;
    closed_ = true;
    desk().Log("window", "About panel of " + name_ + " closed");
    windows().Remove(this);
  }

  void Show() {
    shown_ = true;
    windows().BringToFront(this);
  }

 private:
  static constexpr int64_t kWidth = 284;
  static constexpr int64_t kHeight = 110;

  int64_t pid_;
  std::string name_, version_, copyright_;
  bool shown_ = true;
  bool closed_ = false;
};

}  // namespace

// ---- Main screen --------------------------------------------------------------------------------

void Windows::SetMainScreenSize(int64_t width, int64_t height) {
  // The screen must leave at least 64 points of height below the menu bar.
  if (width < 64 || height < 64 + kMenuBarHeight)
    throw DeskError("a screen of " + std::to_string(width) + " x " + std::to_string(height) +
                    " is too small");
  screen_ = Rect{0, 0, width, height};
  desk().Log("desk", "main screen " + std::to_string(width) + " x " + std::to_string(height));
}

Rect Windows::VisibleFrame() const {
  return Rect{screen_.left, screen_.top + kMenuBarHeight, screen_.width,
              screen_.height - kMenuBarHeight};
}

// ---- The window list ----------------------------------------------------------------------------

void Windows::HookIntoDesk() {
  if (hooked_) return;
  hooked_ = true;
  // Each change of the front process may change which window is key and which is main.
  auto follow = [this] { desk().OnFrontChanged([this](int64_t, int64_t) { Update(); }); };
  follow();
  // The desk forgets its listeners when it is reset: follow the front process again.
  desk().OnReset([this, follow] {
    Reset();
    follow();
  });
}

// order_[0] is the frontmost window. A null or unlisted `behind` puts the window at the front;
// otherwise it goes just after `behind`, beneath it.
void Windows::Insert(DeskWindow* window, const DeskWindow* behind) {
  const auto at = std::find(order_.begin(), order_.end(), behind);
  order_.insert(at == order_.end() ? order_.begin() : at + 1, window);
}

void Windows::Add(DeskWindow* window, const DeskWindow* behind) {
  HookIntoDesk();
  Insert(window, behind);
  Update();
}

void Windows::Remove(DeskWindow* window) {
  // Removing a window that is not listed leaves the order as it is, but Update still runs.
  order_.erase(std::remove(order_.begin(), order_.end(), window), order_.end());
  Update();  // listeners hear of the change; the old key window is gone and not spoken to
}

void Windows::BringToFront(DeskWindow* window, const DeskWindow* behind) {
  HookIntoDesk();
  // The window is erased first so that it never stands in the list twice.
  order_.erase(std::remove(order_.begin(), order_.end(), window), order_.end());
  Insert(window, behind);
  Update();
}

DeskWindow* Windows::KeyWindow() const {
  const int64_t front = desk().FrontPid();
  // With no front process there is no key window, whatever windows are shown.
  if (front == 0) return nullptr;
  for (DeskWindow* w : order_)
    if (w->OwnerPid() == front && w->Shown()) return w;
  return nullptr;
}

void Windows::OnKeyWindowChanged(std::function<void(DeskWindow*, DeskWindow*)> listener) {
  keyListeners_.push_back(std::move(listener));
}

DeskWindow* Windows::MainWindow() const {
  const int64_t front = desk().FrontPid();
  if (front == 0) return nullptr;
  for (DeskWindow* w : order_)
    if (w->OwnerPid() == front && w->Shown() && w->CanBecomeMain()) return w;
  return nullptr;
}

void Windows::OnMainWindowChanged(std::function<void(DeskWindow*)> listener) {
  mainListeners_.push_back(std::move(listener));
}

void Windows::Update() {
  // Main-window listeners hear first. Key-window listeners then get the old and the new window,
  // either of which may be null.
  if (DeskWindow* main = MainWindow(); main != main_) {
    main_ = main;
    for (auto& listener : mainListeners_) listener(main);
  }
  DeskWindow* now = KeyWindow();
  if (now == key_) return;
  DeskWindow* old = key_;
  key_ = now;
  for (auto& listener : keyListeners_) listener(old, now);
}

// ---- Modal sessions -----------------------------------------------------------------------------

void Windows::RunModalSession(const std::string& window, int64_t ownerPid,
                              const std::function<bool()>& ended) {
  // The depth is raised for the session and lowered on any way out, including the exceptions
  // below.
  struct Depth {
    int& depth;
    explicit Depth(int& d) : depth(d) { ++depth; }
    ~Depth() { --depth; }
  } depth(modalDepth_);
  Desk& d = desk();
  // Pids are never given twice, so a relaunched application does not revive the session. A
  // window made while no process ran (pid 0, in tests) belongs to none that could end.
  auto processEnded = [&] {
    if (ownerPid == 0 || d.Find(ownerPid)) return;
    d.Log("window", "the modal session of " + window + " ends with its process");
    throw ModalSessionEnded(window, ownerPid);
  };
  int eventsInARow = 0;
  // The owner's process is checked before each test of `ended`. Queued events run first; only an
  // empty queue hands a turn to modalUser_, and a false answer from it abandons the session.
  for (processEnded(); !ended(); processEnded()) {
    if (d.RunOne()) {
      // A generous bound, as for the main loop: events that repost forever would hang.
      if (++eventsInARow > 100000) throw DeskError("the event queue does not drain");
      continue;
    }
    // The count is reset whenever the queue drains, so only an unbroken run of 100000 events
    // fails.
    eventsInARow = 0;
    if (!modalUser_)
      throw DeskError("the modal window " + window +
                      " waits for the user, but nobody says what the user does");
    if (!modalUser_()) throw ModalSessionAbandoned(window);
  }
}

// ---- About panel --------------------------------------------------------------------------------

void Windows::SetBundleValue(int64_t pid, const std::string& key, const std::string& value) {
  bundles_[pid][key] = value;
}

std::string Windows::BundleValue(int64_t pid, const std::string& key) const {
  auto p = bundles_.find(pid);
  if (p == bundles_.end()) return std::string();
  auto it = p->second.find(key);
  return it == p->second.end() ? std::string() : it->second;
}

void Windows::ShowAboutPanel(int64_t pid) {
  const Process* p = desk().Find(pid);
  if (!p) throw DeskError("no process " + std::to_string(pid));
  // Closed panels are dropped first, so a process whose panel was closed gets a new one below
  // rather than reviving the closed one.
  panels_.erase(std::remove_if(panels_.begin(), panels_.end(),
                               [](const std::unique_ptr<DeskWindow>& w) {
                                 auto* about = dynamic_cast<AboutPanel*>(w.get());
                                 return about && about->Closed();
                               }),
                panels_.end());
  // A process has at most one open panel; showing it again only brings that panel to the front.
  for (auto& w : panels_) {
    auto* about = dynamic_cast<AboutPanel*>(w.get());
    if (about && about->OwnerPid() == pid) {
      about->Show();
      desk().Log("window", "About panel of " + BundleValue(pid, "CFBundleName") + " to the front");
      return;
    }
  }
  // The process's own name stands in when the bundle has no name or an empty one.
  const std::string name =
      BundleValue(pid, "CFBundleName").empty() ? p->name : BundleValue(pid, "CFBundleName");
  auto panel =
      std::make_unique<AboutPanel>(pid, name, BundleValue(pid, "CFBundleShortVersionString"),
                                   BundleValue(pid, "NSHumanReadableCopyright"));
  AboutPanel* shown = panel.get();
  panels_.push_back(std::move(panel));
  desk().Log("window", "About panel of " + name + " shown: \"" + name + "\", \"Version " +
                           BundleValue(pid, "CFBundleShortVersionString") + "\", \"" +
                           BundleValue(pid, "NSHumanReadableCopyright") + "\"");
  // The panel is owned by panels_, while the window list holds only its pointer.
  Add(shown);
}

void Windows::Reset() {
  order_.clear();
  key_ = nullptr;
  main_ = nullptr;
  modalUser_ = nullptr;
  modalDepth_ = 0;
  // order_ was cleared above, so no pointer to a freed panel stays in the list.
  panels_.clear();
  bundles_.clear();
  screen_ = Rect{0, 0, 1440, 900};
}

Windows& windows() {
  (void)desk();  // the desktop outlives its window list
  // Never destroyed: objects of the hosted program can outlive static destruction at exit and
  // still reach the desktop from their destructors.
  static Windows& instance = *new Windows;
  return instance;
}

}  // namespace desk
