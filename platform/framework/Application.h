// The application framework's application object and its event loop.
//
// A program derives its application class from framework::Application and overrides the event
// handlers it needs. framework::Run hands control to the framework, which raises the Open event;
// on the simulated desktop the loop runs whenever the desk's event queue is drained.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/framework/FolderItem.h"
#include "platform/framework/Menu.h"

namespace framework {

// Menu handlers are bound to the application by item name (MenuHandlers, see Menu.h).
class Application : public MenuHandlers {
 public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Events raised by the framework.
  virtual void Event_Open() {}
  virtual void Event_Close() {}
  virtual void Event_Activate() {}
  virtual void Event_Deactivate() {}

  // Version properties the framework keeps for the application.
  int64_t MajorVersion = 0;
  int64_t MinorVersion = 0;
  int64_t BugVersion = 0;
  int64_t NonReleaseVersion = 0;
  int64_t StageCode = 0;
  std::string ShortVersion;
  std::string LongVersion;
  std::string PackageInfo;

  // The menu bar: shown natively from the start of the event loop and brought up to date before
  // each menu use (see Menu.h).
  std::shared_ptr<framework::MenuBar> MenuBar;

  // The application's executable file.
  FolderItem ExecutableFile() const;

  // Quits: the Close event is raised and the process ends.
  void Quit();

  // Handles the events that are waiting, inside the current one, then returns. On the simulated
  // desktop no time passes: the wait is the events the desk has queued by then.
  void DoEvents(int64_t milliseconds = -1);
};

// The running application object, or nullptr.
Application* CurrentApplication();

// Display support switched on before the application starts.
void SetSupportsHiDPI(bool on);
void SetSupportsDarkMode(bool on);

// Hands control to the framework: it takes ownership of the application object, initialises
// itself and raises the Open event.
void Run(std::unique_ptr<Application> app);

}  // namespace framework
