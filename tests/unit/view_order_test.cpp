// How a window's controls stack, for pictures and for clicks at a position.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/desk/ViewOrder.h"

namespace {

struct Control {
  const char* name;
  const char* kind;
  const char* parent;
};

// Each control's name, kind and parent is copied into a ControlLook. The index order from
// ViewOrder is then mapped back to names with at(), so an index out of range throws instead of
// reading past the vector.
std::vector<std::string> Stacked(const std::vector<Control>& window, bool frontFirst = false) {
  std::vector<desk::ControlLook> looks;
  for (const Control& c : window) {
    desk::ControlLook look;
    look.name = c.name;
    look.kind = c.kind;
    look.parent = c.parent;
    looks.push_back(look);
  }
  std::vector<std::string> names;
  for (const size_t i : frontFirst ? desk::FrontToBack(looks) : desk::BackToFront(looks))
    names.push_back(looks.at(i).name);
  return names;
}

TEST(ViewOrder, SiblingsStackInCreationOrderAboveTheirContainerAndGroupBoxesBeneath) {
  struct Case {
    const char* what;
    std::vector<Control> window;  // creation order
    std::vector<std::string> backToFront;
  };
  // An empty parent marks a control with no container. The cases cover a box created before a
  // group box yet stacked above it, nested group boxes, a child created before its container, the
  // missing container "Gone", and the X/Y loop, in which each control still appears exactly once.
  const Case cases[] = {
      {"creation order, each container's contents just above it",
       {{"A", "PushButton", ""},
        {"R", "Rectangle", ""},
        {"B", "CheckBox", ""},
        {"L", "Label", "R"}},
       {"A", "R", "L", "B"}},
      {"a box created before the group box that lies over it stays above it; the group's "
       "contents stay with the group",
       {{"CheckBox4", "CheckBox", ""},
        {"OK", "PushButton", ""},
        {"GroupBox1", "GroupBox", ""},
        {"ShowHide(1)", "CheckBox", "GroupBox1"},
        {"PopupMenu1", "PopupMenu", "GroupBox1"},
        {"Later", "CheckBox", ""}},
       {"GroupBox1", "ShowHide(1)", "PopupMenu1", "CheckBox4", "OK", "Later"}},
      {"group boxes keep their own order among themselves, also nested",
       {{"In", "CheckBox", "Outer"},
        {"Outer", "GroupBox", ""},
        {"Inner", "GroupBox", "Outer"},
        {"Deep", "CheckBox", "Inner"},
        {"Second", "GroupBox", ""}},
       {"Outer", "Inner", "Deep", "In", "Second"}},
      {"contents created before their container, a container not in the window, and "
       "containers inside each other: each control once",
       {{"Child", "Label", "R"},
        {"Stray", "Label", "Gone"},
        {"R", "Rectangle", ""},
        {"X", "Label", "Y"},
        {"Y", "Label", "X"}},
       {"Stray", "R", "Child", "X", "Y"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Stacked(c.window), c.backToFront) << c.what;
    // Front-to-back must be the exact reverse of back-to-front for every case.
    std::vector<std::string> reversed(c.backToFront.rbegin(), c.backToFront.rend());
    EXPECT_EQ(Stacked(c.window, true), reversed) << c.what;
  }
}

}  // namespace
