/*
 * Menus and menu items that answer messages by name: each constructor registers handlers that
 * unwrap arguments, call the matching C++ accessor, and wrap results as string or number objects,
 * with setters answering nil. A menu owns its items strongly, while each item points back to its
 * menu weakly. AddItem keeps an item in at most one menu, and RemoveAllItems clears the
 * back-pointers. AddItem calls shared_from_this, so the menu must already be owned by a
 * shared_ptr.
 */
#include "platform/appkit/Menu.h"

#include <algorithm>

namespace appkit {

NSMenuItem::NSMenuItem(std::string title) : title_(std::move(title)) {
  Answer("title", [this](const std::vector<Arg>&) { return StringWithUTF8String(title_); });
  Answer("setTitle:", [this](const std::vector<Arg>& args) -> Id {
    SetTitle(StringArg(args, 0));
    return nullptr;
  });
  Answer("submenu", [this](const std::vector<Arg>&) -> Id { return submenu_; });
  Answer("setSubmenu:", [this](const std::vector<Arg>& args) -> Id {
    // dynamic_pointer_cast gives nullptr for an argument that is not an NSMenu, so passing any
    // other object clears the submenu.
    SetSubmenu(std::dynamic_pointer_cast<NSMenu>(ObjectArg(args, 0)));
    return nullptr;
  });
  Answer("hasSubmenu",
         [this](const std::vector<Arg>&) { return NumberWithBool(submenu_ != nullptr); });
  // The target is held weakly, so this answers nil once the target object is gone.
  Answer("target", [this](const std::vector<Arg>&) { return Target(); });
  Answer("setTarget:", [this](const std::vector<Arg>& args) -> Id {
    SetTarget(ObjectArg(args, 0));
    return nullptr;
  });
  Answer("action", [this](const std::vector<Arg>&) { return StringWithUTF8String(action_); });
  Answer("setAction:", [this](const std::vector<Arg>& args) -> Id {
    SetAction(StringArg(args, 0));
    return nullptr;
  });
  Answer("tag", [this](const std::vector<Arg>&) { return NumberWithInteger(tag_); });
  Answer("setTag:", [this](const std::vector<Arg>& args) -> Id {
    SetTag(IntegerArg(args, 0));
    return nullptr;
  });
  Answer("isEnabled", [this](const std::vector<Arg>&) { return NumberWithBool(enabled_); });
  Answer("setEnabled:", [this](const std::vector<Arg>& args) -> Id {
    SetEnabled(BoolArg(args, 0));
    return nullptr;
  });
  Answer("keyEquivalent",
         [this](const std::vector<Arg>&) { return StringWithUTF8String(keyEquivalent_); });
  Answer("keyEquivalentModifierMask",
         [this](const std::vector<Arg>&) { return NumberWithInteger(keyModifiers_); });
  Answer("isSeparatorItem", [this](const std::vector<Arg>&) { return NumberWithBool(separator_); });
  Answer("menu", [this](const std::vector<Arg>&) -> Id { return Menu(); });
}

std::shared_ptr<NSMenuItem> NSMenuItem::SeparatorItem() {
  auto item = std::make_shared<NSMenuItem>();
  // Separators start disabled, so menu validation and isEnabled treat them as inert without
  // further set-up.
  item->separator_ = true;
  item->enabled_ = false;
  return item;
}

void NSMenuItem::SetKeyEquivalent(std::string key, int64_t modifierMask) {
  keyEquivalent_ = std::move(key);
  keyModifiers_ = modifierMask;
}

NSMenu::NSMenu(std::string title) : title_(std::move(title)) {
  Answer("title", [this](const std::vector<Arg>&) { return StringWithUTF8String(title_); });
  Answer("itemWithTitle:", [this](const std::vector<Arg>& args) -> Id {
    return ItemWithTitle(StringArg(args, 0));
  });
  Answer("addItem:", [this](const std::vector<Arg>& args) -> Id {
    AddItem(std::dynamic_pointer_cast<NSMenuItem>(ObjectArg(args, 0)));
    return nullptr;
  });
  Answer("numberOfItems", [this](const std::vector<Arg>&) {
    return NumberWithInteger(static_cast<int64_t>(items_.size()));
  });
  Answer("itemAtIndex:", [this](const std::vector<Arg>& args) -> Id {
    // Indices are checked as signed values, so both negative and too-large indices throw. For
    // example, with 3 items, index 3 or -1 raises out_of_range instead of reading past the vector.
    const int64_t index = IntegerArg(args, 0);
    if (index < 0 || index >= static_cast<int64_t>(items_.size()))
      throw std::out_of_range("no menu item at index " + std::to_string(index));
    return items_[index];
  });
  Answer("removeAllItems", [this](const std::vector<Arg>&) -> Id {
    RemoveAllItems();
    return nullptr;
  });
}

std::shared_ptr<NSMenuItem> NSMenu::ItemWithTitle(const std::string& title) const {
  // This is a linear scan in menu order, so with duplicate titles the earliest item wins.
  for (const auto& item : items_) {
    if (item->Title() == title) return item;
  }
  return nullptr;
}

void NSMenu::AddItem(const std::shared_ptr<NSMenuItem>& item) {
  // A null item, including a non-item that the addItem: handler's cast turned into nullptr, is
  // ignored.
  if (!item) return;
  // The item leaves its previous menu first, even when that is this menu. So adding B to the items
  // A, B, C gives A, C, B: the item moves to the end rather than appearing twice.
  if (auto old = item->Menu()) {
    auto& items = old->items_;
    items.erase(std::remove(items.begin(), items.end(), item), items.end());
  }
  item->menu_ = std::static_pointer_cast<NSMenu>(shared_from_this());
  items_.push_back(item);
}

void NSMenu::RemoveAllItems() {
  // Clearing each back-pointer means items still held elsewhere answer nullptr from Menu() once
  // they are removed.
  for (const auto& item : items_) item->menu_.reset();
  items_.clear();
}

}  // namespace appkit
