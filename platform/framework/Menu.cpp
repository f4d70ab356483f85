/*
 * Mirrors the application's installed framework menu bar as native menus, brings item enabling up
 * to date, and carries out what the user chooses. SyncNativeMenus rebuilds the native tree from
 * the bar on every update. It reuses the native items and menus kept in NativeMenus, keyed by the
 * framework item's address, and records in owners which framework item each native item stands
 * for. UpdateMenus syncs, computes each item's Enabled and copies it onto the native items.
 * ChooseMenuItem, ChooseMenuPath and KeyPressed each update first and then reach ChooseNative or
 * Dispatch, which try handlers in a fixed order. The three hooks are process-wide statics that the
 * window layer sets through the Set functions.
 */
#include "platform/framework/Menu.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/appkit/Application.h"
#include "platform/appkit/Menu.h"
#include "platform/desk/ModuleState.h"
#include "platform/desk/desk.h"
#include "platform/framework/Application.h"

namespace framework {

namespace {

using appkit::NSMenu;
using appkit::NSMenuItem;

// ---- Hooks and native state ------------------------------------------------------------------

std::function<MenuHandlers*()>& FrontWindowHook() {
  // Empty until SetFrontWindowForMenus is called, and then FrontWindow answers nullptr; the
  // ModuleState reset below clears only the native menus, so these hooks survive it.
  static std::function<MenuHandlers*()> hook;
  return hook;
}

std::function<ModalSession()>& ModalSessionHook() {
  static std::function<ModalSession()> hook;
  return hook;
}

std::function<void(const std::string&)>& KeyWindowHook() {
  static std::function<void(const std::string&)> hook;
  return hook;
}

// The native menus shown for the installed bar. Native items are made once per framework item
// and kept, so that what is set on them (target, action, tag) stays between updates.
struct NativeMenus {
  // Weak so that the state does not keep a replaced bar alive; SyncNativeMenus compares it with
  // the installed bar to decide whether to start over.
  std::weak_ptr<MenuBar> bar;
  std::shared_ptr<NSMenu> main;
  std::shared_ptr<NSMenuItem> appMenuItem;
  std::shared_ptr<NSMenu> appMenu;
  std::shared_ptr<NSMenuItem> services, servicesSeparator, hide, hideOthers, showAll, quitSeparator;
  // Keyed by the framework item's address, so the same native object is handed back on each sync
  // and what was set on it stays.
  std::map<const MenuItem*, std::shared_ptr<NSMenuItem>> items;
  std::map<const MenuItem*, std::shared_ptr<NSMenu>> menus;
  // The reverse of items: from a native item's address to the framework item it shows, weak so
  // that ChooseNative finds nothing once the framework item is gone.
  std::map<const appkit::Object*, std::weak_ptr<MenuItem>> owners;
};

NativeMenus& Native() {
  static NativeMenus native;
  return native;
}

// A new process has no native menus yet.
const desk::ModuleState state("framework menus", [] { Native() = NativeMenus{}; });

// The desk's name for this process, or "Application" when the process is unknown to the desk or
// has an empty name.
std::string ApplicationName() {
  if (const desk::Process* own = desk::desk().Find(desk::desk().OwnPid())) {
    if (!own->name.empty()) return own->name;
  }
  return "Application";
}

// Builds the platform's own application-menu entries; they are never put in items or owners, so
// enabling leaves them alone and choosing sends their action straight to NSApp.
std::shared_ptr<NSMenuItem> PlatformItem(const std::string& title, const appkit::SEL& action,
                                         const std::string& key, int64_t modifiers) {
  auto item = std::make_shared<NSMenuItem>(title);
  item->SetAction(action);
  item->SetTarget(appkit::NSApp());
  item->SetKeyEquivalent(key, modifiers);
  return item;
}

// ---- Key equivalents ------------------------------------------------------------------------

struct KeyEquivalent {
  std::string key;  // lower case
  int64_t modifiers = 0;
  bool valid = false;
};

// The cast to unsigned char keeps std::tolower defined for bytes above 127.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Because the loop runs while start <= size, a trailing "+" gives a last empty part: "Cmd+Shift+Z"
// gives {"Cmd","Shift","Z"}, and "Cmd+" gives {"Cmd",""}.
std::vector<std::string> SplitPlus(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= text.size()) {
    size_t plus = text.find('+', start);
    if (plus == std::string::npos) plus = text.size();
    parts.push_back(text.substr(start, plus - start));
    start = plus + 1;
  }
  return parts;
}

// Both the framework's notation ("Cmd+Shift+Z") and the desk's key names ("Command+Shift+Z").
KeyEquivalent ParseKeys(const std::string& text) {
  KeyEquivalent k;
  if (text.empty()) return k;
  const std::vector<std::string> parts = SplitPlus(text);
  for (size_t i = 0; i + 1 < parts.size(); ++i) {
    const std::string m = Lower(parts[i]);
    if (m == "cmd" || m == "command")
      k.modifiers |= appkit::kCommandKeyMask;
    else if (m == "shift")
      k.modifiers |= appkit::kShiftKeyMask;
    else if (m == "option" || m == "alt")
      k.modifiers |= appkit::kOptionKeyMask;
    else if (m == "ctrl" || m == "control")
      k.modifiers |= appkit::kControlKeyMask;
    else
      return KeyEquivalent{};  // not a key equivalent the menus can show
  }
  k.key = Lower(parts.back());
  k.valid = !k.key.empty();
  return k;
}

// ---- Walking the framework's menus ----------------------------------------------------------

void EachItem(
    const MenuItem& parent,
    const std::function<void(const std::shared_ptr<MenuItem>&, const MenuItem& parent)>& visit) {
  // Depth first in pre-order: each child is visited before its own children, and null children are
  // skipped along with their subtrees.
  for (int64_t i = 0; i < parent.Count(); ++i) {
    const std::shared_ptr<MenuItem> child = parent.Item(i);
    if (!child) continue;
    visit(child, parent);
    EachItem(*child, visit);
  }
}

// Also true for a QuitMenuItem, which derives from ApplicationMenuItem.
bool InApplicationMenu(const MenuItem& item) {
  return dynamic_cast<const ApplicationMenuItem*>(&item) != nullptr;
}

// The platform's standard command of an item without a handler of the program, or none.
appkit::SEL StandardCommand(const std::string& itemName) {
  // Built once on first use; a name not in the table yields an empty SEL, which callers test with
  // empty().
  static const std::map<std::string, appkit::SEL> commands = {
      {"EditRedo", "redo:"},          {"EditCut", "cut:"},
      {"EditCopy", "copy:"},          {"EditPaste", "paste:"},
      {"EditClear", "delete:"},       {"WindowMinimize", "performMiniaturize:"},
      {"WindowZoom", "performZoom:"}, {"WindowBringAlltoFront", "arrangeInFront:"},
  };
  auto it = commands.find(itemName);
  return it == commands.end() ? appkit::SEL() : it->second;
}

// The native item is replaced only when none exists yet or its separator kind no longer matches
// Text. The old native's owners entry is erased then, so a reused address cannot point at this
// item. Title and key equivalent are refreshed on every call, and an invalid Shortcut clears the
// key equivalent.
std::shared_ptr<NSMenuItem> NativeFor(NativeMenus& n, const std::shared_ptr<MenuItem>& item) {
  auto& native = n.items[item.get()];
  if (!native || native->IsSeparatorItem() != item->IsSeparator()) {
    if (native) n.owners.erase(native.get());
    native = item->IsSeparator() ? NSMenuItem::SeparatorItem() : std::make_shared<NSMenuItem>();
    n.owners[native.get()] = item;
    // Standard items carry their command, as they do on macOS, so that a responder validating
    // the item can tell Cut from Paste.
    if (!item->IsSeparator()) native->SetAction(StandardCommand(item->Name));
  }
  if (!item->IsSeparator()) {
    native->SetTitle(NativeTitle(item->Text));
    const KeyEquivalent k = ParseKeys(item->Shortcut);
    native->SetKeyEquivalent(k.valid ? k.key : "", k.valid ? k.modifiers : 0);
  }
  return native;
}

// Keeps one native menu per framework menu and retitles it each time.
std::shared_ptr<NSMenu> SubmenuFor(NativeMenus& n, const std::shared_ptr<MenuItem>& menu) {
  auto& native = n.menus[menu.get()];
  if (!native) native = std::make_shared<NSMenu>();
  native->SetTitle(NativeTitle(menu->Text));
  return native;
}

// Empties the native menu and refills it in child order. It skips null, invisible and
// application-menu children, which SyncNativeMenus puts in the application menu, and recurses into
// any child that has children.
void FillMenu(NativeMenus& n, const std::shared_ptr<MenuItem>& menu) {
  const std::shared_ptr<NSMenu> native = SubmenuFor(n, menu);
  native->RemoveAllItems();
  for (int64_t i = 0; i < menu->Count(); ++i) {
    const std::shared_ptr<MenuItem> child = menu->Item(i);
    if (!child || !child->Visible || InApplicationMenu(*child)) continue;
    const std::shared_ptr<NSMenuItem> item = NativeFor(n, child);
    native->AddItem(item);
    if (child->Count() > 0) {
      item->SetSubmenu(SubmenuFor(n, child));
      FillMenu(n, child);
    }
  }
}

// ---- Enabling and dispatch ------------------------------------------------------------------

MenuHandlers* FrontWindow() {
  return FrontWindowHook() ? FrontWindowHook()() : nullptr;
}

// Whether the responder chain would carry the command out for this item, as AppKit enables.
bool ChainAccepts(const appkit::SEL& action, const appkit::Id& sender) {
  const appkit::Id target = appkit::NSApp()->TargetForAction(action, nullptr, sender);
  if (!target) return false;
  if (target->RespondsTo("validateMenuItem:"))
    return appkit::SendBool(target, "validateMenuItem:", {sender});
  if (target->RespondsTo("validateUserInterfaceItem:"))
    return appkit::SendBool(target, "validateUserInterfaceItem:", {sender});
  return true;
}

// For a standard command the sender is NativeItemFor(item), which is nullptr for an item not
// currently shown natively.
bool HasSomewhereToGo(const MenuItem& item, MenuHandlers* window, MenuHandlers* application) {
  if (window && window->HasMenuHandler(item.Name)) return true;
  if (application && application->HasMenuHandler(item.Name)) return true;
  if (dynamic_cast<const QuitMenuItem*>(&item)) return true;
  const appkit::SEL command = StandardCommand(item.Name);
  return !command.empty() && ChainAccepts(command, NativeItemFor(item));
}

// Whether the item's command goes to the modal window of the session that runs (see Menu.h).
bool WorksInModalSession(const MenuItem& item, const ModalSession& session, MenuHandlers* window,
                         MenuHandlers* application) {
  if (!session.window) return true;
  if (session.window->HasMenuHandler(item.Name)) return true;
  if (window && window != session.window && window->HasMenuHandler(item.Name)) return false;
  if (application && application->HasMenuHandler(item.Name)) return false;
  if (dynamic_cast<const QuitMenuItem*>(&item)) return false;
  const auto native = std::dynamic_pointer_cast<NSMenuItem>(NativeItemFor(item));
  appkit::Id target = native ? native->Target() : nullptr;
  if (!target) {
    const appkit::SEL action = native ? native->Action() : StandardCommand(item.Name);
    target = appkit::NSApp()->TargetForAction(action, nullptr, native);
  }
  return appkit::WorksInModalSession(target, session.nativeWindow);
}

// Log text such as "Edit > Copy"; the menu title is omitted for an item in no menu.
std::string PathOf(const std::shared_ptr<NSMenuItem>& item) {
  const std::shared_ptr<NSMenu> menu = item->Menu();
  return (menu ? menu->Title() + " > " : std::string()) + item->Title();
}

// Each step falls through to the next when it answers false: a window handler that returns false
// still lets the application's handler run. native is nullptr when the item was chosen without a
// native item.
bool Dispatch(const std::shared_ptr<MenuItem>& item, const appkit::Id& native) {
  if (MenuHandlers* window = FrontWindow();
      window && window->HasMenuHandler(item->Name) && window->RunMenuHandler(item->Name))
    return true;
  if (MenuHandlers* application = CurrentApplication(); application &&
                                                        application->HasMenuHandler(item->Name) &&
                                                        application->RunMenuHandler(item->Name))
    return true;
  if (item->Event_Action()) return true;
  if (dynamic_cast<QuitMenuItem*>(item.get())) {
    QuitMenuAction();
    return true;
  }
  const appkit::SEL command = StandardCommand(item->Name);
  if (command.empty()) return false;
  return appkit::NSApp()->SendAction(command, nullptr, native);
}

// Native items without a living owner, such as Hide, Hide Others and Show All, are sent their own
// action and target.
bool ChooseNative(const std::shared_ptr<NSMenuItem>& native) {
  const std::string path = PathOf(native);
  if (!native->IsEnabled()) {
    desk::desk().Log("menu", path + " is disabled");
    return false;
  }
  desk::desk().Log("menu", "chose " + path);
  auto owner = Native().owners.find(native.get());
  if (owner != Native().owners.end()) {
    if (std::shared_ptr<MenuItem> item = owner->second.lock()) return Dispatch(item, native);
  }
  return appkit::NSApp()->SendAction(native->Action(), native->Target(), native);
}

// An item with a submenu is only searched, never matched itself. Modifiers must match exactly, so
// Cmd+H finds Hide and not Hide Others. A disabled match is passed over and the search goes on.
std::shared_ptr<NSMenuItem> FindKeyEquivalent(const std::shared_ptr<NSMenu>& menu,
                                              const KeyEquivalent& key) {
  if (!menu) return nullptr;
  for (const auto& item : menu->Items()) {
    if (item->Submenu()) {
      if (auto found = FindKeyEquivalent(item->Submenu(), key)) return found;
      continue;
    }
    if (item->IsEnabled() && !item->IsSeparatorItem() && item->KeyEquivalent() == key.key &&
        item->KeyEquivalentModifierMask() == key.modifiers)
      return item;
  }
  return nullptr;
}

}  // namespace

