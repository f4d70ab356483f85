// Steps that hide an application and show which keys an application received.
#include <string>

#include "app/console/Scenario.h"
#include "platform/desk/desk.h"

namespace console {
namespace {

desk::Process& Named(const std::string& name) {
  // A name with no process becomes a StepError, so both steps report a missing application in the
  // same words.
  desk::Process* p = desk::desk().FindByName(name);
  if (!p) throw StepError("no application named " + name);
  return *p;
}

const Steps appHide("app-hide", "app-hide NAME  (the application hides itself)",
                    [](const Step& step, Output&) {
                      RequireArgs(step, 1, 1);
                      // The process is found by name, then hidden by its pid.
                      desk::desk().Hide(Named(step.args[0]).pid);
                    });

const Steps keysReceived("keys-received", "keys-received NAME  (the keys the application got)",
                         [](const Step& step, Output& out) {
                           RequireArgs(step, 1, 1);
                           const desk::Process& p = Named(step.args[0]);
                           std::string line;
                           // Keys are joined by ", " in the order received: Tab then Return gives
                           // "NAME got: Tab, Return", and an empty list prints "(nothing)".
                           for (const std::string& k : p.keysReceived)
                             line += (line.empty() ? "" : ", ") + k;
                           out.Line(p.name + " got: " + (line.empty() ? "(nothing)" : line));
                         });

}  // namespace
}  // namespace console
