// The simulated desktop: the machine-wide state that every stand-in under platform/ sits on.
//
// Everything the real operating system would keep lives here as plain values: the process list
// and which process is in front, the keyboard, the clipboard, the display, the user's answers to
// dialogs, the preferences folder. Every effect the stand-ins have is written to the transcript,
// and tests can queue the effects they expect (see expect()); an expectation that never comes true
// is reported by unmet().
//
// One thread: events are posted to a queue that the framework stand-in's loop drains one at a
// time. An exception that escapes a handler is caught by the loop and reported in the transcript.
//
// As on macOS, a program's request to bring an application to the front is asynchronous
// (RequestActivation): the front changes, and the activation notification is posted, only when
// the desk gets to the request in its queue. The Finder always runs and is in front when no
// other shown application is. A process that is terminated is killed: it gets no event.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace desk {

// Raised when the world is driven in a way a real desktop would not allow, or when a test forgot
// to say what the user does (for instance a modal dialog nobody answers).
class DeskError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Keys that can be held down, as a bit set.
enum Modifier : unsigned {
  kNoModifier = 0,
  kCommand = 1u << 0,
  kShift = 1u << 1,
  kOption = 1u << 2,
  kControl = 1u << 3,
};
std::string ModifierNames(unsigned modifiers);  // "Command+Option", "" for none

// Whatever a process is besides its entry in the process list (for instance the model of a
// scriptable application). The stand-ins that need it look for their own type with dynamic_cast.
class ProcessModel {
 public:
  virtual ~ProcessModel() = default;
  // A key press that no hot key took reaches the front process.
  virtual void KeyReceived(const std::string& keyName) { (void)keyName; }
};

struct Process {
  int64_t pid = 0;
  std::string bundleID;        // may be empty
  std::string name;            // the process name, e.g. "Finder"
  std::string executablePath;  // POSIX path of the executable; may be empty
  bool hidden = false;
  std::vector<std::string> keysReceived;  // key presses delivered to this process
  std::shared_ptr<ProcessModel> model;
};

struct Clipboard {
  enum class Kind { Empty, Text, Picture };
  Kind kind = Kind::Empty;
  std::string bytes;               // the text as stored, in `encoding`
  std::string encoding = "UTF-8";  // an ICU converter name: "UTF-8", "UTF-16LE", "Shift_JIS", ...
};

// One gamma fade of a display, as it was asked for.
struct GammaFade {
  int64_t intensity = 0;
  int64_t red = 0, green = 0, blue = 0;
  int64_t ticks = 0;
};

// A modal dialog as the desktop showed it to the user.
struct ShownDialog {
  std::string kind;                           // "message box", "message dialog", ...
  std::map<std::string, std::string> fields;  // caption texts and settings, by name
  std::string answer;                         // the button the user chose
};

struct HotKeyRegistration {
  int64_t id = 0;
  int64_t keyCode = 0;
  int64_t modifierMask = 0;  // Carbon bits: Command 256, Shift 512, Option 2048
  std::function<void()> onPress;
  int64_t ownerPid = 0;  // the process that registered it (its keys go when it ends)
};

class Desk {
 public:
  Desk();

  // Forgets everything: a fresh machine. The hosted program's module state goes back to its
  // initial values (see ModuleState.h); stand-ins that keep machine state of their own register
  // a reset hook so that they start afresh too.
  void Reset();
  void OnReset(std::function<void()> hook);

