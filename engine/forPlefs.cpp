/*
 * Keeps the fifteen settings as module variables, supplies their defaults, and loads and saves
 * them through the user-defaults store under a format version. Reading falls back to SetDefault
 * when the stored version is below 1. Otherwise it reads the thirteen Boolean keys through
 * kBoolKeys, then the F-key index, and reads the old-paste flag only from version 2 on. Writing
 * stores kPrefsVersion and then the same keys in the same table order. A new Boolean setting must
 * be added to kBoolKeys, SetDefault and `state` together.
 */
#include "engine/forPlefs.h"

#include "platform/desk/ModuleState.h"
#include "platform/kit/NSUserDefaultsMBS.h"

namespace forPlefs {

bool prefsTextPaste = false;
bool prefsViewFit = false;
bool prefsZoom = false;
bool prefsKillHelpKey = false;
bool prefsShowHide = false;
int64_t prefsShowHideFkeyIndex = 0;
bool prefsShowGuides = false;
bool prefsShowBaselineGrid = false;
bool prefsShowCharacterCount = false;
bool prefsShowDocumentGrid = false;
bool prefsShowFrameEdges = false;
bool prefsShowFrameGrids = false;
bool prefsShowInvisibles = false;
bool prefsShowLayoutGrids = false;
bool prefsUseOldPaste = false;

const desk::ModuleState state("forPlefs", prefsTextPaste, prefsViewFit, prefsZoom, prefsKillHelpKey,
                              prefsShowHide, prefsShowHideFkeyIndex, prefsShowGuides,
                              prefsShowBaselineGrid, prefsShowCharacterCount, prefsShowDocumentGrid,
                              prefsShowFrameEdges, prefsShowFrameGrids, prefsShowInvisibles,
                              prefsShowLayoutGrids, prefsUseOldPaste);

namespace {

// The thirteen Boolean settings in the order they are written and read.
struct BoolKey {
  const char* key;
  bool* value;
};
// These key strings are the stored names. If one is renamed, a value saved under the old name
// reads as false from a store of version 1 or later.
const BoolKey kBoolKeys[] = {
    {"Mode:TextPaste", &prefsTextPaste},
    {"Mode:ViewFit", &prefsViewFit},
    {"Mode:Zoom", &prefsZoom},
    {"Mode:KillHelpKey", &prefsKillHelpKey},
    {"Mode:Show", &prefsShowHide},
    {"Show:Guides", &prefsShowGuides},
    {"Show:BaselineGrid", &prefsShowBaselineGrid},
    {"Show:CharacterCount", &prefsShowCharacterCount},
    {"Show:DocumentGrid", &prefsShowDocumentGrid},
    {"Show:FrameEdges", &prefsShowFrameEdges},
    {"Show:FrameGrids", &prefsShowFrameGrids},
    {"Show:Invisibles", &prefsShowInvisibles},
    {"Show:LayoutGrids", &prefsShowLayoutGrids},
};

constexpr const char* kVersionKey = "prefsVer";
constexpr const char* kFkeyIndexKey = "Show:FkeyIndex";
constexpr const char* kUseOldPasteKey = "UseOldPaste";

}  // namespace

void SetDefault() {
  prefsTextPaste = true;
  prefsViewFit = true;
  prefsZoom = true;
  prefsKillHelpKey = true;
  prefsShowHide = true;
  // The index is zero-based, so 12 is F13, just as 0 is F1.
  prefsShowHideFkeyIndex = 12;  // F13
  prefsShowGuides = true;
  prefsShowBaselineGrid = false;
  prefsShowCharacterCount = false;
  prefsShowDocumentGrid = false;
  prefsShowFrameEdges = true;
  prefsShowFrameGrids = true;
  prefsShowInvisibles = false;
  prefsShowLayoutGrids = true;
  prefsUseOldPaste = false;
}

void UserDefaultsRead() {
  kit::NSUserDefaultsMBS& defaults = kit::NSUserDefaultsMBS::standardUserDefaults();
  const int64_t version = defaults.integerForKey(kVersionKey);
  // A store that has never been written has no version key, which reads as 0, so a first run takes
  // the defaults.
  if (version < 1) {
    SetDefault();
    return;
  }
  // From version 1 on a missing key reads as false or 0, as the service answers it.
  for (const BoolKey& k : kBoolKeys) *k.value = defaults.boolForKey(k.key);
  // The index is taken as stored; a value outside 0 to 18 is not clamped here.
  prefsShowHideFkeyIndex = defaults.integerForKey(kFkeyIndexKey);
  // A version-1 store is read with the old paste off, whatever the UseOldPaste key may hold.
  prefsUseOldPaste = version < 2 ? false : defaults.boolForKey(kUseOldPasteKey);
}

void UserDefaultsWrite() {
  kit::NSUserDefaultsMBS& defaults = kit::NSUserDefaultsMBS::standardUserDefaults();
  // The version is written with every save, so the next read takes the full path of
  // UserDefaultsRead.
  defaults.setIntegerValue(kVersionKey, kPrefsVersion);
  for (const BoolKey& k : kBoolKeys) defaults.setBoolValue(k.key, *k.value);
  defaults.setIntegerValue(kFkeyIndexKey, prefsShowHideFkeyIndex);
  defaults.setBoolValue(kUseOldPasteKey, prefsUseOldPaste);
  (void)defaults.synchronize();  // a failed commit goes unnoticed; the values stay in memory
}

}  // namespace forPlefs