// The user reaches only the menu bar on screen: the front application's. A hidden application
// is not in front.
void RequireMenuBarOnScreen() {
  desk::Desk& d = desk::desk();
  if (d.OwnPid() == 0 || !d.Find(d.OwnPid()))
    throw desk::DeskError("the application is not running");
  if (d.FrontPid() == d.OwnPid()) return;
  const desk::Process* front = d.Front();
  throw desk::DeskError(ApplicationName() + " is not in front: the menu bar on screen is " +
                        (front ? front->name + "'s" : std::string("nobody's")));
}

// ---- MenuItem --------------------------------------------------------------------------------

std::shared_ptr<MenuItem> MenuItem::Item(int64_t index) const {
  // Counts and indexes the direct children only, so for a bar, 0 is its first menu.
  if (index < 0 || index >= Count())
    throw std::out_of_range("menu " + Name + " has no item at index " + std::to_string(index));
  return children_[static_cast<size_t>(index)];
}

// The first direct child with that name; grandchildren are not searched.
std::shared_ptr<MenuItem> MenuItem::Child(const std::string& name) const {
  for (const auto& child : children_) {
    if (child && child->Name == name) return child;
  }
  return nullptr;
}

void MenuItem::AddMenu(std::shared_ptr<MenuItem> item) {
  if (!item) throw NilObjectException("AddMenu was given no menu item");
  children_.push_back(std::move(item));
}

