/*
 * Implements the hosting functions on the shared simulated desktop. Launching registers the
 * application's own process with its bundle values and then runs start-up. Quitting asks the
 * framework application to quit and lets the desktop run until idle. The Require functions and
 * WindowSeen are checks that steps call before they touch the application or its windows, and the
 * Require functions fail by throwing StepError.
 */
#include "app/console/Host.h"

#include <string>

#include "app/console/Scenario.h"
#include "app/startup/StartUp.h"
#include "build_settings.h"
#include "platform/desk/Windows.h"
#include "platform/desk/desk.h"
#include "platform/framework/Application.h"
#include "platform/framework/Window.h"

namespace console {

int64_t LaunchApplication(bool inBackground) {
  desk::Desk& d = desk::desk();
  // An own process id of 0 means the application is not running, so a second launch while it runs
  // is refused.
  if (d.OwnPid() != 0) throw StepError("the application is already running");
  desk::Process own;
  own.bundleID = build_settings::kBundleIdentifier;
  own.name = build_settings::kApplicationName;
  own.executablePath = std::string("/Applications/") + build_settings::kApplicationName +
                       ".app/Contents/MacOS/" + build_settings::kApplicationName;
  // The front flag is the inverse of inBackground, so a default launch puts the process in front.
  const int64_t pid = d.LaunchOwn(own, !inBackground);
  // The bundle's own values; the framework adds the version it was built with.
  desk::windows().SetBundleValue(pid, "CFBundleName", build_settings::kApplicationName);
  desk::windows().SetBundleValue(pid, "CFBundleIdentifier", build_settings::kBundleIdentifier);
  desk::windows().SetBundleValue(pid, "NSHumanReadableCopyright", build_settings::kCopyright);
  // Start-up runs only after the bundle values are set for this pid.
  startup::StartUp();
  return pid;
}

void QuitApplication() {
  RequireApplicationRunning();
  framework::CurrentApplication()->Quit();
  // Running until idle lets the quit, including the Close event and the end of the process, finish
  // before the step returns.
  desk::desk().RunUntilIdle();
}

void RequireApplicationRunning() {
  desk::Desk& d = desk::desk();
  // All three must hold: a nonzero own id, a process with that id still on the desktop, and a
  // current framework application.
  if (d.OwnPid() == 0 || !d.Find(d.OwnPid()) || !framework::CurrentApplication())
    throw StepError("the application is not running");
}

framework::Window& ApplicationKeyWindow() {
  RequireApplicationRunning();
  framework::Window* w = framework::KeyWindow();
  if (!w) throw StepError("the application has no key window");
  return *w;
}

std::string WindowSeen(const desk::DeskWindow& window) {
  // The checks run in this order, so a minimised window reports in the Dock even when it is also
  // hidden.
  if (window.Look().minimized) return "in the Dock";
  if (!window.Shown()) return "hidden";
  const desk::Process* owner = desk::desk().Find(window.OwnerPid());
  if (owner && owner->hidden) return "hidden with its application";
  return "shown";
}

void RequireWithinReach(const framework::Window& window) {
  if (const std::string seen = WindowSeen(window.OnDesk()); seen != "shown")
    throw StepError(window.Name() + " is " + seen);
}

}  // namespace console
