// Menu items whose command the platform's own menu machinery carries out: the item finds the
// native menu item shown for it, gives it an action, a target and a tag, is enabled by the
// responder chain, and sends its action through the chain when chosen. Select All is one.
//
// Nothing is kept between events: at each one the item's place in the menu bar, its native menu
// and native item are searched again (native items by title: the item's text less its first
// "&"), and the selector, target and tag are asked of the events again.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/appkit/Runtime.h"
#include "platform/framework/Menu.h"

namespace forMenu {

class CocoaMenuItem : public framework::MenuItem {
 public:
  // The framework's Action event: answers whether the action was carried out (false when the
  // item's own Action event took it).
  bool Event_Action() override;
  // The framework's EnableMenu event: sets Enabled from the responder chain.
  void Event_EnableMenu() override;
  // The selector named by the ActionSelectorName event.
  appkit::SEL ActionSelector();

 protected:
  // Events this class raises for its subclasses; an event a subclass does not implement gives
  // the default here. The item's own Action and EnableMenu events are named apart from the
  // framework's events of the same names, which this class handles above.
  virtual bool Event_ItemAction() { return false; }
  virtual std::string Event_ActionSelectorName() { return ""; }
  virtual int64_t Event_CocoaTag() { return 0; }
  virtual void Event_ItemEnableMenu(const appkit::Id& target) { (void)target; }
  // The object to receive the action; none leaves it to the responder chain.
  virtual appkit::Id Event_Target(const appkit::Id& nativeItem) {
    (void)nativeItem;
    return nullptr;
  }

  // Shared by the class: the menu or menu bar that holds the item directly within the
  // application's menu bar (a depth-first search with an explicit stack, by identity); the
  // native menu that shows a menu's items; the native item that shows an item; the main native
  // menu; the shared application object. None when not found.
  static std::shared_ptr<framework::MenuItem> GetParentOf(const framework::MenuItem* item);
  static appkit::Id GetNSMenu(const framework::MenuItem* menu);
  static appkit::Id GetNSMenuItem(const framework::MenuItem* item);
  static appkit::Id MainMenu();
  static appkit::Id NSApp();

 private:
  appkit::Id Target(const appkit::Id& nativeItem);
};

// Select All: sends selectAll: to whatever in the responder chain handles it.
class CocoaMenuItemSelectAll : public CocoaMenuItem {
 protected:
  std::string Event_ActionSelectorName() override { return "selectAll:"; }
};

}  // namespace forMenu