void QuitMenuAction() {
  if (Application* application = CurrentApplication()) application->Quit();
}

// ---- Handlers --------------------------------------------------------------------------------

void MenuHandlers::AddMenuHandler(const std::string& itemName, std::function<bool()> handler) {
  // Binding an empty std::function counts as binding none: HasMenuHandler answers false and
  // RunMenuHandler false for it.
  handlers_[itemName] = std::move(handler);
}

bool MenuHandlers::HasMenuHandler(const std::string& itemName) const {
  auto it = handlers_.find(itemName);
  return it != handlers_.end() && it->second;
}

bool MenuHandlers::RunMenuHandler(const std::string& itemName) {
  auto it = handlers_.find(itemName);
  if (it == handlers_.end() || !it->second) return false;
  const std::function<bool()> handler = it->second;  // the handler may rebind itself
  return handler();
}

std::function<MenuHandlers*()> SetFrontWindowForMenus(std::function<MenuHandlers*()> frontWindow) {
  return std::exchange(FrontWindowHook(), std::move(frontWindow));
}

std::function<ModalSession()> SetModalSessionForMenus(std::function<ModalSession()> session) {
  return std::exchange(ModalSessionHook(), std::move(session));
}

std::function<void(const std::string&)> SetKeyWindowKeyHandler(
    std::function<void(const std::string& keyName)> handler) {
  return std::exchange(KeyWindowHook(), std::move(handler));
}

