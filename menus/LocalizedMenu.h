// The localised texts of the menu bar, and the language code of the localisation in force.
//
// Each constant is resolved anew at every call through the framework's localised-string lookup,
// by its qualified name ("LocalizedMenu.kFile") with its English default. The argument is a
// language code; the empty code means the user's current language.
#pragma once

#include <string>

namespace LocalizedMenu {

std::string kFile(const std::string& language);
std::string kFileClose(const std::string& language);
std::string kEdit(const std::string& language);
std::string kCut(const std::string& language);
std::string kCopy(const std::string& language);
std::string kPaste(const std::string& language);
std::string kDelete(const std::string& language);
std::string kSelectAll(const std::string& language);
std::string kWindow(const std::string& language);
std::string kMinimize(const std::string& language);
std::string kZoom(const std::string& language);
std::string kBringAllToFront(const std::string& language);
std::string kHelp(const std::string& language);
// Not shown: "en" unless the localisation in force gives another code ("ja").
std::string kLocal(const std::string& language);

}  // namespace LocalizedMenu
