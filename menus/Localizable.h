// The localised window titles and buttons, and the Preferences item's text.
//
// Resolved as LocalizedMenu's texts are (see LocalizedMenu.h), by qualified name
// ("Localizable.kNext") with the English default; the empty language code means the user's
// current language.
#pragma once

#include <string>

namespace Localizable {

// "Preferences...": the menu bar's Preferences item and the dock menu's item.
std::string kPreferences(const std::string& language);
// Title of the preferences window.
std::string Vantrel_Preferences(const std::string& language);
// The preferences window's buttons.
std::string kSave(const std::string& language);
std::string kCancel(const std::string& language);
// The inspection window's Next button and its title.
std::string kNext(const std::string& language);
std::string Check_Uncompositable_Character(const std::string& language);

}  // namespace Localizable