  // ---- Transcript and expectations --------------------------------------------------------
  // Records one effect as "channel: text".
  void Log(const std::string& channel, const std::string& text);
  const std::vector<std::string>& Transcript() const { return transcript_; }
  // Called with every line as it is logged (the console prints them).
  void SetLogSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }
  // Expects the effect "channel: text" to be logged, after the effects expected before it.
  void Expect(const std::string& line);
  std::vector<std::string> Unmet() const;

  // ---- Event queue ------------------------------------------------------------------------
  void Post(std::string label, std::function<void()> event);
  bool RunOne();        // runs the oldest event; false when the queue is empty
  void RunUntilIdle();  // drains the queue (bounded, to catch events that repost forever)
  void RunPending();    // runs the events queued now, not those they post
  size_t Pending() const { return queue_.size(); }

  // ---- Processes --------------------------------------------------------------------------
  // The Finder: running from the start (launched at login, before anything a test or scenario
  // does), first in the process list and in front.
  static constexpr int64_t kFinderPid = 50;
  // Adds a process at the end of the process list and posts the launch notification; with
  // `activate` it then comes to the front (and posts the activation notification).
  int64_t Launch(Process process, bool activate = true);
  // Starts a new process of the application the desktop hosts, as Launch does: it becomes
  // OwnPid, and it starts from fresh module state (every registered ModuleState is reset first),
  // as a process the loader has just made, with the user's languages of the moment
  // (Languages.h). Its program's start-up routine runs afterwards.
  int64_t LaunchOwn(Process process, bool activate = true);
  // Kills a process: it gets no event and runs nothing more. What it registered with the system
  // (hot keys, observers) goes with it, and so does the hosted application's module state. When
  // it was in front, the most recently active shown process comes back, else the Finder.
  void Terminate(int64_t pid);
  // The user brings a process to the front (a click on it): at once, showing it if hidden.
  void Activate(int64_t pid);
  // A program asks for a process to come to the front (NSApplication activateIgnoringOtherApps:,
  // SetFrontProcessWithOptions). The request is queued as an event; when the desk gets to it,
  // the process comes to the front (shown if hidden) and the activation notification is posted.
  // A request is dropped when its process has ended meanwhile, or when the user has brought an
  // application to the front after it was made (the user's choice wins, as macOS's cooperative
  // activation lets it).
  void RequestActivation(int64_t pid);
  // Hides a process; when it was in front, the most recently active shown process comes back,
  // else the Finder.
  void Hide(int64_t pid);
  Process* Find(int64_t pid);
  Process* FindByBundleID(const std::string& bundleID);  // the first in list order, exact match
  Process* FindByName(const std::string& name);
  Process* Front();
  int64_t FrontPid() const { return frontPid_; }
  std::vector<Process>& Processes() { return processes_; }
  // The process of the application the desktop hosts (the system itself), 0 before launch.
  int64_t OwnPid() const { return ownPid_; }
  void SetOwnPid(int64_t pid) { ownPid_ = pid; }

  // Called after the front process changed (old pid, new pid); the framework uses it for its
  // Activate and Deactivate events.
  void OnFrontChanged(std::function<void(int64_t, int64_t)> listener);

  // ---- Workspace notifications ------------------------------------------------------------
  static constexpr const char* kDidActivate = "NSWorkspaceDidActivateApplicationNotification";
  static constexpr const char* kDidLaunch = "NSWorkspaceDidLaunchApplicationNotification";
  static constexpr const char* kDidTerminate = "NSWorkspaceDidTerminateApplicationNotification";
  using Observer = std::function<void(const std::string& name, int64_t pid)>;
  // Observers and hot keys belong to the hosted application's process when it is running.
  int64_t AddObserver(const std::string& name, Observer observer);
  void RemoveObserver(int64_t id);

  // ---- Keyboard ---------------------------------------------------------------------------
  unsigned HeldModifiers() const { return held_; }
  void SetHeldModifiers(unsigned modifiers) { held_ = modifiers; }
  int64_t RegisterHotKey(int64_t keyCode, int64_t modifierMask, std::function<void()> onPress);
  void UnregisterHotKey(int64_t id);
  const std::vector<HotKeyRegistration>& HotKeys() const { return hotKeys_; }
  // A key press: a registered hot key that matches takes it (its handler is queued as an event);
  // otherwise the front process receives it.
  void PressKey(int64_t keyCode, int64_t modifierMask, const std::string& keyName);

  // ---- Accessibility ----------------------------------------------------------------------
  bool accessibilityTrusted = false;
  bool accessibilityPromptShown = false;

  // ---- Clipboard --------------------------------------------------------------------------
  Clipboard clipboard;
  // How often a program has looked at the clipboard: asked whether it holds text, or read it.
  int64_t clipboardExaminations = 0;

  // ---- Display ----------------------------------------------------------------------------
  int64_t gammaIntensity = 1000;  // the display's level; 1000 is normal brightness
  std::vector<GammaFade> gammaFades;

  // ---- Modal dialogs ----------------------------------------------------------------------
  // Queues the user's answer for the next modal dialog (a button's name or caption), and what
  // else happens on the desktop right after the user answers, before the program goes on.
  void AnswerNextDialog(const std::string& answer, std::function<void()> afterwards = {}) {
    answers_.push_back(Answer{answer, std::move(afterwards)});
  }
  // Shows a modal dialog: logs it and runs a nested session, in which the events already queued
  // run; then takes the next queued answer and records it. A dialog that nobody answers raises
  // DeskError (a test that forgot the user), never waits.
  std::string ShowModal(const std::string& kind, const std::map<std::string, std::string>& fields,
                        const std::string& describe);
  const std::vector<ShownDialog>& Dialogs() const { return dialogs_; }
  size_t UnusedAnswers() const { return answers_.size(); }
  // A plain message box with a single OK button: logged, recorded and dismissed by the user.
  void ShowMessageBox(const std::string& text);
  const std::vector<std::string>& MessageBoxes() const { return messageBoxes_; }

  // ---- Files ------------------------------------------------------------------------------
  // The user's Preferences folder: $XDG_CONFIG_HOME, else ~/.config, unless a test sets it.
  std::string preferencesFolder;

 private:
  void Notify(const std::string& name, int64_t pid);
  void SetFront(int64_t pid);
  // Brings a process forward: shown, in front, and the activation notification posted.
  void BringForward(int64_t pid);
  // Who comes to the front when the front process leaves: the most recently active shown
  // process other than `leaving`, else the Finder; 0 when not even the Finder runs.
  int64_t NextFront(int64_t leaving);
  // The machine as it is after login: the Finder running, in front.
  void StartFinder();

  std::vector<std::function<void()>> resetHooks_;
  std::vector<std::string> transcript_;
  std::function<void(const std::string&)> sink_;
  std::deque<std::string> expected_;

  struct Event {
    std::string label;
    std::function<void()> run;
  };
  std::deque<Event> queue_;

  std::vector<Process> processes_;
  int64_t nextPid_ = 100;
  int64_t frontPid_ = 0;
  int64_t ownPid_ = 0;
  std::vector<int64_t> activationHistory_;  // most recent last
  int64_t userActivations_ = 0;             // how often the user brought a process forward
  std::vector<std::function<void(int64_t, int64_t)>> frontListeners_;

  struct ObserverEntry {
    int64_t id;
    std::string name;
    Observer observer;
    int64_t ownerPid = 0;
  };
  std::vector<ObserverEntry> observers_;
  int64_t nextObserverId_ = 1;

  unsigned held_ = kNoModifier;
  std::vector<HotKeyRegistration> hotKeys_;
  int64_t nextHotKeyId_ = 1;

  struct Answer {
    std::string button;
    std::function<void()> afterwards;
  };
  std::deque<Answer> answers_;
  std::vector<ShownDialog> dialogs_;
  std::vector<std::string> messageBoxes_;
};

// The one desktop of this process.
Desk& desk();

}  // namespace desk
