// Hosting the application on the simulated desktop: what the operating system does when the
// user launches or quits it, and what of it the user can reach. Used by the console's steps and
// by the tests.
#pragma once

#include <cstdint>

namespace framework {
class Window;
}

namespace console {

// Adds the application's process to the desktop (in front, unless launched in the background)
// and runs its start-up routine; the Open event has run when this returns. Returns the process id.
int64_t LaunchApplication(bool inBackground = false);
// The user quits: the Close event runs and the process ends.
void QuitApplication();

// Every step that reaches the application's objects (its code, its windows, its settings in
// memory) checks first that its process runs: before its launch and after it quit or was killed
// there is nothing of it to reach, and the step fails with "the application is not running".
void RequireApplicationRunning();
// The application's key window, which the user's clicks and keys reach; the step fails when the
// application is not running or shows no key window.
framework::Window& ApplicationKeyWindow();

}  // namespace console
