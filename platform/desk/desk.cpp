/*
 * Simulates a desktop for the hosted program: a transcript of logged lines checked against
 * expected ones, a queue of labelled events run one at a time, processes with a front process
 * chosen through an activation history, observers and hot keys owned by the process that
 * registered them, and dialogs answered from queued answers. Process changes, activations and
 * notifications all end up as events on the same queue, so callers drive the world by posting and
 * then running the queue. Reset clears the module states first and the desk after them, then
 * restarts the Finder and runs the reset hooks. desk() hands out one desk that is never destroyed.
 */
#include "platform/desk/desk.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "platform/desk/Languages.h"
#include "platform/desk/ModuleState.h"

namespace desk {

namespace {

// The modifier bits a hot-key registration is matched on (Carbon: Command, Shift, Option,
// Control). Other bits of a registered mask, such as bit 0, carry no key and are not compared.
constexpr int64_t kMatchedModifierBits = 256 | 512 | 2048 | 4096;

// Tries XDG_CONFIG_HOME first, then HOME with "/.config" appended (HOME=/home/u gives
// "/home/u/.config"). An unset or empty variable is skipped, and the last fallback is a relative
// ".config".
std::string DefaultPreferencesFolder() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return xdg;
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.config";
  return ".config";
}

}  // namespace

// Names come in a fixed order whatever the bits' order, joined by "+": kShift|kCommand gives
// "Command+Shift", and no modifier gives an empty string.
std::string ModifierNames(unsigned modifiers) {
  std::string out;
  auto add = [&](unsigned bit, const char* name) {
    if (!(modifiers & bit)) return;
    if (!out.empty()) out += "+";
    out += name;
  };
  add(kCommand, "Command");
  add(kShift, "Shift");
  add(kOption, "Option");
  add(kControl, "Control");
  return out;
}

// A new desk already has the Finder running and in front.
Desk::Desk() {
  preferencesFolder = DefaultPreferencesFolder();
  StartFinder();
}

void Desk::StartFinder() {
  Process finder;
  finder.pid = kFinderPid;
  finder.bundleID = "com.apple.finder";
  finder.name = "Finder";
  finder.executablePath = "/System/Library/CoreServices/Finder.app/Contents/MacOS/Finder";
  processes_.push_back(std::move(finder));
  frontPid_ = kFinderPid;
  activationHistory_.push_back(kFinderPid);
}

void Desk::Reset() {
  // The program goes first, while the desktop still holds what it registered.
  ResetModuleStates();
  transcript_.clear();
  expected_.clear();
  queue_.clear();
  processes_.clear();
  // Pids of launched processes start again from 100. The Finder takes kFinderPid, not a number
  // from this counter.
  nextPid_ = 100;
  frontPid_ = 0;
  ownPid_ = 0;
  activationHistory_.clear();
  userActivations_ = 0;
  frontListeners_.clear();
  observers_.clear();
  held_ = kNoModifier;
  hotKeys_.clear();
  accessibilityTrusted = false;
  accessibilityPromptShown = false;
  clipboard = Clipboard{};
  clipboardExaminations = 0;
  gammaIntensity = 1000;
  gammaFades.clear();
  answers_.clear();
  dialogs_.clear();
  messageBoxes_.clear();
  preferencesFolder = DefaultPreferencesFolder();
  // The Finder comes back in front of the emptied desktop before the hooks run, so the hooks see a
  // fresh desk with one process.
  StartFinder();
  for (auto& hook : resetHooks_) hook();
}

void Desk::OnReset(std::function<void()> hook) {
  resetHooks_.push_back(std::move(hook));
}

// ---- Transcript ------------------------------------------------------------------------------

void Desk::Log(const std::string& channel, const std::string& text) {
  std::string line = channel + ": " + text;
  // Only the oldest expectation can be met, so order matters. Expecting A then B and logging B
  // then A meets A only and leaves B in Unmet.
  if (!expected_.empty() && expected_.front() == line) expected_.pop_front();
  transcript_.push_back(line);
  if (sink_) sink_(line);
}

void Desk::Expect(const std::string& line) {
  expected_.push_back(line);
}

