#include "platform/framework/Window.h"

#include <algorithm>

#include "platform/desk/desk.h"

namespace framework {

namespace {

struct OpenWindow {
  int64_t pid;  // the process that made it
  std::shared_ptr<Window> window;
};

std::vector<OpenWindow>& OpenWindows() {
  static std::vector<OpenWindow> windows;
  static bool hooked = false;
  if (!hooked) {
    hooked = true;
    desk::desk().OnReset([] { OpenWindows().clear(); });
  }
  return windows;
}

// Forgets the windows of processes that have ended.
void ForgetOtherProcesses() {
  auto& windows = OpenWindows();
  const int64_t own = desk::desk().OwnPid();
  windows.erase(std::remove_if(windows.begin(), windows.end(),
                               [own](const OpenWindow& w) { return w.pid != own; }),
                windows.end());
}

int64_t CountCharacters(const std::string& text) {
  int64_t n = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

// ---- TextArea ----------------------------------------------------------------------------------

int64_t TextArea::Length() const {
  return CountCharacters(text_);
}

void TextArea::SetText(const std::string& text) {
  text_ = text;
  selStart_ = Length();
  selLength_ = 0;
}

void TextArea::SetSelStart(int64_t start) {
  selStart_ = std::clamp<int64_t>(start, 0, Length());
  selLength_ = std::min(selLength_, Length() - selStart_);
}

void TextArea::SetSelLength(int64_t length) {
  selLength_ = std::clamp<int64_t>(length, 0, Length() - selStart_);
}

// ---- Window ------------------------------------------------------------------------------------

void Window::SetVisible(bool visible) {
  if (closed_ || visible_ == visible) return;
  visible_ = visible;
  desk::desk().Log("window", name_ + (visible ? " shown" : " hidden"));
}

void Window::Close() {
  if (closed_) return;
  Event_Close();
  closed_ = true;
  visible_ = false;
  desk::desk().Log("window", name_ + " closed");
  auto& windows = OpenWindows();
  auto it = std::find_if(windows.begin(), windows.end(),
                         [this](const OpenWindow& w) { return w.window.get() == this; });
  if (it == windows.end()) return;
  // The caller may still be running inside this window: it is released after the current event.
  std::shared_ptr<Window> keep = std::move(it->window);
  windows.erase(it);
  desk::desk().Post("release window", [keep] {});
}

Control* Window::FindControl(const std::string& name) const {
  for (const auto& c : controls_)
    if (c->Name() == name) return c.get();
  return nullptr;
}

Window& AddWindow(std::shared_ptr<Window> window) {
  ForgetOtherProcesses();
  Window& w = *window;
  OpenWindows().push_back(OpenWindow{desk::desk().OwnPid(), std::move(window)});
  w.Layout();
  w.CreateControls();
  // A window marked visible is shown as it opens.
  w.visible_ = w.VisibleAtStart;
  desk::desk().Log("window", w.name_ + (w.visible_ ? " opened, shown" : " opened, hidden"));
  w.Event_Open();
  return w;
}

Window* FindWindow(const std::string& name) {
  ForgetOtherProcesses();
  for (const auto& w : OpenWindows())
    if (w.window->Name() == name) return w.window.get();
  return nullptr;
}

}  // namespace framework
