// The global hot keys that exist while the layout application is in front, and what each does.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/kit/HotKeyMBS.h"

namespace HotkeyNEW {

// One registered hot key; it stays registered for as long as it lives.
class item : public kit::HotKeyMBS {
 public:
  item(int64_t keyCode, int64_t modifierMask, bool exclusive);
  void Event_KeyDown() override;
  int64_t hotkeyID = 0;  // the command number
};

// The hot keys that exist now, in the order of creation.
extern std::vector<std::shared_ptr<item>> items;

// Registers the keys the settings enable.
void activate();
// Releases every hot key.
void deactivate();
// The key code of the chosen F-key, or none for an index outside 0 to 18.
std::optional<int64_t> SetFkeyCode();
// Runs the command of a command number (nothing unless the layout application is in front).
void run(int64_t commandNumber);

}  // namespace HotkeyNEW
