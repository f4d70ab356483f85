#include "platform/framework/HitTest.h"

#include <algorithm>
#include <string>

#include "platform/desk/desk.h"
#include "platform/framework/GroupBox.h"

namespace framework {

std::vector<size_t> ControlsFrontToBack(const Window& window) {
  const std::vector<Control*> controls = window.Controls();
  std::vector<size_t> backToFront;
  backToFront.reserve(controls.size());
  // Containers lie in the same window and never inside themselves (Control::SetParent), so
  // every control is reached once from the window.
  auto place = [&](auto&& self, const Control* parent) -> void {
    std::vector<size_t> siblings;
    for (size_t i = 0; i < controls.size(); ++i)
      if (controls[i]->Parent() == parent) siblings.push_back(i);
    std::stable_partition(siblings.begin(), siblings.end(), [&](size_t i) {
      return dynamic_cast<const GroupBox*>(controls[i]) != nullptr;
    });
    for (const size_t i : siblings) {
      backToFront.push_back(i);
      self(self, controls[i]);
    }
  };
  place(place, nullptr);
  return {backToFront.rbegin(), backToFront.rend()};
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
