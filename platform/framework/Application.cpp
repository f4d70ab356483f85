#include "platform/framework/Application.h"

#include "platform/desk/ModuleState.h"
#include "platform/desk/Windows.h"
#include "platform/desk/desk.h"

namespace framework {

namespace {

// The process's application object once the framework runs it, and the one being constructed.
std::unique_ptr<Application> running;
Application* constructed = nullptr;
// A new process has neither.
const desk::ModuleState state("framework application", [] {
  running.reset();
  constructed = nullptr;
});

std::unique_ptr<Application>& Running() {
  return running;
}

// Whether the framework follows the desktop's front process (a reset desktop forgets it).
bool listening = false;

// The framework follows the desktop's front process to raise Activate and Deactivate.
void HookIntoDesk() {
  static const bool resetHook = [] {
    desk::desk().OnReset([] { listening = false; });
    return true;
  }();
  (void)resetHook;
  if (listening) return;
  listening = true;
  desk::desk().OnFrontChanged([](int64_t oldPid, int64_t newPid) {
    const int64_t own = desk::desk().OwnPid();
    if (own == 0 || !Running()) return;
    if (newPid == own)
      desk::desk().Post("Activate", [] {
        if (Running()) Running()->Event_Activate();
      });
    if (oldPid == own)
      desk::desk().Post("Deactivate", [] {
        if (Running()) Running()->Event_Deactivate();
      });
  });
}

// Key presses that reach the application's process while it is in front become events of the
// loop, where the menus' key equivalents get the first look at them.
class OwnProcess : public desk::ProcessModel {
 public:
  void KeyReceived(const std::string& keyName) override {
    desk::desk().Post("key " + keyName, [keyName] {
      if (Running()) KeyPressed(keyName);
    });
  }
};

}  // namespace

Application::Application() {
  constructed = this;
}

Application::~Application() {
  if (constructed == this) constructed = nullptr;
}

FolderItem Application::ExecutableFile() const {
  const desk::Process* own = desk::desk().Find(desk::desk().OwnPid());
  return FolderItem(own ? own->executablePath : std::string());
}

void Application::Quit() {
  desk::desk().Post("Close", [] {
    if (!Running()) return;
    Running()->Event_Close();
    const int64_t own = desk::desk().OwnPid();
    Running().reset();
    if (own != 0 && desk::desk().Find(own)) desk::desk().Terminate(own);
  });
}

void Application::DoEvents(int64_t milliseconds) {
  (void)milliseconds;
  desk::desk().RunPending();
}

Application* CurrentApplication() {
  return Running() ? Running().get() : constructed;
}

void SetSupportsHiDPI(bool on) {
  desk::desk().Log("framework", std::string("high-resolution support ") + (on ? "on" : "off"));
}

void SetSupportsDarkMode(bool on) {
  desk::desk().Log("framework", std::string("dark-mode support ") + (on ? "on" : "off"));
}

void Run(std::unique_ptr<Application> app) {
  HookIntoDesk();
  Running() = std::move(app);
  if (desk::Process* own = desk::desk().Find(desk::desk().OwnPid()))
    own->model = std::make_shared<OwnProcess>();
  // The bundle carries the version the application was built with.
  desk::windows().SetBundleValue(desk::desk().OwnPid(), "CFBundleShortVersionString",
                                 Running()->ShortVersion);
  SyncNativeMenus();
  desk::desk().Post("Open", [] {
    if (Running()) Running()->Event_Open();
  });
  desk::desk().RunUntilIdle();
}

}  // namespace framework
