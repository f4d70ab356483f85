/*
 * Each function tests one bit (Option, Command or Shift) of the modifiers the desk currently
 * reports as held.
 */
#include "platform/framework/Keyboard.h"

#include "platform/desk/desk.h"

namespace framework::Keyboard {
bool AsyncOptionKey() {
  return desk::desk().HeldModifiers() & desk::kOption;
}
bool AsyncCommandKey() {
  return desk::desk().HeldModifiers() & desk::kCommand;
}
bool AsyncShiftKey() {
  return desk::desk().HeldModifiers() & desk::kShift;
}
}  // namespace framework::Keyboard
