#include "platform/kit/NSApplicationDelegateMBS.h"

#include "platform/desk/Dock.h"
#include "platform/desk/desk.h"

namespace kit {

// Registers a dock-menu provider for its own process id. At each request the provider calls
// Event_applicationDockMenu and copies the answered menu's live items into a desk::DockMenu. The
// destructor removes that provider, so the captured this is never called after the object is gone.
NSApplicationDelegateMBS::NSApplicationDelegateMBS() : pid_(desk::desk().OwnPid()) {
  desk::dock().SetMenuProvider(pid_, this, [this] {
    desk::DockMenu shown;
    std::shared_ptr<NSMenuMBS> menu = Event_applicationDockMenu();
    // No menu answers an empty DockMenu.
    if (!menu) return shown;
    for (const std::shared_ptr<NSMenuItemMBS>& item : menu->Items()) {
      // The choice reaches the item object as long as someone keeps it.
      std::weak_ptr<NSMenuItemMBS> weak = item;
      shown.items.push_back(
          desk::DockMenuItem{item->Title(), item->KeyEquivalent(), item->Enabled, [weak] {
                               if (auto alive = weak.lock()) alive->Event_Action();
                             }});
    }
    return shown;
  });
}

NSApplicationDelegateMBS::~NSApplicationDelegateMBS() {
  desk::dock().ClearMenuProvider(pid_, this);
}

}  // namespace kit
