// Hosting the application on the simulated desktop: what the operating system does when the
// user launches or quits it. Used by the console's steps and by the tests.
#pragma once

#include <cstdint>

namespace console {

// Adds the application's process to the desktop (in front, unless launched in the background)
// and runs its start-up routine; the Open event has run when this returns. Returns the process id.
int64_t LaunchApplication(bool inBackground = false);
// The user quits: the Close event runs and the process ends.
void QuitApplication();

}  // namespace console
