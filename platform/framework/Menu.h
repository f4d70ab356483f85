// The framework's menus: menu items, the menu bar, the items of the macOS application menu,
// handlers bound by item name, and the menu dispatch.
//
// A menu bar holds menus, a menu holds items; all are MenuItem objects, appended with AddMenu and
// found by Name. The bar installed as Application::MenuBar is shown natively (see
// platform/appkit/Menu.h): each visible menu becomes a native menu titled with its Text less the
// first "&", and the native application menu, titled with the application's name, holds, as on
// macOS:
//   the ApplicationMenuItem items of the bar in bar order (About, Preferences..., a separator),
//   Services, a separator, Hide <name> (Cmd+H), Hide Others (Cmd+Option+H), Show All, a separator,
//   the QuitMenuItem items (Quit).
// Those items are therefore not shown in the menu that holds them (File shows Close alone).
//
// Bringing menus up to date (UpdateMenus), before a menu is shown or a key equivalent is
// handled, in this order:
//   1. the native menus are put in step with the framework's (titles, key equivalents, order);
//   2. every AutoEnabled item (not a menu, not a separator) is enabled exactly when it has
//      somewhere to go: a handler bound to its name on the front window or on the application,
//      the Quit action, or a standard command (below) that the responder chain would take and
//      validate (the target's validateMenuItem: if it has one, else its
//      validateUserInterfaceItem:, else yes, as AppKit enables items);
//   3. the front window's EnableMenuItems event, then the application's;
//   4. every item's EnableMenu event, menus and items in bar order, depth first;
//   5. while a modal session runs, an item stays enabled only when its command goes to the modal
//      window, as AppKit decides then: a handler bound on the modal window, or a target (the
//      native item's, else the responder chain's for its action) that is the modal window, lies
//      in its responder chain or works when modal. So the application's own handlers (About,
//      Preferences...), Quit and the other windows' handlers are disabled, key equivalents
//      included. The platform's own entries of the application menu (Services, Hide, Show All)
//      are left as they are;
//   6. each native item takes its item's Enabled.
// Items that are not AutoEnabled keep the Enabled their owner gave them until step 3 or 4.
//
// Choosing an item (a menu path, a key equivalent, ChooseMenuItem): the user reaches only the
// menu bar on screen, the front application's, so choosing while the application is not in front
// (in the background, hidden, or not running) raises desk::DeskError, and its key equivalents
// reach it only while it is in front (the desk gives keys to the front process). A disabled item
// does nothing. Otherwise the command goes, until one answers true:
//   1. the handler bound to the item's name on the front window,
//   2. the handler bound to it on the application,
//   3. the item's own Action event,
//   4. the Quit action for a QuitMenuItem, or else the item's standard command, sent through the
//      responder chain (sendAction:to:from: with no receiver and the native item as sender).
// Standard commands by item name: EditRedo redo:, EditCut cut:, EditCopy copy:, EditPaste paste:,
// EditClear delete:, WindowMinimize performMiniaturize:, WindowZoom performZoom:,
// WindowBringAlltoFront arrangeInFront:.
//
// Key presses that reach the application's process (it is frontmost) are handled as events:
// after the menus are brought up to date, the first enabled native item, depth first, whose key
// equivalent matches is chosen. A key that no enabled item takes (a disabled item's key
// equivalent included, as AppKit's menus pass it on) goes to the key-window key handler.
//
// Hooks that the window layer sets once (they are kept across desk resets):
//   SetFrontWindowForMenus: the front window's handlers, taking part in dispatch and enabling;
//   SetModalSessionForMenus: the window of the modal session that runs, if any;
//   SetKeyWindowKeyHandler: where keys that no menu item took go.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/appkit/Runtime.h"

namespace framework {

// Raised when a method is called on an object that is not there.
class NilObjectException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class MenuItem {
 public:
  MenuItem() = default;
  virtual ~MenuItem() = default;
  MenuItem(const MenuItem&) = delete;
  MenuItem& operator=(const MenuItem&) = delete;

