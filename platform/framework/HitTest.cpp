#include "platform/framework/HitTest.h"

#include <string>

#include "platform/desk/ViewOrder.h"
#include "platform/desk/desk.h"

namespace framework {

std::vector<size_t> ControlsFrontToBack(const Window& window) {
  // The desk's one stacking rule, which the window's picture draws by; its looks are in the
  // controls' creation order, as Controls() is.
  return desk::FrontToBack(window.Look().controls);
}

Control* ControlAt(const Window& window, int64_t x, int64_t y) {
  // The content area clips every control; the point is then small enough for the sums below.
  if (x < 0 || y < 0 || x >= window.Width || y >= window.Height) return nullptr;
  auto holds = [x, y](const Control* c) {
    return x >= c->Left && y >= c->Top && x - c->Left < c->Width && y - c->Top < c->Height;
  };
  const std::vector<Control*> controls = window.Controls();
  for (const size_t i : ControlsFrontToBack(window)) {
    Control* c = controls[i];
    if (!c->EffectivelyVisible()) continue;
    bool inside = true;
    for (const Control* frame = c; frame && inside; frame = frame->Parent()) inside = holds(frame);
    if (inside) return c;
  }
  return nullptr;
}

Control* ClickAt(Window& window, int64_t x, int64_t y) {
  Control* hit = ControlAt(window, x, y);
  desk::desk().Log("window", "click at " + std::to_string(x) + "," + std::to_string(y) + " in " +
                                 window.Name() + " hits " +
                                 (hit ? hit->DisplayName() : std::string("nothing")));
  if (hit) hit->Click();
  return hit;
}

}  // namespace framework
