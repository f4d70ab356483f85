#include "platform/desk/ViewOrder.h"

#include <algorithm>
#include <map>
#include <string>

namespace desk {

namespace {

struct Stacker {
  const std::vector<ControlLook>& controls;
  std::map<std::string, std::vector<size_t>> contents;  // by container name, creation order
  std::vector<bool> placed;
  std::vector<size_t> order;

  // Places the siblings, group boxes first, each followed by its own contents.
  void Place(std::vector<size_t> siblings) {
    std::stable_partition(siblings.begin(), siblings.end(),
                          [&](size_t i) { return controls[i].kind == "GroupBox"; });
    for (const size_t i : siblings) {
      if (placed[i]) continue;
      placed[i] = true;
      order.push_back(i);
      const auto inside = contents.find(controls[i].name);
      if (inside != contents.end()) Place(inside->second);
    }
  }
};

}  // namespace

std::vector<size_t> BackToFront(const std::vector<ControlLook>& controls) {
  Stacker s{controls, {}, std::vector<bool>(controls.size(), false), {}};
  std::map<std::string, size_t> byName;
  for (size_t i = 0; i < controls.size(); ++i) byName.emplace(controls[i].name, i);
  std::vector<size_t> top;
  for (size_t i = 0; i < controls.size(); ++i) {
    const std::string& parent = controls[i].parent;
    if (parent.empty() || parent == controls[i].name || !byName.count(parent))
      top.push_back(i);
    else
      s.contents[parent].push_back(i);
  }
  s.Place(top);
  // Controls whose containers contain each other never reach the window: they go on top, in
  // creation order, rather than disappear.
  for (size_t i = 0; i < controls.size(); ++i)
    if (!s.placed[i]) s.Place({i});
  return s.order;
}

std::vector<size_t> FrontToBack(const std::vector<ControlLook>& controls) {
  std::vector<size_t> order = BackToFront(controls);
  std::reverse(order.begin(), order.end());
  return order;
}

}  // namespace desk