  // The identifier by which the item is found.
  std::string Name;
  // Enabled follows whether the item has somewhere to go (see above).
  bool AutoEnabled = true;
  // The title; "-" makes a separator. A first "&" marks a keyboard mnemonic and is not shown.
  std::string Text;
  bool Visible = true;
  bool Enabled = true;
  // The key equivalent: "Cmd", "Shift", "Option" and "Ctrl" joined to the key by "+", such as
  // "Cmd+Shift+Z" or "Cmd+,"; empty for none.
  std::string Shortcut;

  // Children: a bar's menus, a menu's items.
  int64_t Count() const { return static_cast<int64_t>(children_.size()); }
  // The child at this index; std::out_of_range outside 0 .. Count - 1.
  std::shared_ptr<MenuItem> Item(int64_t index) const;
  // The direct child of this name, or nullptr.
  std::shared_ptr<MenuItem> Child(const std::string& name) const;
  // Appends a child (NilObjectException for nullptr).
  void AddMenu(std::shared_ptr<MenuItem> item);

  bool IsSeparator() const { return Text == "-"; }

  // The user chose the item: answers whether the command was carried out.
  virtual bool Event_Action() { return false; }
  // The item is brought up to date.
  virtual void Event_EnableMenu() {}

 private:
  std::vector<std::shared_ptr<MenuItem>> children_;
};

class MenuBar : public MenuItem {};

// An item that macOS shows in the application menu.
class ApplicationMenuItem : public MenuItem {};

// The Quit item: unless a handler carries it out, it runs QuitMenuAction.
class QuitMenuItem : public ApplicationMenuItem {};

// The framework's quit action: the application quits (its Close event runs).
void QuitMenuAction();

// Something that menu handlers can be bound to by item name, with an EnableMenuItems event:
// the application, and windows.
class MenuHandlers {
 public:
  virtual ~MenuHandlers() = default;
  // Binds the handler to the item of this name, replacing one bound before. The handler answers
  // whether it carried the command out.
  void AddMenuHandler(const std::string& itemName, std::function<bool()> handler);
  bool HasMenuHandler(const std::string& itemName) const;
  // Runs the handler bound to the name: its answer, or false when none is bound.
  bool RunMenuHandler(const std::string& itemName);
  // Raised when menus are brought up to date, before the items' EnableMenu events.
  virtual void Event_EnableMenuItems() {}

 private:
  std::map<std::string, std::function<bool()>> handlers_;
};

// The modal session that runs: its window's handlers and its native window (both none when no
// session runs).
struct ModalSession {
  MenuHandlers* window = nullptr;
  appkit::Id nativeWindow;
};

// Each answers the hook set before, so that a caller can put it back.
std::function<MenuHandlers*()> SetFrontWindowForMenus(std::function<MenuHandlers*()> frontWindow);
std::function<ModalSession()> SetModalSessionForMenus(std::function<ModalSession()> session);
std::function<void(const std::string&)> SetKeyWindowKeyHandler(
    std::function<void(const std::string& keyName)> handler);

// The menu bar of the running application, or nullptr.
std::shared_ptr<MenuBar> InstalledMenuBar();
// The item of this name on the installed bar: the bar itself, a menu or an item of a menu;
// nullptr when there is none.
std::shared_ptr<MenuItem> FindMenuItem(const std::string& name);

// The title the native menus show for a text: the first "&" removed.
std::string NativeTitle(const std::string& text);

// Brings the menus up to date (see above).
void UpdateMenus();

// The user reaches only the menu bar on screen, the front application's: raises desk::DeskError
// when the application is in the background, hidden or not running.
void RequireMenuBarOnScreen();
// Puts the native menus in step with the installed bar, without enabling (start-up).
void SyncNativeMenus();
// The native item the framework shows for an item, or nullptr.
std::shared_ptr<appkit::Object> NativeItemFor(const MenuItem& item);

// The user chooses an item, or the native item at this path of shown titles (the application
// menu by the application's name). Answers whether the command was carried out; a path that
// names no item raises std::invalid_argument, and a choice while the application is not in front
// desk::DeskError.
bool ChooseMenuItem(const std::shared_ptr<MenuItem>& item);
bool ChooseMenuPath(const std::vector<std::string>& titles);

// A key press that reached the application (canonical name such as "Command+Shift+Z").
void KeyPressed(const std::string& keyName);

}  // namespace framework
