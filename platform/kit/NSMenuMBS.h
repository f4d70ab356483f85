// The plug-in kit's native menus and menu items, as an application builds its dock menu.
//
// An NSMenuItemMBS has a native menu item from its construction on; CreateMenuItem makes it a new
// one with the given title and key equivalent. The object's Action event is raised when the user
// chooses the item, for as long as the object lives: whoever builds a menu keeps its item objects.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kit {

class NSMenuItemMBS : public std::enable_shared_from_this<NSMenuItemMBS> {
 public:
  NSMenuItemMBS(const std::string& title, const std::string& keyEquivalent);
  virtual ~NSMenuItemMBS() = default;
  NSMenuItemMBS(const NSMenuItemMBS&) = delete;
  NSMenuItemMBS& operator=(const NSMenuItemMBS&) = delete;

  // Gives the object a new native item with this title and key equivalent.
  void CreateMenuItem(const std::string& title, const std::string& keyEquivalent);

  const std::string& Title() const { return title_; }
  const std::string& KeyEquivalent() const { return keyEquivalent_; }
  bool Enabled = true;
  int64_t tag = 0;

  // Raised when the user chooses the item.
  virtual void Event_Action() {}

 private:
  std::string title_;
  std::string keyEquivalent_;
};

class NSMenuMBS {
 public:
  explicit NSMenuMBS(const std::string& title) : title_(title) {}
  virtual ~NSMenuMBS() = default;
  NSMenuMBS(const NSMenuMBS&) = delete;
  NSMenuMBS& operator=(const NSMenuMBS&) = delete;

  const std::string& Title() const { return title_; }
  // Appends an item. The menu refers to the item's native item; it does not keep the object.
  void addItem(const std::shared_ptr<NSMenuItemMBS>& item);
  // The item objects of the menu that are still alive, in order.
  std::vector<std::shared_ptr<NSMenuItemMBS>> Items() const;
  int64_t numberOfItems() const { return static_cast<int64_t>(items_.size()); }

 private:
  std::string title_;
  std::vector<std::weak_ptr<NSMenuItemMBS>> items_;
};

}  // namespace kit
