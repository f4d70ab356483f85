#include "platform/appkit/Application.h"

#include <functional>
#include <set>

#include "platform/desk/ModuleState.h"
#include "platform/desk/Windows.h"
#include "platform/desk/desk.h"

namespace appkit {

namespace {

std::shared_ptr<NSApplication>& Shared() {
  static std::shared_ptr<NSApplication> shared;
  return shared;
}

// Each process has its own shared application.
const desk::ModuleState state("appkit shared application", ResetSharedApplication);

Id Next(const Id& responder) {
  const auto* r = dynamic_cast<const NSResponder*>(responder.get());
  return r ? r->NextResponder() : nullptr;
}

bool Responds(const Id& object, const SEL& action) {
  return object && object->RespondsTo(action);
}

// Walks one window's part of the chain: its first responder and each next responder up to the
// window, then the window itself when the walk did not pass it, then its delegate. Answers the
// first object for which `take` is true, or nil.
Id WalkWindow(const Id& window, const std::function<bool(const Id&)>& take) {
  if (!window) return nullptr;
  const auto* nsWindow = dynamic_cast<const NSWindow*>(window.get());
  std::set<const Object*> seen;  // a chain that loops is walked once
  for (Id r = nsWindow ? nsWindow->FirstResponder() : window; r && seen.insert(r.get()).second;
       r = Next(r)) {
    if (take(r)) return r;
    if (r == window) break;
  }
  if (!seen.count(window.get()) && take(window)) return window;
  if (nsWindow && nsWindow->Delegate() && take(nsWindow->Delegate())) return nsWindow->Delegate();
  return nullptr;
}

}  // namespace

NSApplication::NSApplication() : standardPanel_(std::make_shared<NSWindow>()) {
  standardPanel_->SetStyleMask(NSWindow::kTitled | NSWindow::kClosable);
  Answer("activateIgnoringOtherApps:", [](const std::vector<Arg>&) -> Id {
    desk::Desk& d = desk::desk();
    // Either way the application is asked to become active (it does when the desk gets to the
    // request); the flag only matters on a real desktop where another application is being used
    // at that moment.
    if (d.OwnPid() != 0) d.RequestActivation(d.OwnPid());
    return nullptr;
  });
  // The standard About panel, built from the bundle's values.
  Answer("orderFrontStandardAboutPanel:", [](const std::vector<Arg>&) -> Id {
    desk::Desk& d = desk::desk();
    if (d.OwnPid() != 0) desk::windows().ShowAboutPanel(d.OwnPid());
    return nullptr;
  });
  // The application menu's own entries.
  AnswerAction("hide:", [](const Id&) {
    desk::Desk& d = desk::desk();
    if (d.OwnPid() != 0 && d.Find(d.OwnPid())) d.Hide(d.OwnPid());
  });
  AnswerAction("hideOtherApplications:", [](const Id&) {
    desk::Desk& d = desk::desk();
    std::vector<int64_t> others;
    for (const desk::Process& p : d.Processes())
      if (p.pid != d.OwnPid() && !p.hidden) others.push_back(p.pid);
    for (int64_t pid : others) d.Hide(pid);
  });
  AnswerAction("unhideAllApplications:", [](const Id&) {
    for (desk::Process& p : desk::desk().Processes()) {
      if (!p.hidden) continue;
      p.hidden = false;
      desk::desk().Log("desk", "showed " + p.name);
    }
  });
  // Window > Bring All to Front: the application's windows come forward, which they already
  // are on the simulated desktop once the application is active.
  AnswerAction("arrangeInFront:", [](const Id&) {});
  Answer("keyWindow", [this](const std::vector<Arg>&) { return KeyWindow(); });
  Answer("mainWindow", [this](const std::vector<Arg>&) { return MainWindow(); });
  Answer("mainMenu", [this](const std::vector<Arg>&) { return MainMenu(); });
  Answer("setMainMenu:", [this](const std::vector<Arg>& args) -> Id {
    SetMainMenu(ObjectArg(args, 0));
    return nullptr;
  });
  Answer("delegate", [this](const std::vector<Arg>&) { return Delegate(); });
  Answer("setDelegate:", [this](const std::vector<Arg>& args) -> Id {
    SetDelegate(ObjectArg(args, 0));
    return nullptr;
  });
  Answer("targetForAction:to:from:", [this](const std::vector<Arg>& args) {
    return TargetForAction(StringArg(args, 0), ObjectArg(args, 1), ObjectArg(args, 2));
  });
  Answer("sendAction:to:from:", [this](const std::vector<Arg>& args) {
    return NumberWithBool(SendAction(StringArg(args, 0), ObjectArg(args, 1), ObjectArg(args, 2)));
  });
}

Id NSApplication::TargetForAction(const SEL& action, const Id& receiver, const Id&) const {
  if (action.empty()) return nullptr;
  if (receiver) return Responds(receiver, action) ? receiver : nullptr;
  const auto responds = [&action](const Id& r) { return Responds(r, action); };
  const Id key = KeyWindow();
  if (Id found = WalkWindow(key, responds)) return found;
  if (const Id main = MainWindow(); main != key) {
    if (Id found = WalkWindow(main, responds)) return found;
  }
  Id self = std::const_pointer_cast<Object>(shared_from_this());
  if (Responds(self, action)) return self;
  if (Responds(Delegate(), action)) return Delegate();
  return nullptr;
}

bool NSApplication::SendAction(const SEL& action, const Id& receiver, const Id& sender) {
  Id target = TargetForAction(action, receiver, sender);
  if (!target) {
    desk::desk().Log("appkit", (action.empty() ? "(no action)" : action) + " found no target");
    return false;
  }
  desk::desk().Log("appkit", action + " sent to " + target->ClassName());
  target->Perform(action, {sender});
  return true;
}

std::shared_ptr<NSApplication> NSApp() {
  if (!Shared()) Shared() = std::make_shared<NSApplication>();
  return Shared();
}

void SetKeyWindow(const Id& window) {
  NSApp()->keyWindow_ = window;
}

void SetMainWindow(const Id& window) {
  NSApp()->mainWindow_ = window;
}

bool WorksInModalSession(const Id& target, const Id& modalWindow) {
  if (!modalWindow) return true;
  if (!target) return false;
  if (WalkWindow(modalWindow, [&target](const Id& r) { return r == target; })) return true;
  return target->RespondsTo("worksWhenModal") && SendBool(target, "worksWhenModal");
}

void ResetSharedApplication() {
  Shared().reset();
}

}  // namespace appkit
