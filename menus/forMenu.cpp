/*
 * Finds the native counterparts of framework menu items and routes enabling and choosing through
 * the shared application. GetNSMenuItem climbs from an item to the menu bar with GetParentOf, then
 * GetNSMenu descends by title through each submenu, so every lookup searches the whole bar again.
 */
#include "menus/forMenu.h"

#include <vector>

#include "platform/framework/Application.h"

namespace forMenu {

namespace {

// The title a native item shows for a text: its first "&" removed.
std::string NativeTitle(const framework::MenuItem& item) {
  std::string title = item.Text;
  // Only the first ampersand goes: "&File" becomes "File", and "A&&B" becomes "A&B".
  if (const size_t amp = title.find('&'); amp != std::string::npos) title.erase(amp, 1);
  return title;
}

std::shared_ptr<framework::MenuBar> ApplicationMenuBar() {
  framework::Application* application = framework::CurrentApplication();
  return application ? application->MenuBar : nullptr;
}

}  // namespace

std::shared_ptr<framework::MenuItem> CocoaMenuItem::GetParentOf(const framework::MenuItem* item) {
  if (!item) return nullptr;
  const std::shared_ptr<framework::MenuBar> bar = ApplicationMenuBar();
  if (!bar) return nullptr;
  // The search starts with the bar itself. Only children that have items are pushed, so leaves are
  // compared but never opened.
  std::vector<std::shared_ptr<framework::MenuItem>> stack = {bar};
  while (!stack.empty()) {
    const std::shared_ptr<framework::MenuItem> menu = stack.back();
    stack.pop_back();
    for (int64_t i = 0; i < menu->Count(); ++i) {
      const std::shared_ptr<framework::MenuItem> child = menu->Item(i);
      if (!child) continue;
      if (child.get() == item) return menu;
      if (child->Count() > 0) stack.push_back(child);
    }
  }
  return nullptr;
}

appkit::Id CocoaMenuItem::GetNSMenu(const framework::MenuItem* menu) {
  if (!menu) return nullptr;
  // The recursion stops at the application's menu bar, which the main native menu shows. Each
  // level below is found in its parent by title and opened through its submenu.
  if (menu == ApplicationMenuBar().get()) return MainMenu();
  const appkit::Id parent = GetNSMenu(GetParentOf(menu).get());
  const appkit::Id item = appkit::Send(parent, "itemWithTitle:", {NativeTitle(*menu)});
  return appkit::Send(item, "submenu");
}

appkit::Id CocoaMenuItem::GetNSMenuItem(const framework::MenuItem* item) {
  const appkit::Id menu = GetNSMenu(GetParentOf(item).get());
  if (!menu) return nullptr;
  return appkit::Send(menu, "itemWithTitle:", {NativeTitle(*item)});
}

appkit::Id CocoaMenuItem::MainMenu() {
  return appkit::Send(NSApp(), "mainMenu");
}

appkit::Id CocoaMenuItem::NSApp() {
  return appkit::Send(appkit::NSClassFromString("NSApplication"), "sharedApplication");
}

appkit::SEL CocoaMenuItem::ActionSelector() {
  return appkit::NSSelectorFromString(Event_ActionSelectorName());
}

appkit::Id CocoaMenuItem::Target(const appkit::Id& nativeItem) {
  return Event_Target(nativeItem);
}

void CocoaMenuItem::Event_EnableMenu() {
  const appkit::Id n = GetNSMenuItem(this);
  if (n) {
    appkit::Send(n, "setTarget:", {Target(n)});
    appkit::Send(n, "setAction:", {ActionSelector()});
    appkit::Send(n, "setTag:", {Event_CocoaTag()});
  }
  // The target is asked even when no native item was found, passing a null n. With no target, the
  // shared application's responder search picks one, and finding none disables the item.
  appkit::Id t = Target(n);
  if (!t)
    t = appkit::Send(NSApp(), "targetForAction:to:from:", {ActionSelector(), appkit::Id(), n});
  if (!t) {
    Enabled = false;
  } else {
    const bool a = appkit::SendBool(t, "respondsToSelector:", {std::string("validateMenuItem:")});
    const bool b =
        appkit::SendBool(t, "respondsToSelector:", {std::string("validateUserInterfaceItem:")});
    // A target that validates neither way is taken as able to perform the action.
    if (!a && !b) {
      Enabled = true;
    } else {
      const bool va = a && appkit::SendBool(t, "validateMenuItem:", {n});
      const bool vb = b && appkit::SendBool(t, "validateUserInterfaceItem:", {n});
      // When both validators exist, either one answering true enables the item.
      Enabled = va || vb;
    }
  }
  Event_ItemEnableMenu(t);
}

bool CocoaMenuItem::Event_Action() {
  const appkit::Id n = GetNSMenuItem(this);
  // The tag is set again before acting, so the receiver sees the current Event_CocoaTag value on
  // the sender.
  appkit::Send(n, "setTag:", {Event_CocoaTag()});
  if (Event_ItemAction()) return false;
  // The answer is false when no object in the chain responds to the selector.
  return appkit::SendBool(NSApp(), "sendAction:to:from:", {ActionSelector(), Target(n), n});
}

}  // namespace forMenu