std::vector<std::string> Desk::Unmet() const {
  return {expected_.begin(), expected_.end()};
}

// ---- Event queue -----------------------------------------------------------------------------

void Desk::Post(std::string label, std::function<void()> event) {
  queue_.push_back(Event{std::move(label), std::move(event)});
}

// The event is taken off the queue before it runs, so it can post more events. DeskError passes
// through to the caller, while any other exception is logged and swallowed, and the event still
// counts as run.
bool Desk::RunOne() {
  if (queue_.empty()) return false;
  Event event = std::move(queue_.front());
  queue_.pop_front();
  try {
    event.run();
  } catch (const DeskError&) {
    throw;  // a scenario or test that drives the world wrongly: not the application's fault
  } catch (const std::exception& e) {
    Log("desk", "unhandled exception in " + event.label + ": " + e.what());
  } catch (...) {
    Log("desk", "unhandled exception in " + event.label);
  }
  return true;
}

void Desk::RunPending() {
  // Runs only as many events as were queued on entry. With two queued, where the first posts a
  // third, the third waits for a later run.
  for (size_t n = queue_.size(); n > 0 && RunOne(); --n) {
  }
}

// Unlike RunPending, this also runs events posted while it drains.
void Desk::RunUntilIdle() {
  // A generous bound: a handler that keeps posting events would otherwise hang a test.
  for (int i = 0; i < 100000; ++i) {
    if (!RunOne()) return;
  }
  throw DeskError("the event queue does not drain");
}

// ---- Processes -------------------------------------------------------------------------------

int64_t Desk::Launch(Process process, bool activate) {
  // The didLaunch notification is queued before Activate queues didActivate, so observers hear of
  // the launch first.
  process.pid = nextPid_++;
  const int64_t pid = process.pid;
  const std::string name = process.name;
  processes_.push_back(std::move(process));
  Log("desk", "launched " + name + " (pid " + std::to_string(pid) + ")");
  Notify(kDidLaunch, pid);
  if (activate) Activate(pid);
  return pid;
}

int64_t Desk::LaunchOwn(Process process, bool activate) {
  // Only one hosted application can run at a time. Its module states are reset before it starts.
  if (ownPid_ != 0) throw DeskError("the hosted application is already running");
  ResetModuleStates();
  // The user's languages as they are now: the process keeps them.
  ReadLanguagesAtLaunch();
  ownPid_ = nextPid_;  // the pid Launch gives it, so that its launch is already its own
  return Launch(std::move(process), activate);
}

// Raises DeskError for an unknown pid. The process's observers and hot keys go with it.
void Desk::Terminate(int64_t pid) {
  auto it = std::find_if(processes_.begin(), processes_.end(),
                         [&](const Process& p) { return p.pid == pid; });
  if (it == processes_.end()) throw DeskError("no process " + std::to_string(pid));
  const std::string name = it->name;
  processes_.erase(it);
  // What the process registered with the system goes with it.
  observers_.erase(std::remove_if(observers_.begin(), observers_.end(),
                                  [&](const ObserverEntry& e) { return e.ownerPid == pid; }),
                   observers_.end());
  std::vector<int64_t> keys;
  for (const auto& h : hotKeys_)
    if (h.ownerPid == pid) keys.push_back(h.id);
  for (const int64_t id : keys) UnregisterHotKey(id);
  if (pid == ownPid_) {
    // The hosted application's memory is gone: nothing of it can run any more.
    ownPid_ = 0;
    ResetModuleStates();
  }
  activationHistory_.erase(std::remove(activationHistory_.begin(), activationHistory_.end(), pid),
                           activationHistory_.end());
  Log("desk", "terminated " + name);
  const bool wasFront = frontPid_ == pid;
  // NextFront falls back to the Finder, and to 0 when there is none. Observers hear of the
  // termination before the new front's activation.
  if (wasFront) SetFront(NextFront(pid));
  Notify(kDidTerminate, pid);
  if (wasFront && frontPid_ != 0) Notify(kDidActivate, frontPid_);
}

void Desk::Activate(int64_t pid) {
  if (!Find(pid)) throw DeskError("no process " + std::to_string(pid));
  // Bumping the count makes any RequestActivation still waiting on the queue drop itself.
  ++userActivations_;
  BringForward(pid);
}

