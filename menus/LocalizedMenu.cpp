/*
 * Resolves the menu bar's texts under the "LocalizedMenu." prefix through the framework's
 * localised-string lookup, anew at every call, with each English default used when no localisation
 * gives a text.
 */
#include "menus/LocalizedMenu.h"

#include "platform/framework/Localization.h"

namespace LocalizedMenu {

namespace {

// Builds the qualified key, for example "LocalizedMenu.kFile", and passes the default and the
// language code on unchanged.
std::string Text(const char* constant, const char* englishDefault, const std::string& language) {
  return framework::SystemGetLocalizedString(std::string("LocalizedMenu.") + constant,
                                             englishDefault, language);
}

}  // namespace

std::string kFile(const std::string& language) {
  return Text("kFile", "File", language);
}
std::string kFileClose(const std::string& language) {
  return Text("kFileClose", "Close", language);
}
std::string kEdit(const std::string& language) {
  return Text("kEdit", "Edit", language);
}
std::string kCut(const std::string& language) {
  return Text("kCut", "Cut", language);
}
std::string kCopy(const std::string& language) {
  return Text("kCopy", "Copy", language);
}
std::string kPaste(const std::string& language) {
  return Text("kPaste", "Paste", language);
}
std::string kDelete(const std::string& language) {
  return Text("kDelete", "Delete", language);
}
std::string kSelectAll(const std::string& language) {
  return Text("kSelectAll", "Select All", language);
}
std::string kWindow(const std::string& language) {
  return Text("kWindow", "Window", language);
}
std::string kMinimize(const std::string& language) {
  return Text("kMinimize", "Minimize", language);
}
std::string kZoom(const std::string& language) {
  return Text("kZoom", "Zoom", language);
}
std::string kBringAllToFront(const std::string& language) {
  return Text("kBringAllToFront", "Bring All to Front", language);
}
std::string kHelp(const std::string& language) {
  return Text("kHelp", "Help", language);
}
std::string kLocal(const std::string& language) {
  // The default "en" is a language code, not a menu text; a localisation can answer its own code
  // in its place.
  return Text("kLocal", "en", language);
}

}  // namespace LocalizedMenu
