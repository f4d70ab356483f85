// Steps that launch, quit and observe the application itself.
#include <string>

#include "app/console/Host.h"
#include "app/console/Scenario.h"
#include "engine/App.h"
#include "engine/forPlefs.h"

namespace console {
namespace {

// Registers the console steps that start the application, quit it and print its hot-key and view
// settings as held in memory. Each step checks its argument count with RequireArgs before it acts.
// launch and quit pass the work to the Host functions. settings first requires a running
// application and then reads the forPlefs globals.
const Steps launch(
    "launch", "launch [background]  (starts the application, in front unless in the background)",
    [](const Step& step, Output&) {
      RequireArgs(step, 0, 1);
      // With one argument it must be the word background, and any other word fails before anything
      // launches. That is why the presence of an argument alone selects a background launch below.
      if (step.args.size() == 1 && step.args[0] != "background")
        throw StepError("launch [background]");
      LaunchApplication(step.args.size() == 1);
    });

const Steps quit("quit", "quit  (the user quits the application)", [](const Step& step, Output&) {
  RequireArgs(step, 0, 0);
  QuitApplication();
});

std::string Bool(bool b) {
  return b ? "true" : "false";
}

const Steps settings(
    "settings", "settings  (shows the settings in memory)", [](const Step& step, Output& out) {
      RequireArgs(step, 0, 0);
      // Like every step that reaches the application's settings in memory, this one fails unless
      // the application's process runs.
      RequireApplicationRunning();
      using namespace forPlefs;
      // Printed on three lines: the hot-key settings, then the layout aid settings, then the paste
      // setting. FkeyIndex is the only value printed as a number.
      out.Line("TextPaste " + Bool(prefsTextPaste) + ", ViewFit " + Bool(prefsViewFit) + ", Zoom " +
               Bool(prefsZoom) + ", KillHelpKey " + Bool(prefsKillHelpKey) + ", ShowHide " +
               Bool(prefsShowHide) + ", FkeyIndex " + std::to_string(prefsShowHideFkeyIndex));
      out.Line("LayoutGrids " + Bool(prefsShowLayoutGrids) + ", FrameGrids " +
               Bool(prefsShowFrameGrids) + ", CharacterCount " + Bool(prefsShowCharacterCount) +
               ", FrameEdges " + Bool(prefsShowFrameEdges) + ", Guides " + Bool(prefsShowGuides) +
               ", DocumentGrid " + Bool(prefsShowDocumentGrid) + ", BaselineGrid " +
               Bool(prefsShowBaselineGrid) + ", Invisibles " + Bool(prefsShowInvisibles));
      out.Line("UseOldPaste " + Bool(prefsUseOldPaste));
    });

}  // namespace
}  // namespace console