void Desk::RequestActivation(int64_t pid) {
  const Process* p = Find(pid);
  if (!p) throw DeskError("no process " + std::to_string(pid));
  const std::string name = p->name;
  // A snapshot of the user's activations. If the user activates another application before the
  // posted event runs (3 becomes 4), the request is dropped.
  const int64_t userActivationsThen = userActivations_;
  Log("desk", "asked to bring " + name + " to the front");
  Post("activate " + name, [this, pid, name, userActivationsThen] {
    if (!Find(pid)) {
      Log("desk", "activation of " + name + " dropped: it has ended");
    } else if (userActivations_ != userActivationsThen) {
      Log("desk", "activation of " + name + " dropped: the user has chosen another application");
    } else {
      BringForward(pid);
    }
  });
}

// Assumes the pid exists, since its callers check first. It unhides the process even when it is
// already in front, but notifies only when the front changes.
void Desk::BringForward(int64_t pid) {
  Process* p = Find(pid);
  p->hidden = false;
  if (frontPid_ == pid) return;
  SetFront(pid);
  Notify(kDidActivate, pid);
}

void Desk::Hide(int64_t pid) {
  Process* p = Find(pid);
  if (!p) throw DeskError("no process " + std::to_string(pid));
  p->hidden = true;
  Log("desk", "hid " + p->name);
  // Hiding a process that is not in front changes nothing else.
  if (frontPid_ != pid) return;
  const int64_t next = NextFront(pid);
  if (next != 0) {
    BringForward(next);
  } else {
    SetFront(0);
  }
}

// Walks the activation history newest first and skips the leaving process and hidden ones. For
// history [Finder, A, B] with B leaving and A hidden, the walk reaches the Finder.
int64_t Desk::NextFront(int64_t leaving) {
  for (auto h = activationHistory_.rbegin(); h != activationHistory_.rend(); ++h) {
    if (*h == leaving) continue;
    if (const Process* q = Find(*h); q && !q->hidden) return *h;
  }
  // The Finder's desktop is always there: it comes forward, hidden or not.
  if (const Process* finder = FindByBundleID("com.apple.finder")) return finder->pid;
  return 0;
}

// The new front moves to the end of the history, so NextFront tries it first later on. Listeners
// receive the old and the new pid, and 0 stands for nobody.
void Desk::SetFront(int64_t pid) {
  const int64_t old = frontPid_;
  frontPid_ = pid;
  if (pid != 0) {
    Process* p = Find(pid);
    p->hidden = false;
    activationHistory_.erase(std::remove(activationHistory_.begin(), activationHistory_.end(), pid),
                             activationHistory_.end());
    activationHistory_.push_back(pid);
    Log("desk", "front: " + p->name);
  } else {
    Log("desk", "front: nobody");
  }
  for (auto& listener : frontListeners_) listener(old, pid);
}

Process* Desk::Find(int64_t pid) {
  for (auto& p : processes_)
    if (p.pid == pid) return &p;
  return nullptr;
}

Process* Desk::FindByBundleID(const std::string& bundleID) {
  for (auto& p : processes_)
    if (p.bundleID == bundleID) return &p;
  return nullptr;
}

Process* Desk::FindByName(const std::string& name) {
  for (auto& p : processes_)
    if (p.name == name) return &p;
  return nullptr;
}

Process* Desk::Front() {
  return frontPid_ ? Find(frontPid_) : nullptr;
}

void Desk::OnFrontChanged(std::function<void(int64_t, int64_t)> listener) {
  frontListeners_.push_back(std::move(listener));
}

// ---- Notifications ---------------------------------------------------------------------------

int64_t Desk::AddObserver(const std::string& name, Observer observer) {
  // Tagging with ownPid_ lets Terminate remove the hosted application's observers along with it.
  const int64_t id = nextObserverId_++;
  observers_.push_back(ObserverEntry{id, name, std::move(observer), ownPid_});
  return id;
}