// ---- Lookup ----------------------------------------------------------------------------------

std::shared_ptr<MenuBar> InstalledMenuBar() {
  Application* application = CurrentApplication();
  return application ? application->MenuBar : nullptr;
}

// Searches the whole bar, invisible items included, in EachItem order, so with duplicate names the
// first met wins.
std::shared_ptr<MenuItem> FindMenuItem(const std::string& name) {
  const std::shared_ptr<MenuBar> bar = InstalledMenuBar();
  if (!bar) return nullptr;
  if (bar->Name == name) return bar;
  std::shared_ptr<MenuItem> found;
  EachItem(*bar, [&](const std::shared_ptr<MenuItem>& item, const MenuItem&) {
    if (!found && item->Name == name) found = item;
  });
  return found;
}

// Removes only the first "&": "Save &As" shows "Save As", and "&&Save" shows "&Save".
std::string NativeTitle(const std::string& text) {
  std::string title = text;
  if (const size_t amp = title.find('&'); amp != std::string::npos) title.erase(amp, 1);
  return title;
}

// ---- Native menus ----------------------------------------------------------------------------

void SyncNativeMenus() {
  // When another bar has been installed, or nothing was built yet, the whole state is replaced, so
  // every native item is made anew and owners starts empty.
  NativeMenus& n = Native();
  const std::shared_ptr<MenuBar> bar = InstalledMenuBar();
  if (!bar) return;
  if (n.bar.lock() != bar || !n.main) {
    n = NativeMenus{};
    n.bar = bar;
    n.main = std::make_shared<NSMenu>("Main Menu");
    n.appMenuItem = std::make_shared<NSMenuItem>();
    n.appMenu = std::make_shared<NSMenu>();
    n.appMenuItem->SetSubmenu(n.appMenu);
    n.services = std::make_shared<NSMenuItem>("Services");
    n.services->SetSubmenu(std::make_shared<NSMenu>("Services"));
    n.servicesSeparator = NSMenuItem::SeparatorItem();
    n.hide = PlatformItem("", "hide:", "h", appkit::kCommandKeyMask);
    n.hideOthers = PlatformItem("Hide Others", "hideOtherApplications:", "h",
                                appkit::kCommandKeyMask | appkit::kOptionKeyMask);
    n.showAll = PlatformItem("Show All", "unhideAllApplications:", "", 0);
    n.quitSeparator = NSMenuItem::SeparatorItem();
  }
  // Installs the main menu only when NSApp shows some other menu.
  if (appkit::NSApp()->MainMenu() != n.main) appkit::NSApp()->SetMainMenu(n.main);

  // Titles and targets are set on every sync, so a change of the process name shows in the
  // application menu.
  const std::string name = ApplicationName();
  n.appMenuItem->SetTitle(name);
  n.appMenu->SetTitle(name);
  n.hide->SetTitle("Hide " + name);
  n.hide->SetTarget(appkit::NSApp());
  n.hideOthers->SetTarget(appkit::NSApp());
  n.showAll->SetTarget(appkit::NSApp());

  // Collected over the whole bar, so application-menu items from every menu are gathered in bar
  // order. Quit items go last, after the platform entries.
  std::vector<std::shared_ptr<MenuItem>> applicationItems, quitItems;
  EachItem(*bar, [&](const std::shared_ptr<MenuItem>& item, const MenuItem&) {
    if (!item->Visible || !InApplicationMenu(*item)) return;
    (dynamic_cast<QuitMenuItem*>(item.get()) ? quitItems : applicationItems).push_back(item);
  });
  n.appMenu->RemoveAllItems();
  for (const auto& item : applicationItems) n.appMenu->AddItem(NativeFor(n, item));
  for (const auto& item :
       {n.services, n.servicesSeparator, n.hide, n.hideOthers, n.showAll, n.quitSeparator})
    n.appMenu->AddItem(item);
  for (const auto& item : quitItems) n.appMenu->AddItem(NativeFor(n, item));

  n.main->RemoveAllItems();
  n.main->AddItem(n.appMenuItem);
  // Each visible top-level menu gets a native item with its native menu as submenu, filled
  // recursively by FillMenu.
  for (int64_t i = 0; i < bar->Count(); ++i) {
    const std::shared_ptr<MenuItem> menu = bar->Item(i);
    if (!menu || !menu->Visible) continue;
    const std::shared_ptr<NSMenuItem> item = NativeFor(n, menu);
    item->SetSubmenu(SubmenuFor(n, menu));
    n.main->AddItem(item);
    FillMenu(n, menu);
  }
}

