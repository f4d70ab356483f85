// Key presses by name on the simulated desktop, as a user makes them: "Option+V",
// "Command+Shift+KeypadMinus", "F13", "Help". Used by the console's steps and by the tests.
#pragma once

#include <cstdint>
#include <string>

namespace console {

struct KeyCombination {
  int64_t keyCode = 0;
  int64_t modifierMask = 0;  // Carbon bits: Command 256, Shift 512, Option 2048, Control 4096
  std::string name;          // canonical: modifiers in the order Command, Shift, Option, Control
};

// Parses a combination: modifier names and one key name joined by "+". Throws StepError for an
// unknown name or a combination without exactly one key.
KeyCombination ParseKeyCombination(const std::string& text);
// The name of a virtual key code ("V", "Keypad0", "F13"), or "key N" for one without a name.
std::string KeyName(int64_t keyCode);
// The modifier names of a mask ("Command+Option"), "none" for 0; bits that carry no modifier
// key are shown as "bit N".
std::string MaskName(int64_t modifierMask);
// Presses the combination (with any modifiers the scenario holds down) on the desktop.
void PressKeys(const std::string& text);

}  // namespace console
