/*
 * Keeps an item's title and key equivalent, and holds a menu's items as weak references, so Items
 * skips items whose objects have been destroyed.
 */
#include "platform/kit/NSMenuMBS.h"

namespace kit {

NSMenuItemMBS::NSMenuItemMBS(const std::string& title, const std::string& keyEquivalent)
    : title_(title), keyEquivalent_(keyEquivalent) {}

void NSMenuItemMBS::CreateMenuItem(const std::string& title, const std::string& keyEquivalent) {
  title_ = title;
  keyEquivalent_ = keyEquivalent;
}

void NSMenuMBS::addItem(const std::shared_ptr<NSMenuItemMBS>& item) {
  items_.push_back(item);
}

std::vector<std::shared_ptr<NSMenuItemMBS>> NSMenuMBS::Items() const {
  // Example: adding three items and releasing the middle one gives two here, while numberOfItems
  // still counts three.
  std::vector<std::shared_ptr<NSMenuItemMBS>> alive;
  for (const auto& weak : items_)
    if (auto item = weak.lock()) alive.push_back(item);
  return alive;
}

}  // namespace kit
