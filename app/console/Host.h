// Hosting the application on the simulated desktop: what the operating system does when the
// user launches or quits it, and what of it the user can reach. Used by the console's steps and
// by the tests.
#pragma once

#include <cstdint>
#include <string>

namespace desk {
class DeskWindow;
}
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
// How the user sees a window on the desktop: "shown", "in the Dock" (minimised), "hidden" (by
// itself) or "hidden with its application".
std::string WindowSeen(const desk::DeskWindow& window);
// A step that clicks or types into a window of the application that need not be key fails unless
// the user can see it: not in the Dock, not hidden by itself or with its application. A modal
// session of another window is the window's own affair: it ignores or refuses the click.
void RequireWithinReach(const framework::Window& window);

}  // namespace console
