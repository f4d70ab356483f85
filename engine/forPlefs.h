// The application's settings: plain module variables, their defaults, and their storage in the
// application's user-defaults domain with a format version.
#pragma once

#include <cstdint>

namespace forPlefs {

// Hot-key groups that exist while the layout application is in front.
extern bool prefsTextPaste;    // the two paste keys
extern bool prefsViewFit;      // fit page and fit spread
extern bool prefsZoom;         // the four zoom keys
extern bool prefsKillHelpKey;  // the Help key is caught and does nothing
extern bool prefsShowHide;     // the show/hide F-key
// Which F-key shows and hides the layout aids: 0 to 18 for F1 to F19 (stored unchecked).
extern int64_t prefsShowHideFkeyIndex;
// The layout aids the show/hide key shows.
extern bool prefsShowGuides;
extern bool prefsShowBaselineGrid;
extern bool prefsShowCharacterCount;
extern bool prefsShowDocumentGrid;
extern bool prefsShowFrameEdges;
extern bool prefsShowFrameGrids;
extern bool prefsShowInvisibles;
extern bool prefsShowLayoutGrids;
// The paste sets the selection's contents directly instead of as one undo step.
extern bool prefsUseOldPaste;

// The format version the store writes.
inline constexpr int64_t kPrefsVersion = 2;

// Sets all fifteen settings to their defaults.
void SetDefault();
// Loads the settings, or applies the defaults when the domain holds no usable format version.
void UserDefaultsRead();
// Stores all fifteen settings and the format version, then commits the domain.
void UserDefaultsWrite();

}  // namespace forPlefs