// Answers nullptr when the item never got a native item or when its native item is in no menu, for
// example after being dropped from its menu for being invisible.
std::shared_ptr<appkit::Object> NativeItemFor(const MenuItem& item) {
  const NativeMenus& n = Native();
  auto it = n.items.find(&item);
  if (it == n.items.end() || !it->second->Menu()) return nullptr;
  return it->second;
}

// Automatic enabling touches only leaf, non-separator items, and the modal check only disables.
// The modal hook is asked once per update.
void UpdateMenus() {
  const std::shared_ptr<MenuBar> bar = InstalledMenuBar();
  if (!bar) return;
  SyncNativeMenus();
  MenuHandlers* window = FrontWindow();
  MenuHandlers* application = CurrentApplication();
  for (int64_t i = 0; i < bar->Count(); ++i) {
    const std::shared_ptr<MenuItem> menu = bar->Item(i);
    if (!menu) continue;
    EachItem(*menu, [&](const std::shared_ptr<MenuItem>& item, const MenuItem&) {
      if (item->AutoEnabled && item->Count() == 0 && !item->IsSeparator())
        item->Enabled = HasSomewhereToGo(*item, window, application);
    });
  }
  if (window) window->Event_EnableMenuItems();
  if (application) application->Event_EnableMenuItems();
  EachItem(*bar, [](const std::shared_ptr<MenuItem>& item, const MenuItem&) {
    item->Event_EnableMenu();
  });
  if (const ModalSession session = ModalSessionHook() ? ModalSessionHook()() : ModalSession{};
      session.window) {
    EachItem(*bar, [&](const std::shared_ptr<MenuItem>& item, const MenuItem&) {
      if (item->Count() == 0 && !item->IsSeparator() && item->Enabled &&
          !WorksInModalSession(*item, session, window, application))
        item->Enabled = false;
    });
  }
  // Covers every native item ever made for this bar, including ones not shown now.
  for (const auto& [item, native] : Native().items) {
    if (!native->IsSeparatorItem()) native->SetEnabled(item->Enabled);
  }
}

