// The layout application's JavaScript: runs a script body in an embedded engine (Duktape).
//
// The script sees exactly these host objects:
//   app.menuActions.itemByID(id).invoke()   the application's menu actions; an unknown id throws
//   app.activeDocument                      throws when no document is open; its preferences
//     .cjkGridPreferences.showAllLayoutGrids/.showAllFrameGrids/.showCharacterCount,
//     .viewPreferences.showFrameEdges, .guidePreferences.guidesShown,
//     .gridPreferences.documentGridShown/.baselineGridShown, .textPreferences.showInvisibles
//     are true while the aid is shown
//   app.version                             the application's version text
//   app.toolBoxTools.currentTool            read and set with the values of UITools
//   UITools.SELECTION_TOOL, ...
//
// Each run is bounded: the engine's heap has a memory cap, the run has a wall-clock limit and a
// limit on calls into the host objects. The engine here offers no interrupt hook, so a run
// takes place in a child process that works on a copy of the application's state and reports
// each effect (a menu action invoked, a tool chosen) as it happens; the application applies the
// effects to itself in the same order, so a script that fails or is stopped keeps the effects it
// had before. A run past its time limit is stopped by ending the child.
#pragma once

#include <optional>
#include <string>

#include "platform/layoutapp/LayoutApp.h"

namespace layoutapp {

struct JavaScriptOutcome {
  bool ok = false;
  std::string error;                  // when not ok: "Error: ..." as the engine states it
  std::optional<std::string> result;  // the script's completion value, when it has one
};

JavaScriptOutcome RunJavaScript(LayoutApp& app, const std::string& source,
                                const JavaScriptLimits& limits);

}  // namespace layoutapp
