/*
 * Resolves the window and button texts under the "Localizable." prefix through the framework's
 * localised-string lookup, with each English default used when no localisation supplies a text.
 */
#include "menus/Localizable.h"

#include "platform/framework/Localization.h"

namespace Localizable {

namespace {

// Builds the qualified key, for example "Localizable.kNext", and passes on the default and the
// language code unchanged.
std::string Text(const char* constant, const char* englishDefault, const std::string& language) {
  return framework::SystemGetLocalizedString(std::string("Localizable.") + constant, englishDefault,
                                             language);
}

}  // namespace

std::string kPreferences(const std::string& language) {
  return Text("kPreferences", "Preferences...", language);
}
std::string Vantrel_Preferences(const std::string& language) {
  return Text("Vantrel_Preferences", "Vantrel Preferences", language);
}
std::string kSave(const std::string& language) {
  return Text("kSave", "Save", language);
}
std::string kCancel(const std::string& language) {
  return Text("kCancel", "Cancel", language);
}
std::string kNext(const std::string& language) {
  return Text("kNext", "Next", language);
}
std::string Check_Uncompositable_Character(const std::string& language) {
  return Text("Check_Uncompositable_Character", "Check Uncompositable Character", language);
}

}  // namespace Localizable
