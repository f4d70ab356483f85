// The application's own menu handlers: the About item's text and panel, Preferences, and the
// dock-menu delegate.
#include <memory>

#include "engine/App.h"
#include "menus/LocalizedMenu.h"
#include "menus/MyApplicationDelegate.h"
#include "menus/PrefsWindow.h"
#include "platform/appkit/Runtime.h"
#include "platform/framework/StringCompare.h"

// The cast also answers nullptr when an item named AppAbout exists but is not an application menu
// item.
std::shared_ptr<framework::ApplicationMenuItem> AppAbout() {
  return std::dynamic_pointer_cast<framework::ApplicationMenuItem>(
      framework::FindMenuItem("AppAbout"));
}

void App::setMenuLocalText() {
  const std::string name = ExecutableFile().Name();
  const std::string code = LocalizedMenu::kLocal("");
  std::shared_ptr<framework::ApplicationMenuItem> about = AppAbout();
  // Event_Open calls this first, so this exception leaves Event_Open before the settings are
  // loaded or the watchers started.
  if (!about) throw framework::NilObjectException("the menu bar has no item AppAbout");
  // Example: executable "Tool" with code "JA" gives "Tool について"; any other code, the empty one
  // included, gives "About Tool".
  if (framework::EqualsIgnoringCase(code, "ja"))
    about->Text = name + " について";
  else
    about->Text = "About " + name;
}

void App::makeDockMenu() {
  // Assigning the new pointer drops this object's hold on the delegate kept before.
  m = std::make_shared<MyApplicationDelegate>();
}

bool App::_AppAbout_Action() {
  appkit::Id shared = appkit::Send(appkit::NSClassFromString("NSApplication"), "sharedApplication");
  appkit::Send(shared, "orderFrontStandardAboutPanel:", {appkit::Id()});
  return true;
}

bool App::_FilePreferences_Action() {
  prefsWindow().ShowModal();
  return true;
}
