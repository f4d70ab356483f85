/*
 * Each dock-menu request replaces the kept menu and item list with a new menu holding one item
 * tagged 1. Choosing that item activates the application, then runs the preferences window
 * modally.
 */
#include "menus/MyApplicationDelegate.h"

#include "menus/Localizable.h"
#include "menus/PrefsWindow.h"
#include "platform/appkit/Runtime.h"

std::shared_ptr<kit::NSMenuMBS> MyApplicationDelegate::Event_applicationDockMenu() {
  // Nothing is reused from the previous request.
  items.clear();
  m = std::make_shared<kit::NSMenuMBS>("");
  auto item = std::make_shared<MyCocoaMenuItemMBS>("", "");
  item->CreateMenuItem(Localizable::kPreferences(""), "");
  item->Enabled = true;
  item->tag = 1;
  items.push_back(item);
  m->addItem(item);
  return m;
}

void MyCocoaMenuItemMBS::Event_Action() {
  if (tag != 1) return;
  // The application is activated before ShowModal, so the window opens in front of whichever
  // application was active.
  SetFrontMyself();
  prefsWindow().ShowModal();
}

void MyCocoaMenuItemMBS::SetFrontMyself() {
  appkit::Id shared = appkit::Send(appkit::NSClassFromString("NSApplication"), "sharedApplication");
  appkit::Send(shared, "activateIgnoringOtherApps:", {appkit::YES});
}
