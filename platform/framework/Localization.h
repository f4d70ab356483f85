// The framework's localised-string lookup over the application bundle's localisation resources.
//
// The bundle's Resources folder holds one folder per localisation, named by its language code
// ("en.lproj", "ja.lproj"), each with a GNU gettext message catalogue, Localizable.mo, compiled by
// msgfmt from a .po file when the application is built. A message's msgid is the key it is looked
// up by; its msgstr is the text. The catalogue is read here directly, without setlocale or any
// installed system locale, so the lookup behaves the same on any machine and in any process
// locale.
//
// SystemGetLocalizedString(key, default, language):
// - The language code names the localisation: "ja", "ja-JP" and "ja_JP.UTF-8" all look for
//   "ja_JP.lproj" and then "ja.lproj"; case does not matter for the language itself. The empty
//   code stands for the user's current language: the first of the languages the process launched
//   with (desk::ProcessLanguages) that the bundle has a localisation for, as macOS chooses. A code
//   longer than desk::kLongestLanguageCode names no localisation.
// - The answer is the text the chosen localisation's catalogue holds under the key, else the
//   default: for a missing key, a language without a localisation, and a catalogue that is
//   missing, unreadable or not a well-formed catalogue of UTF-8 texts. Nothing is reported.
// - Each catalogue file is read and parsed once and kept for the process (see CatalogueParses);
//   it is read again when its size or modification time changes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace framework {

std::string SystemGetLocalizedString(const std::string& key, const std::string& englishDefault,
                                     const std::string& languageCode);

// The bundle's Resources folder: the one the build fills, unless changed. Answers the folder set
// before.
std::string BundleResourcesFolder();
std::string SetBundleResourcesFolder(std::string folder);

// A compiled message catalogue (.mo) held in memory.
class MessageCatalog {
 public:
  // The catalogue in these bytes, or nothing when they are not a well-formed catalogue: every
  // table and string inside the bytes and terminated as the format requires, in either byte
  // order, every text well-formed UTF-8, and the entries' strings together no longer than the
  // catalogue itself.
  static std::optional<MessageCatalog> Parse(std::string bytes);
  // The text of the message with this msgid (the first form of a plural message).
  std::optional<std::string> Find(std::string_view key) const;

 private:
  std::vector<std::pair<std::string, std::string>> messages_;
};

// The localisation folders to look for, most specific first, for a language code ("ja_JP.UTF-8"
// gives "ja_JP", "ja"); none for a code that is empty, longer than desk::kLongestLanguageCode, or
// holds other than letters, digits, "-" and "_" before its ".charset" or "@modifier".
std::vector<std::string> LocalizationCandidates(const std::string& languageCode);

// How many times this process has read and parsed a catalogue file (a lookup that finds the file
// unchanged since it was parsed reads nothing).
size_t CatalogueParses();

}  // namespace framework
