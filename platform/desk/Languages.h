// The user's preferred languages, as the system's language settings list them, most preferred
// first ("ja", "en-US", "ja_JP.UTF-8"; the form does not matter to the desktop).
//
// A fresh desktop takes them from the environment, as a Linux user sets them: LANGUAGE (a list
// separated by ":") when it is set and not empty, otherwise the first of LC_ALL, LC_MESSAGES and
// LANG that is set and not empty. "C" and "POSIX" (with any suffix such as ".UTF-8") stand for
// English, "en". Without any of them the list is "en" alone.
#pragma once

#include <string>
#include <vector>

namespace desk {

const std::vector<std::string>& PreferredLanguages();
// The user changes the list (an empty list reads as "en").
void SetPreferredLanguages(std::vector<std::string> languages);

// The list the environment gives (see above); `getenv` reads a variable, nullptr when unset.
std::vector<std::string> LanguagesFromEnvironment(const char* (*getenv)(const char*));

}  // namespace desk
