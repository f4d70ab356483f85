// Steps on the Dock: the user opens the application's dock menu and chooses an item, or clicks
// the tile of a window minimised into the Dock.
#include "app/console/Host.h"
#include "app/console/Scenario.h"
#include "platform/desk/Dock.h"
#include "platform/desk/desk.h"

namespace console {
namespace {

const Steps dockStep(
    "dock",
    "dock open | dock choose \"TITLE\" | dock restore \"WINDOW TITLE\"  (the application's "
    "menu in the Dock, which closes when the application ends; the tile of a minimised window)",
    [](const Step& step, Output&) {
      RequireArgs(step, 1, 2);
      if (step.args[0] == "open") {
        RequireArgs(step, 1, 1);
        RequireApplicationRunning();
        desk::dock().Open(desk::desk().OwnPid());
      } else if (step.args[0] == "choose") {
        RequireArgs(step, 2, 2);
        desk::dock().Choose(step.args[1]);
      } else if (step.args[0] == "restore") {
        RequireArgs(step, 2, 2);
        desk::dock().ClickWindowTile(step.args[1]);
      } else {
        throw StepError("dock open | dock choose \"TITLE\" | dock restore \"WINDOW TITLE\"");
      }
    });

}  // namespace
}  // namespace console
