// The plug-in kit's extension of the application object: hiding the own application.
#pragma once

#include "platform/framework/Application.h"

namespace kit {
// Hides the whole application, as the Hide menu command would; the application that was active
// before it comes to the front. Answers false when the application has no process.
bool HideMeMBS(framework::Application& application);
}  // namespace kit