void Desk::RemoveObserver(int64_t id) {
  observers_.erase(std::remove_if(observers_.begin(), observers_.end(),
                                  [&](const ObserverEntry& e) { return e.id == id; }),
                   observers_.end());
}

// The observer is looked up by id when the event runs, so one removed after the post and before
// the run hears nothing.
void Desk::Notify(const std::string& name, int64_t pid) {
  // Each observer hears of it in its own event on the main loop, as a real desktop delivers it.
  for (const auto& entry : observers_) {
    if (entry.name != name) continue;
    const int64_t id = entry.id;
    Post(name, [this, id, name, pid] {
      for (const auto& e : observers_)
        if (e.id == id) {
          Observer observer = e.observer;  // the handler may add or remove observers
          observer(name, pid);
          return;
        }
    });
  }
}

// ---- Keyboard --------------------------------------------------------------------------------

int64_t Desk::RegisterHotKey(int64_t keyCode, int64_t modifierMask, std::function<void()> onPress) {
  // Tagged with ownPid_ so that Terminate releases the hot keys of the process that registered
  // them.
  const int64_t id = nextHotKeyId_++;
  hotKeys_.push_back(HotKeyRegistration{id, keyCode, modifierMask, std::move(onPress), ownPid_});
  Log("hotkey",
      "registered key " + std::to_string(keyCode) + " mask " + std::to_string(modifierMask));
  return id;
}

void Desk::UnregisterHotKey(int64_t id) {
  auto it = std::find_if(hotKeys_.begin(), hotKeys_.end(),
                         [&](const HotKeyRegistration& h) { return h.id == id; });
  // Unknown ids are ignored, so releasing a hot key twice does nothing.
  if (it == hotKeys_.end()) return;
  Log("hotkey",
      "released key " + std::to_string(it->keyCode) + " mask " + std::to_string(it->modifierMask));
  hotKeys_.erase(it);
}

// The first registration that matches the key code and the compared modifier bits takes the key. A
// mask of 256|1 matches a press with 256. Its handler is posted rather than run. Otherwise the key
// goes to the front process and its model.
void Desk::PressKey(int64_t keyCode, int64_t modifierMask, const std::string& keyName) {
  for (const auto& h : hotKeys_) {
    if (h.keyCode == keyCode &&
        (h.modifierMask & kMatchedModifierBits) == (modifierMask & kMatchedModifierBits)) {
      Log("key", keyName + " taken by a hot key");
      Post("hot key " + keyName, h.onPress);
      return;
    }
  }
  Process* front = Front();
  if (!front) {
    Log("key", keyName + " reaches nobody");
    return;
  }
  Log("key", keyName + " reaches " + front->name);
  front->keysReceived.push_back(keyName);
  if (front->model) front->model->KeyReceived(keyName);
}

// ---- Dialogs ---------------------------------------------------------------------------------

std::string Desk::ShowModal(const std::string& kind,
                            const std::map<std::string, std::string>& fields,
                            const std::string& describe) {
  // Events already queued run before an answer is taken. Answers are used in the order they were
  // queued, one per dialog, and the answer's afterwards step runs only after the dialog is
  // recorded.
  Log("dialog", kind + ": " + describe);
  // The dialog's nested session: what is already queued (an activation, its notifications) runs
  // while the dialog is up, before the user gets to a button.
  RunUntilIdle();
  if (answers_.empty()) {
    throw DeskError("a " + kind + " was shown but the user was given no answer for it");
  }
  Answer answer = std::move(answers_.front());
  answers_.pop_front();
  ShownDialog shown{kind, fields, answer.button};
  Log("dialog", "user chose " + shown.answer);
  dialogs_.push_back(shown);
  if (answer.afterwards) answer.afterwards();
  return shown.answer;
}

// No answer is consumed. The text is only logged and kept.
void Desk::ShowMessageBox(const std::string& text) {
  // A message box has one button; the user dismisses it.
  Log("dialog", "message box: " + text);
  messageBoxes_.push_back(text);
}

// The same desk is returned on every call.
Desk& desk() {
  // Never destroyed: objects of the hosted program can outlive static destruction at exit and
  // still reach the desktop from their destructors.
  static Desk& instance = *new Desk;
  return instance;
}

}  // namespace desk
