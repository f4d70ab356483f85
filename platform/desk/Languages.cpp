/*
 * Reads the preferred languages from the environment on first use and caches them until a desk
 * reset clears the cache or SetPreferredLanguages replaces it. ReadLanguagesAtLaunch copies the
 * list of the moment into launchLanguages, which ProcessLanguages prefers. The registered module
 * state clears that copy whenever module states are reset.
 */
#include "platform/desk/Languages.h"

#include <cstdlib>
#include <optional>
#include <string_view>

#include "platform/desk/ModuleState.h"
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
  // Only the part before the first "." or "@" is compared, so "C.UTF-8" and "POSIX@x" become "en",
  // while "en_US.UTF-8" is returned whole.
  const std::string base = value.substr(0, value.find_first_of(".@"));
  return base == "C" || base == "POSIX" ? "en" : value;
}

const char* Environment(const char* name) {
  return std::getenv(name);
}

// What the hosted application's process read at its launch; unset while none runs.
std::optional<std::vector<std::string>> launchLanguages;
const ModuleState state("desk launch languages", [] { launchLanguages.reset(); });

}  // namespace

std::vector<std::string> LanguagesFromEnvironment(const char* (*getenv)(const char*)) {
  std::vector<std::string> list;
  // An over-long code is skipped (no language is that long); so are empty ones.
  auto add = [&list](std::string_view code) {
    if (!code.empty() && code.size() <= kLongestLanguageCode && list.size() < kMostLanguages)
      list.push_back(English(std::string(code)));
  };
  if (const char* language = getenv("LANGUAGE"); language && *language) {
    const std::string_view all = language;
    size_t start = 0;
    // "<=" lets a trailing colon yield one more empty code, which add drops; "a::b" gives "a",
    // then an empty one that is skipped, then "b".
    while (start <= all.size()) {
      size_t colon = all.find(':', start);
      if (colon == std::string_view::npos) colon = all.size();
      add(all.substr(start, colon - start));
      start = colon + 1;
    }
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    // A later variable is read only while the list is still empty, so a set variable whose code is
    // skipped lets the next one count.
    if (!list.empty()) break;
    if (const char* value = getenv(name)) add(value);
  }
  if (list.empty()) list.push_back("en");
  return list;
}

const std::vector<std::string>& PreferredLanguages() {
  auto& languages = Languages();
  // Built from the real environment at most once between resets or explicit changes.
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

const std::vector<std::string>& ProcessLanguages() {
  return launchLanguages ? *launchLanguages : PreferredLanguages();
}

void ReadLanguagesAtLaunch() {
  launchLanguages = PreferredLanguages();
}

}  // namespace desk