// ---- Choosing --------------------------------------------------------------------------------

bool ChooseMenuItem(const std::shared_ptr<MenuItem>& item) {
  if (!item) throw NilObjectException("no menu item to choose");
  RequireMenuBarOnScreen();
  UpdateMenus();
  if (auto native = std::dynamic_pointer_cast<NSMenuItem>(NativeItemFor(*item)))
    return ChooseNative(native);
  if (!item->Enabled) {
    desk::desk().Log("menu", item->Name + " is disabled");
    return false;
  }
  desk::desk().Log("menu", "chose " + item->Name);
  return Dispatch(item, nullptr);
}

// Titles are matched level by level from the main menu; the application menu's title is the
// application name, as in {"MyApp","Hide MyApp"}. A title naming an item without a submenu before
// the last level leaves menu null, so the next title reports "no menu item".
bool ChooseMenuPath(const std::vector<std::string>& titles) {
  std::string path;
  for (const std::string& t : titles) path += (path.empty() ? "" : " > ") + t;
  if (titles.empty()) throw std::invalid_argument("no menu path");
  RequireMenuBarOnScreen();
  UpdateMenus();
  std::shared_ptr<NSMenu> menu = std::dynamic_pointer_cast<NSMenu>(appkit::NSApp()->MainMenu());
  for (size_t i = 0; i < titles.size(); ++i) {
    const std::shared_ptr<NSMenuItem> item = menu ? menu->ItemWithTitle(titles[i]) : nullptr;
    if (!item || item->IsSeparatorItem()) throw std::invalid_argument("no menu item " + path);
    if (i + 1 == titles.size()) {
      if (item->Submenu()) throw std::invalid_argument(path + " is a menu, not an item");
      return ChooseNative(item);
    }
    menu = item->Submenu();
  }
  return false;
}

// Does not check that the application is in front. An invalid key name, a missing bar or no
// enabled match sends the key to the key-window hook. Once an item matches, the key is consumed
// whatever its command answers.
void KeyPressed(const std::string& keyName) {
  if (InstalledMenuBar()) {
    UpdateMenus();
    const KeyEquivalent key = ParseKeys(keyName);
    const auto main = std::dynamic_pointer_cast<NSMenu>(appkit::NSApp()->MainMenu());
    if (key.valid) {
      if (const std::shared_ptr<NSMenuItem> item = FindKeyEquivalent(main, key)) {
        ChooseNative(item);
        return;
      }
    }
  }
  if (KeyWindowHook()) KeyWindowHook()(keyName);
}

}  // namespace framework
