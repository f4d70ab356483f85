// The dock menu: one item, the localised Preferences text, which brings the application to the
// front and opens the preferences window modally. The application delegate builds a fresh menu
// at every request and keeps the menu and its item alive until the next one.
#pragma once

#include <memory>
#include <vector>

#include "platform/kit/NSApplicationDelegateMBS.h"
#include "platform/kit/NSMenuMBS.h"

// The dock menu's item; its tag names the command (1: Preferences).
class MyCocoaMenuItemMBS : public kit::NSMenuItemMBS {
 public:
  using kit::NSMenuItemMBS::NSMenuItemMBS;

  virtual void Event_Action() override;

 private:
  void SetFrontMyself();
};

class MyApplicationDelegate : public kit::NSApplicationDelegateMBS {
 public:
  virtual std::shared_ptr<kit::NSMenuMBS> Event_applicationDockMenu() override;

  // The item objects of the menu built last.
  std::vector<std::shared_ptr<kit::NSMenuItemMBS>> items;

 protected:
  // The menu built last; none until the first request.
  std::shared_ptr<kit::NSMenuMBS> m;
};
