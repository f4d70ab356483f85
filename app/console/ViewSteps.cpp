// Steps that run the view commands directly, as their hot keys would.
#include <functional>
#include <map>
#include <string>

#include "app/console/Host.h"
#include "app/console/Scenario.h"
#include "engine/InDesign.h"
#include "engine/SetGrids.h"

namespace console {
namespace {

// Built on the first call and shared by every later lookup; keys must match exactly, so "zoom-in"
// never finds "zoom-in-deselect".
const std::map<std::string, std::function<void()>>& Commands() {
  static const std::map<std::string, std::function<void()>> commands = {
      {"fit-page", InDesign::ZoomFitPage},
      {"fit-spread", InDesign::ZoomFitSpread},
      {"zoom-in-deselect", InDesign::ZoomIn_SelectNothing},
      {"zoom-out-deselect", InDesign::ZoomOut_SelectNothing},
      {"zoom-in", InDesign::ZoomIn},
      {"zoom-out", InDesign::ZoomOut},
      {"show-hide", SetGrids::Run},
  };
  return commands;
}

const Steps command("command",
                    "command fit-page|fit-spread|zoom-in-deselect|zoom-out-deselect|zoom-in|"
                    "zoom-out|show-hide",
                    [](const Step& step, Output&) {
                      RequireArgs(step, 1, 1);
                      // The name is looked up before the application check, so a misspelt name is
                      // reported as unknown whether or not the application runs.
                      auto it = Commands().find(step.args[0]);
                      if (it == Commands().end())
                        throw StepError("unknown command " + step.args[0]);
                      RequireApplicationRunning();
                      // Calls the bound function with no arguments.
                      it->second();
                    });

}  // namespace
}  // namespace console
