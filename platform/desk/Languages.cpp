#include "platform/desk/Languages.h"

#include <cstdlib>
#include <optional>

#include "platform/desk/desk.h"

namespace desk {

namespace {

// Unset until first asked for, so that a fresh desktop reads the environment of the moment.
std::optional<std::vector<std::string>>& Languages() {
  static std::optional<std::vector<std::string>> languages;
  static const bool hooked = [] {
    desk().OnReset([] { Languages().reset(); });
    return true;
  }();
  (void)hooked;
  return languages;
}

std::string English(const std::string& value) {
  const std::string base = value.substr(0, value.find_first_of(".@"));
  return base == "C" || base == "POSIX" ? "en" : value;
}

const char* Environment(const char* name) {
  return std::getenv(name);
}

}  // namespace

std::vector<std::string> LanguagesFromEnvironment(const char* (*getenv)(const char*)) {
  std::vector<std::string> list;
  if (const char* language = getenv("LANGUAGE"); language && *language) {
    std::string all = language;
    size_t start = 0;
    while (start <= all.size()) {
      size_t colon = all.find(':', start);
      if (colon == std::string::npos) colon = all.size();
      if (colon > start) list.push_back(English(all.substr(start, colon - start)));
      start = colon + 1;
    }
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (!list.empty()) break;
    if (const char* value = getenv(name); value && *value) list.push_back(English(value));
  }
  if (list.empty()) list.push_back("en");
  return list;
}

const std::vector<std::string>& PreferredLanguages() {
  auto& languages = Languages();
  if (!languages) languages = LanguagesFromEnvironment(Environment);
  return *languages;
}

void SetPreferredLanguages(std::vector<std::string> languages) {
  if (languages.empty()) languages.push_back("en");
  std::string shown;
  for (const std::string& l : languages) shown += (shown.empty() ? "" : ", ") + l;
  desk().Log("desk", "preferred languages: " + shown);
  Languages() = std::move(languages);
}

}  // namespace desk
