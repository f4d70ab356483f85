/*
 * Keeps each process's dock menu provider, the menu shown now and the tiles of minimised windows,
 * all in the one Dock that dock() returns. Open only queues an event; when that event runs, it
 * looks up the pid's provider, calls it and stores the answer in shown_. Choose takes an item from
 * shown_, closes the menu and posts the item's action as a further event. shownPid_ ties the shown
 * menu to its process, so Shown and Choose treat the menu as closed once desk().Find no longer
 * sees that pid. A desk reset empties everything through the hook that dock() installs.
 */
#include "platform/desk/Dock.h"

#include <algorithm>

#include "platform/desk/desk.h"

namespace desk {

void Dock::SetMenuProvider(int64_t pid, const void* owner, std::function<DockMenu()> provider) {
  // A null owner clears every provider of this pid whatever its owner, so a pid has at most one
  // provider after this call and the newest one wins.
  ClearMenuProvider(pid, nullptr);
  providers_.push_back(Provider{pid, owner, std::move(provider)});
}

void Dock::ClearMenuProvider(int64_t pid, const void* owner) {
  providers_.erase(std::remove_if(providers_.begin(), providers_.end(),
                                  [&](const Provider& p) {
                                    // A null owner matches any owner; otherwise only the entries
                                    // set by that same owner go.
                                    return p.pid == pid && (!owner || p.owner == owner);
                                  }),
                   providers_.end());
}

bool Dock::HasMenuProvider(int64_t pid) const {
  return std::any_of(providers_.begin(), providers_.end(),
                     [&](const Provider& p) { return p.pid == pid; });
}

void Dock::Open(int64_t pid) {
  const Process* p = desk().Find(pid);
  if (!p) throw DeskError("no process " + std::to_string(pid) + " in the Dock");
  desk().Log("dock", "menu of " + p->name + " opened");
  // The previous menu closes at once, and the new one appears only when the posted event runs, so
  // Shown is empty in between.
  shown_.reset();
  shownPid_ = pid;
  desk().Post("applicationDockMenu", [this, pid] {
    auto it = std::find_if(providers_.begin(), providers_.end(),
                           [&](const Provider& provider) { return provider.pid == pid; });
    // The process may have ended, or cleared its provider, between Open and this event; then no
    // menu is shown.
    if (it == providers_.end() || !desk().Find(pid)) {
      desk().Log("dock", "no items of the application");
      return;
    }
    // A copy: the application may set a new provider while it answers.
    std::function<DockMenu()> provide = it->provide;
    // shown_ is assigned only after provide returns and the items are logged, so a throw here
    // leaves no menu shown, since Open already reset it.
    DockMenu menu = provide();
    for (const DockMenuItem& item : menu.items)
      desk().Log("dock", "item \"" + item.title + "\"" + (item.enabled ? "" : " (disabled)") +
                             (item.keyEquivalent.empty() ? "" : " key " + item.keyEquivalent));
    shown_ = std::move(menu);
  });
}

const std::optional<DockMenu>& Dock::Shown() const {
  // Pids are never given twice, so a relaunched application does not bring the menu back.
  static const std::optional<DockMenu> none;
  return desk().Find(shownPid_) ? shown_ : none;
}

void Dock::Choose(const std::string& title) {
  // The menu of an ended process is dropped here as well, so the error says why it is gone.
  if (shown_ && !desk().Find(shownPid_)) {
    shown_.reset();
    throw DeskError("no dock menu is shown: it closed when its application ended");
  }
  if (!shown_) throw DeskError("no dock menu is shown");
  auto it = std::find_if(shown_->items.begin(), shown_->items.end(),
                         [&](const DockMenuItem& item) { return item.title == title; });
  if (it == shown_->items.end()) throw DeskError("the dock menu has no item \"" + title + "\"");
  // Copied before shown_ is reset, because the reset destroys the item the iterator points to.
  DockMenuItem chosen = *it;
  shown_.reset();
  desk().Log("dock", "chose \"" + title + "\"");
  if (!chosen.enabled || !chosen.choose) {
    desk().Log("dock", "\"" + title + "\" is disabled: nothing happens");
    return;
  }
  // A process that has ended gets no event.
  desk().Post("dock menu choice", [pid = shownPid_, choose = std::move(chosen.choose)] {
    if (desk().Find(pid)) choose();
  });
}

void Dock::AddWindowTile(int64_t pid, const void* owner, std::string title,
                         std::function<void()> restore) {
  // One tile per owner: adding again for the same window replaces its tile and moves it to the end
  // of the list.
  RemoveWindowTile(owner);
  tiles_.push_back(WindowTile{pid, owner, std::move(title), std::move(restore)});
}

void Dock::RemoveWindowTile(const void* owner) {
  tiles_.erase(std::remove_if(tiles_.begin(), tiles_.end(),
                              [owner](const WindowTile& t) { return t.owner == owner; }),
               tiles_.end());
}

std::vector<std::string> Dock::WindowTiles() const {
  std::vector<std::string> titles;
  for (const WindowTile& t : tiles_) titles.push_back(t.title);
  return titles;
}

void Dock::ClickWindowTile(const std::string& title) {
  auto it = std::find_if(tiles_.begin(), tiles_.end(), [&](const WindowTile& t) {
    // Tiles of ended processes are skipped, so with duplicate titles the first tile of a live
    // process is chosen; a title held only by dead processes raises the error.
    return t.title == title && desk().Find(t.pid);
  });
  if (it == tiles_.end()) throw DeskError("the Dock has no minimised window \"" + title + "\"");
  const WindowTile tile = *it;  // restoring removes the tile
  desk().Log("dock", "clicked the minimised window \"" + title + "\"");
  tile.restore();
  // Activation comes after restore, so the window is already back when its application comes to
  // the front.
  desk().Activate(tile.pid);
}

void Dock::Reset() {
  providers_.clear();
  shown_.reset();
  shownPid_ = 0;
  tiles_.clear();
}

Dock& dock() {
  (void)desk();  // the desktop outlives the Dock
  // Never destroyed: objects of the hosted program can outlive static destruction at exit and
  // still reach the desktop from their destructors.
  static Dock& instance = *new Dock;
  // The reset hook is registered once, by the initialiser of a function-local static on the first
  // call.
  static const bool hooked = [] {
    desk().OnReset([] { instance.Reset(); });
    return true;
  }();
  (void)hooked;
  return instance;
}

}  // namespace desk
