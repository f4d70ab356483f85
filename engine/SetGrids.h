// Showing and hiding the layout application's layout aids with one key.
#pragma once

#include <string>

namespace SetGrids {
// The data line "arr = new Array(...);" built from the eight aid settings; empty until built.
extern std::string ShowHideSetting;
// The fixed script that follows the data line.
extern const char* const kShowHideScript;
// Rebuilds ShowHideSetting from the settings.
void MakeShowHideSetting();
// Runs the show/hide script in the front layout application.
void Run();
}  // namespace SetGrids
