// The Dock: the menu the user opens on an application's icon.
//
// A running application may answer for its dock menu (its delegate, through the plug-in kit).
// When the user opens the menu, the desktop asks the application in an event on its main loop,
// shows the items it answers and, when the user chooses one, raises the item's choice as another
// event. Only the application's own items are modelled; the platform's fixed items (Options,
// Show All Windows, Hide, Quit) are not.
//
// A window minimised into the Dock has a tile there until it comes back: clicking the tile
// brings its application to the front and the window back, key, as on macOS.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace desk {

struct DockMenuItem {
  std::string title;
  std::string keyEquivalent;
  bool enabled = true;
  std::function<void()> choose;  // raised, as an event, when the user chooses the item
};

struct DockMenu {
  std::vector<DockMenuItem> items;
};

class Dock {
 public:
  // The application of a process answers for its dock menu from now on; `owner` tells who set
  // it, so that only the same owner can take it away again.
  void SetMenuProvider(int64_t pid, const void* owner, std::function<DockMenu()> provider);
  void ClearMenuProvider(int64_t pid, const void* owner);
  bool HasMenuProvider(int64_t pid) const;

  // The user opens the dock menu of a running process. The request is queued: the menu shows
  // once the application has answered (a failure while it builds the menu shows none).
  void Open(int64_t pid);
  // The menu shown now, if any. The menu closes when its application ends.
  const std::optional<DockMenu>& Shown() const;
  // The user chooses the shown menu's item with this title; the menu closes. A disabled item
  // does nothing, and so does a choice whose application ends before it gets to the choice.
  // Raises DeskError when no menu is shown (its application has ended) or it has no such item.
  void Choose(const std::string& title);

  // A window minimised into the Dock gets a tile (`owner` is the window, `restore` brings it
  // back); the tile goes when the window comes back or is gone.
  void AddWindowTile(int64_t pid, const void* owner, std::string title,
                     std::function<void()> restore);
  void RemoveWindowTile(const void* owner);
  // The titles of the minimised windows' tiles, oldest first.
  std::vector<std::string> WindowTiles() const;
  // The user clicks the tile of the minimised window with this title: its application comes to
  // the front and the window comes back. Raises DeskError when there is no such tile.
  void ClickWindowTile(const std::string& title);

  void Reset();

 private:
  struct WindowTile {
    int64_t pid;
    const void* owner;
    std::string title;
    std::function<void()> restore;
  };
  std::vector<WindowTile> tiles_;
  struct Provider {
    int64_t pid;
    const void* owner;
    std::function<DockMenu()> provide;
  };
  std::vector<Provider> providers_;
  std::optional<DockMenu> shown_;
  int64_t shownPid_ = 0;  // whose menu is shown
};

// The Dock of the one desktop of this process.
Dock& dock();

}  // namespace desk
