// The program's start-up routine, and what a new process of the application starts from.
#pragma once

namespace startup {

// Runs the start-up sequence and hands control to the framework, which opens the application.
void StartUp();

// A new process: every module variable holds its initial value, then StartUp runs.
void LaunchProcess();

}  // namespace startup
