// Native menus and menu items, as the menu bar shows them (NSMenu, NSMenuItem).
//
// The application framework builds and keeps them in step with its own menus; the system reaches
// them by message: the shared application's mainMenu, a menu's itemWithTitle:, an item's submenu,
// setTarget:, setAction:, setTag:. A menu does not enable its items by itself here: the framework
// sets each item's enabled state when it brings its menus up to date.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/appkit/Runtime.h"

namespace appkit {

class NSMenu;

// Modifier bits of a key equivalent, as AppKit numbers them.
enum KeyModifierFlags : int64_t {
  kShiftKeyMask = 1 << 17,
  kControlKeyMask = 1 << 18,
  kOptionKeyMask = 1 << 19,
  kCommandKeyMask = 1 << 20,
};

class NSMenuItem : public Object {
 public:
  // Messages: title, setTitle:, submenu, setSubmenu:, hasSubmenu, target, setTarget:, action,
  // setAction:, tag, setTag:, isEnabled, setEnabled:, keyEquivalent, keyEquivalentModifierMask,
  // isSeparatorItem, menu.
  explicit NSMenuItem(std::string title = "");
  // A separator line.
  static std::shared_ptr<NSMenuItem> SeparatorItem();
  std::string ClassName() const override { return "NSMenuItem"; }

  const std::string& Title() const { return title_; }
  void SetTitle(std::string title) { title_ = std::move(title); }
  std::shared_ptr<NSMenu> Submenu() const { return submenu_; }
  void SetSubmenu(std::shared_ptr<NSMenu> submenu) { submenu_ = std::move(submenu); }
  // The target is held weakly, as AppKit does.
  Id Target() const { return target_.lock(); }
  void SetTarget(const Id& target) { target_ = target; }
  const SEL& Action() const { return action_; }
  void SetAction(SEL action) { action_ = std::move(action); }
  int64_t Tag() const { return tag_; }
  void SetTag(int64_t tag) { tag_ = tag; }
  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  // The key (a lower-case letter, or a character such as ",") and its modifier bits.
  const std::string& KeyEquivalent() const { return keyEquivalent_; }
  int64_t KeyEquivalentModifierMask() const { return keyModifiers_; }
  void SetKeyEquivalent(std::string key, int64_t modifierMask);
  bool IsSeparatorItem() const { return separator_; }
  // The menu that holds the item, or nullptr.
  std::shared_ptr<NSMenu> Menu() const { return menu_.lock(); }

 private:
  friend class NSMenu;
  std::string title_;
  std::shared_ptr<NSMenu> submenu_;
  std::weak_ptr<Object> target_;
  SEL action_;
  int64_t tag_ = 0;
  bool enabled_ = true;
  std::string keyEquivalent_;
  int64_t keyModifiers_ = 0;
  bool separator_ = false;
  std::weak_ptr<NSMenu> menu_;
};

class NSMenu : public Object {
 public:
  // Messages: title, itemWithTitle:, addItem:, numberOfItems, itemAtIndex:, removeAllItems.
  explicit NSMenu(std::string title = "");
  std::string ClassName() const override { return "NSMenu"; }

  const std::string& Title() const { return title_; }
  void SetTitle(std::string title) { title_ = std::move(title); }
  const std::vector<std::shared_ptr<NSMenuItem>>& Items() const { return items_; }
  // The first item whose title equals `title` exactly, or nullptr.
  std::shared_ptr<NSMenuItem> ItemWithTitle(const std::string& title) const;
  // addItem: (an item that stood in another menu leaves it first).
  void AddItem(const std::shared_ptr<NSMenuItem>& item);
  void RemoveAllItems();

 private:
  std::string title_;
  std::vector<std::shared_ptr<NSMenuItem>> items_;
};

}  // namespace appkit
