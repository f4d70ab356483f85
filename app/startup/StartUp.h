// The program's start-up routine.
#pragma once

namespace startup {

// Runs the start-up sequence and hands control to the framework, which opens the application.
void StartUp();

}  // namespace startup
