// Steps that launch, switch, hide and quit other applications on the desktop.
#include <string>

#include "app/console/Scenario.h"
#include "platform/desk/desk.h"

namespace console {
namespace {

desk::Process& Named(const std::string& name) {
  desk::Process* p = desk::desk().FindByName(name);
  if (!p) throw StepError("no application named " + name);
  return *p;
}

// app-launch NAME [BUNDLE-ID] [background]
const Steps appLaunch("app-launch",
                      "app-launch NAME [BUNDLE-ID] [background]  (another application starts; in "
                      "front unless in the background)",
                      [](const Step& step, Output&) {
                        RequireArgs(step, 1, 3);
                        desk::Process p;
                        p.name = step.args[0];
                        bool background = false;
                        for (size_t i = 1; i < step.args.size(); ++i) {
                          if (step.args[i] == "background")
                            background = true;
                          else
                            p.bundleID = step.args[i];
                        }
                        desk::desk().Launch(p, !background);
                      });

const Steps appActivate("app-activate", "app-activate NAME  (the user brings it to the front)",
                        [](const Step& step, Output&) {
                          RequireArgs(step, 1, 1);
                          desk::desk().Activate(Named(step.args[0]).pid);
                        });

const Steps appHide("app-hide", "app-hide NAME  (the application hides itself)",
                    [](const Step& step, Output&) {
                      RequireArgs(step, 1, 1);
                      desk::desk().Hide(Named(step.args[0]).pid);
                    });

const Steps appQuit("app-quit", "app-quit NAME  (another application quits)",
                    [](const Step& step, Output&) {
                      RequireArgs(step, 1, 1);
                      if (Named(step.args[0]).pid == desk::desk().OwnPid())
                        throw StepError("use quit for the application itself");
                      desk::desk().Terminate(Named(step.args[0]).pid);
                    });

const Steps keysReceived("keys-received", "keys-received NAME  (the keys the application got)",
                         [](const Step& step, Output& out) {
                           RequireArgs(step, 1, 1);
                           const desk::Process& p = Named(step.args[0]);
                           std::string line;
                           for (const std::string& k : p.keysReceived)
                             line += (line.empty() ? "" : ", ") + k;
                           out.Line(p.name + " got: " + (line.empty() ? "(nothing)" : line));
                         });

}  // namespace
}  // namespace console
