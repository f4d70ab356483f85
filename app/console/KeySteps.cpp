// Steps that press keys and show the hot keys registered on the desktop.
#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "app/console/Host.h"
#include "app/console/Keys.h"
#include "app/console/Scenario.h"
#include "engine/forPlefs.h"
#include "platform/desk/desk.h"

namespace console {

namespace {

// Turns key names into virtual key codes and modifier masks, presses keys on the simulated desktop
// and lists the registered hot keys. It also provides a step that sets the hot-key settings in
// memory. ParseKeyCombination reads names through KeyTable and kModifiers, while CanonicalName,
// KeyName and MaskName turn codes back into names. PressKeys merges in the modifiers held on the
// desktop before it presses. The press step parses every argument first, presses the first
// combination at once and hands the rest to ThenUser.
constexpr int64_t kCommandBit = 256;
constexpr int64_t kShiftBit = 512;
constexpr int64_t kOptionBit = 2048;
constexpr int64_t kControlBit = 4096;

// Virtual key codes of the keys a scenario can press.
const std::vector<std::pair<std::string, int64_t>>& KeyTable() {
  // A function-local static, built on first use and shared afterwards. Not every code has an
  // entry: 10 and 24, for example, are absent, so KeyName shows them as key N.
  static const std::vector<std::pair<std::string, int64_t>> table = {
      {"A", 0},
      {"S", 1},
      {"D", 2},
      {"F", 3},
      {"H", 4},
      {"G", 5},
      {"Z", 6},
      {"X", 7},
      {"C", 8},
      {"V", 9},
      {"B", 11},
      {"Q", 12},
      {"W", 13},
      {"E", 14},
      {"R", 15},
      {"Y", 16},
      {"T", 17},
      {"1", 18},
      {"2", 19},
      {"3", 20},
      {"4", 21},
      {"6", 22},
      {"5", 23},
      {"9", 25},
      {"7", 26},
      {"8", 28},
      {"0", 29},
      {"O", 31},
      {"U", 32},
      {"I", 34},
      {"P", 35},
      {"Return", 36},
      {"L", 37},
      {"J", 38},
      {"K", 40},
      {",", 43},
      {"N", 45},
      {"M", 46},
      {"Tab", 48},
      {"Space", 49},
      {"Delete", 51},
      {"Escape", 53},
      {"KeypadDecimal", 65},
      {"KeypadMultiply", 67},
      {"KeypadPlus", 69},
      {"KeypadClear", 71},
      {"KeypadDivide", 75},
      {"KeypadEnter", 76},
      {"KeypadMinus", 78},
      {"KeypadEquals", 81},
      {"Keypad0", 82},
      {"Keypad1", 83},
      {"Keypad2", 84},
      {"Keypad3", 85},
      {"Keypad4", 86},
      {"Keypad5", 87},
      {"Keypad6", 88},
      {"Keypad7", 89},
      {"Keypad8", 91},
      {"Keypad9", 92},
      {"F1", 122},
      {"F2", 120},
      {"F3", 99},
      {"F4", 118},
      {"F5", 96},
      {"F6", 97},
      {"F7", 98},
      {"F8", 100},
      {"F9", 101},
      {"F10", 109},
      {"F11", 103},
      {"F12", 111},
      {"F13", 105},
      {"F14", 107},
      {"F15", 113},
      {"F16", 106},
      {"F17", 64},
      {"F18", 79},
      {"F19", 80},
      {"Help", 114},
      {"Home", 115},
      {"PageUp", 116},
      {"ForwardDelete", 117},
      {"End", 119},
      {"PageDown", 121},
      {"Left", 123},
      {"Right", 124},
      {"Down", 125},
      {"Up", 126},
  };
  return table;
}

// This order fixes the order of names in CanonicalName and MaskName: Command, Shift, Option,
// Control.
constexpr std::array<std::pair<const char*, int64_t>, 4> kModifiers = {{
    {"Command", kCommandBit},
    {"Shift", kShiftBit},
    {"Option", kOptionBit},
    {"Control", kControlBit},
}};

// Translates the desktop's held-modifier flags into the mask bits used by key combinations. For
// example, Command and Option held give 256 | 2048 = 2304.
int64_t HeldMask() {
  const unsigned held = desk::desk().HeldModifiers();
  int64_t mask = 0;
  if (held & desk::kCommand) mask |= kCommandBit;
  if (held & desk::kShift) mask |= kShiftBit;
  if (held & desk::kOption) mask |= kOptionBit;
  if (held & desk::kControl) mask |= kControlBit;
  return mask;
}

// Each modifier comes first, followed by +, in kModifiers order. For mask 2304 and key code 9 the
// name is Command+Option+V.
std::string CanonicalName(int64_t keyCode, int64_t modifierMask) {
  std::string name;
  for (const auto& [modifier, bit] : kModifiers) {
    if (modifierMask & bit) name += std::string(modifier) + "+";
  }
  return name + KeyName(keyCode);
}

}  // namespace

KeyCombination ParseKeyCombination(const std::string& text) {
  KeyCombination combination;
  bool haveKey = false;
  size_t start = 0;
  // The <= makes the loop read the word after the last + (or the whole text when there is none).
  // An empty text or a trailing + yields an empty word, which fails as not a key.
  while (start <= text.size()) {
    size_t plus = text.find('+', start);
    if (plus == std::string::npos) plus = text.size();
    const std::string word = text.substr(start, plus - start);
    // After the last word, start passes text.size(), which ends the loop.
    start = plus + 1;
    bool known = false;
    for (const auto& [modifier, bit] : kModifiers) {
      if (word == modifier) {
        // Repeating a modifier, as in Shift+Shift+V, just sets its bit again.
        combination.modifierMask |= bit;
        known = true;
      }
    }
    for (const auto& [key, code] : KeyTable()) {
      // A word already matched as a modifier is not also matched as a key. A word that is neither
      // fails below.
      if (known || word != key) continue;
      // A second key name fails even when it is the same key, so V+V is refused.
      if (haveKey) throw StepError("more than one key in " + text);
      combination.keyCode = code;
      haveKey = true;
      known = true;
    }
    if (!known) throw StepError("not a key: " + word);
  }
  if (!haveKey) throw StepError("no key in " + text);
  // The name is rebuilt from the codes, so Option+Shift+V is stored as Shift+Option+V.
  combination.name = CanonicalName(combination.keyCode, combination.modifierMask);
  return combination;
}

std::string KeyName(int64_t keyCode) {
  for (const auto& [key, code] : KeyTable()) {
    // Linear search of the table. A code without an entry falls through to key N, for example key
    // 10.
    if (code == keyCode) return key;
  }
  return "key " + std::to_string(keyCode);
}

std::string MaskName(int64_t modifierMask) {
  std::string name;
  auto add = [&name](const std::string& part) { name += (name.empty() ? "" : "+") + part; };
  // rest clears each modifier's bit whether or not it is set, which leaves only the bits that name
  // no modifier key.
  int64_t rest = modifierMask;
  for (const auto& [modifier, bit] : kModifiers) {
    if (modifierMask & bit) add(modifier);
    rest &= ~bit;
  }
  // Covers bits 0 to 62. For example, mask 257 gives Command+bit 0.
  for (int b = 0; b < 63; ++b) {
    if (rest & (int64_t{1} << b)) add("bit " + std::to_string(b));
  }
  return name.empty() ? "none" : name;
}

void PressKeys(const std::string& text) {
  KeyCombination combination = ParseKeyCombination(text);
  // Held modifiers are ORed in, so V pressed while Option is held arrives as Option+V. The name
  // passed on is built from the merged mask.
  const int64_t mask = combination.modifierMask | HeldMask();
  desk::desk().PressKey(combination.keyCode, mask, CanonicalName(combination.keyCode, mask));
}

namespace {

const Steps press("press",
                  "press KEYS...  (each a combination such as Option+V, Shift+Option+V, "
                  "Command+Keypad0, F13, Help, pressed in order; keys held with `hold` are "
                  "added)",
                  [](const Step& step, Output&) {
                    RequireArgs(step, 1, 64);
                    // Every argument is parsed up front, so one bad name fails the step before any
                    // key is pressed.
                    for (const std::string& keys : step.args) ParseKeyCombination(keys);
                    // Each press is handled before the next one is made, as a user types: a
                    // modal window that one key opens gets the keys after it.
                    for (size_t i = 1; i < step.args.size(); ++i)
                      ThenUser([keys = step.args[i]] { PressKeys(keys); });
                    // Only the first combination is pressed at once; the others were handed to
                    // ThenUser above.
                    PressKeys(step.args[0]);
                  });

const Steps hotkeys("hotkeys", "hotkeys  (shows the hot keys registered on the desktop)",
                    [](const Step& step, Output& out) {
                      RequireArgs(step, 0, 0);
                      const auto& keys = desk::desk().HotKeys();
                      // An empty list prints one placeholder line, and the loop below then prints
                      // nothing.
                      if (keys.empty()) out.Line("(no hot keys)");
                      for (const desk::HotKeyRegistration& h : keys) {
                        // Each line shows the names together with the raw numbers, for example F13
                        // (key 105), Command+Shift (mask 768).
                        out.Line(KeyName(h.keyCode) + " (key " + std::to_string(h.keyCode) + "), " +
                                 MaskName(h.modifierMask) + " (mask " +
                                 std::to_string(h.modifierMask) + ")");
                      }
                    });

// The hot-key settings in memory, as the preferences window leaves them after Save.
const Steps keySettings(
    "key-settings",
    "key-settings NAME=VALUE...  (TextPaste, ViewFit, Zoom, KillHelpKey, ShowHide: true|false; "
    "FkeyIndex: an integer)",
    [](const Step& step, Output&) {
      // Takes one to six entries. A name may repeat, and because the sets run in order, the later
      // entry wins.
      RequireArgs(step, 1, 6);
      // Every entry is read before any is set, and set only in the running application.
      std::vector<std::function<void()>> sets;
      for (const std::string& entry : step.args) {
        const size_t eq = entry.find('=');
        if (eq == std::string::npos) throw StepError("NAME=VALUE expected: " + entry);
        const std::string name = entry.substr(0, eq), value = entry.substr(eq + 1);
        if (name == "FkeyIndex") {
          // FkeyIndex accepts any 64-bit integer, negative ones included.
          const int64_t index = ParseInteger(value, INT64_MIN, INT64_MAX, name);
          sets.push_back([index] { forPlefs::prefsShowHideFkeyIndex = index; });
          continue;
        }
        // Only the exact words true and false are accepted. Any other value fails before any
        // setting changes.
        if (value != "true" && value != "false") throw StepError("true or false: " + entry);
        bool* setting = name == "TextPaste"     ? &forPlefs::prefsTextPaste
                        : name == "ViewFit"     ? &forPlefs::prefsViewFit
                        : name == "Zoom"        ? &forPlefs::prefsZoom
                        : name == "KillHelpKey" ? &forPlefs::prefsKillHelpKey
                        : name == "ShowHide"    ? &forPlefs::prefsShowHide
                                                : nullptr;
        if (!setting) throw StepError("not a hot-key setting: " + name);
        // Each lambda keeps the address of its global and the parsed value, and it is applied only
        // after every entry has been read.
        sets.push_back([setting, on = value == "true"] { *setting = on; });
      }
      // The check comes after parsing, so a malformed entry reports its own error even when the
      // application is not running.
      RequireApplicationRunning();
      for (const auto& set : sets) set();
    });

}  // namespace

}  // namespace console
