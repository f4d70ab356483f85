#include "engine/HotkeyNEW.h"

#include <array>

#include "engine/Gloval.h"
#include "engine/InDesign.h"
#include "engine/Paste.h"
#include "engine/SetGrids.h"
#include "engine/forPlefs.h"
#include "platform/desk/ModuleState.h"

namespace HotkeyNEW {

std::vector<std::shared_ptr<item>> items;
const desk::ModuleState state("HotkeyNEW", items);

namespace {

// Carbon modifier bits.
constexpr int64_t kCommand = 256;
constexpr int64_t kShift = 512;
constexpr int64_t kOption = 2048;
// The Help row's mask: bit 0 alone, none of the modifier bits; it stands for the bare key.
constexpr int64_t kHelpMask = 1;

// Command numbers.
constexpr int64_t kPaste = 1;
constexpr int64_t kPasteTrimmed = 14;
constexpr int64_t kFitPage = 2;
constexpr int64_t kFitSpread = 3;
constexpr int64_t kShowHide = 4;
constexpr int64_t kZoomInSelectNothing = 5;
constexpr int64_t kZoomOutSelectNothing = 6;
constexpr int64_t kZoomIn = 7;
constexpr int64_t kZoomOut = 8;
constexpr int64_t kNothing = 11;

// Virtual key codes.
constexpr int64_t kKeyV = 9;
constexpr int64_t kKeypad0 = 82;
constexpr int64_t kKeypadPlus = 69;
constexpr int64_t kKeypadMinus = 78;
constexpr int64_t kKeyHelp = 114;

// F1 to F19, by the index the settings store.
constexpr std::array<int64_t, 19> kFkeyCodes = {122, 120, 99,  118, 96,  97,  98, 100, 101, 109,
                                                103, 111, 105, 107, 113, 106, 64, 79,  80};

void Add(int64_t keyCode, int64_t modifierMask, int64_t commandNumber) {
  auto key = std::make_shared<item>(keyCode, modifierMask, false);
  key->hotkeyID = commandNumber;
  items.push_back(std::move(key));
}

// The paste runs only into a text selection, and only when the clipboard holds text; the
// clipboard is not examined unless the selection can take text.
bool PasteCheck() {
  return InDesign::IsSetCursor() && Gloval::IsTextInClipboard();
}

}  // namespace

item::item(int64_t keyCode, int64_t modifierMask, bool exclusive)
    : kit::HotKeyMBS(keyCode, modifierMask, exclusive) {}

void item::Event_KeyDown() {
  run(hotkeyID);
}

std::optional<int64_t> SetFkeyCode() {
  const int64_t index = forPlefs::prefsShowHideFkeyIndex;
  if (index < 0 || index >= static_cast<int64_t>(kFkeyCodes.size())) return std::nullopt;
  return kFkeyCodes[static_cast<size_t>(index)];
}

void activate() {
  const std::optional<int64_t> fkey = SetFkeyCode();
  if (forPlefs::prefsTextPaste) {
    Add(kKeyV, kOption, kPaste);
    Add(kKeyV, kOption + kShift, kPasteTrimmed);
  }
  if (forPlefs::prefsViewFit) {
    Add(kKeypad0, kCommand, kFitPage);
    Add(kKeypad0, kCommand + kOption, kFitSpread);
  }
  if (forPlefs::prefsShowHide && fkey) Add(*fkey, 0, kShowHide);
  if (forPlefs::prefsZoom) {
    Add(kKeypadPlus, kCommand, kZoomInSelectNothing);
    Add(kKeypadMinus, kCommand, kZoomOutSelectNothing);
    Add(kKeypadPlus, kCommand + kShift, kZoomIn);
    Add(kKeypadMinus, kCommand + kShift, kZoomOut);
  }
  if (forPlefs::prefsKillHelpKey) Add(kKeyHelp, kHelpMask, kNothing);
}

void deactivate() {
  // Move the list out first: releasing a key must not find it half emptied.
  std::vector<std::shared_ptr<item>> released;
  released.swap(items);
  released.clear();
}

void run(int64_t commandNumber) {
  // The keys exist only while the layout application is in front, but a press can still be
  // handled after it has left the front and before the keys are released.
  if (!InDesign::IsFrontmost()) return;
  switch (commandNumber) {
    case kPaste:
      if (PasteCheck()) Paste::RunPaste(false);
      break;
    case kPasteTrimmed:
      if (PasteCheck()) Paste::RunPaste(true);
      break;
    case kFitPage:
      InDesign::ZoomFitPage();
      break;
    case kFitSpread:
      InDesign::ZoomFitSpread();
      break;
    case kShowHide:
      SetGrids::Run();
      break;
    case kZoomInSelectNothing:
      InDesign::ZoomIn_SelectNothing();
      break;
    case kZoomOutSelectNothing:
      InDesign::ZoomOut_SelectNothing();
      break;
    case kZoomIn:
      InDesign::ZoomIn();
      break;
    case kZoomOut:
      InDesign::ZoomOut();
      break;
    default:
      // The Help key (kNothing) and any other number: the press is simply swallowed.
      break;
  }
}

}  // namespace HotkeyNEW
