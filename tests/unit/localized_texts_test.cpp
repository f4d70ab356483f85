// Localised texts: the twenty constants in English and Japanese from the bundle's catalogues,
// the English defaults where the resources give nothing, lookup by qualified name, the user's
// languages, and catalogues that are damaged.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "menus/Localizable.h"
#include "menus/LocalizedMenu.h"
#include "platform/desk/Dock.h"
#include "platform/desk/Languages.h"
#include "platform/framework/Localization.h"
#include "platform/framework/Menu.h"
#include "tests/unit/support/World.h"

namespace {

using testing_support::World;

// A compiled catalogue as msgfmt lays it out: header, the two string tables, the strings.
std::string CatalogueBytes(const std::vector<std::pair<std::string, std::string>>& messages,
                           bool bigEndian = false) {
  // Writes the seven-word header (magic, revision 0, message count, offsets of the two tables, an
  // empty hash table), then a length and offset pair per key, one per text, then the strings;
  // lengths leave out the NUL. For {"a","x"}: tables at 28 and 36, strings from 44, key at 44,
  // text at 46, 48 bytes in all.
  std::string out;
  // Byte i of a word holds bits 8*i, or 8*(3-i) for big-endian, so 0x01020304 is written 04 03 02
  // 01 or 01 02 03 04.
  auto word = [&out, bigEndian](uint32_t w) {
    for (int i = 0; i < 4; ++i)
      out.push_back(static_cast<char>(w >> (8 * (bigEndian ? 3 - i : i))));
  };
  const auto n = static_cast<uint32_t>(messages.size());
  const uint32_t originals = 28, translations = originals + 8 * n;
  // Each table holds 8 bytes per message, so the strings start after both tables.
  uint32_t at = translations + 8 * n;
  word(0x950412de);
  word(0);
  word(n);
  word(originals);
  word(translations);
  word(0);
  word(0);
  std::string strings;
  std::vector<std::pair<uint32_t, uint32_t>> keys, texts;
  // All keys are laid out before all texts, each offset counted from the start of the file.
  for (const auto& [key, text] : messages) {
    keys.emplace_back(static_cast<uint32_t>(key.size()),
                      at + static_cast<uint32_t>(strings.size()));
    strings += key + '\0';
  }
  for (const auto& [key, text] : messages) {
    texts.emplace_back(static_cast<uint32_t>(text.size()),
                       at + static_cast<uint32_t>(strings.size()));
    strings += text + '\0';
  }
  for (const auto& [length, offset] : keys) word(length), word(offset);
  for (const auto& [length, offset] : texts) word(length), word(offset);
  // out already holds the header and both tables, so the strings follow them directly.
  return out + strings;
}

// A crafted catalogue: `count` entries, the first keyed "LocalizedMenu.kEdit", whose texts (and,
// with `keysToo`, keys) all point at one string of `length` bytes. Every string lies inside the
// file and is terminated, but the entries together claim many times the file's size.
std::string OneStringForAll(uint32_t count, uint32_t length, bool keysToo) {
  // Same layout, always little-endian. For 3000 entries on 32768 bytes: 28 header bytes, 48000 of
  // tables, 16907 of distinct keys and 32769 for the shared string make 97704 bytes, while the
  // texts claim 3000 × 32768 = 98304000.
  std::string out;
  auto word = [&out](uint32_t w) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(w >> (8 * i)));
  };
  const uint32_t originals = 28, translations = originals + 8 * count;
  std::string keys;
  std::vector<std::pair<uint32_t, uint32_t>> keyEntries;
  const uint32_t keysAt = translations + 8 * count;
  for (uint32_t i = 0; i < count; ++i) {
    const std::string key = i == 0 ? "LocalizedMenu.kEdit" : "k" + std::to_string(i);
    keyEntries.emplace_back(static_cast<uint32_t>(key.size()),
                            keysAt + static_cast<uint32_t>(keys.size()));
    keys += key + '\0';
  }
  // The shared string lies after all keys, so every offset stays inside the file.
  const uint32_t longAt = keysAt + static_cast<uint32_t>(keys.size());
  for (const uint32_t w : {0x950412deu, 0u, count, originals, translations, 0u, 0u}) word(w);
  for (const auto& [keyLength, keyOffset] : keyEntries) {
    // With keysToo every key also points at the shared string, so no entry is keyed
    // "LocalizedMenu.kEdit" any more.
    word(keysToo ? length : keyLength);
    word(keysToo ? longAt : keyOffset);
  }
  for (uint32_t i = 0; i < count; ++i) word(length), word(longAt);
  return out + keys + std::string(length, 'x') + '\0';
}

// A language code of `length` bytes in the form whose candidates are most numerous: "a_a_a...".
std::string LongCode(size_t length) {
  // Every second byte is '_', so LongCode(5) is "a_a_a" and an even length ends with '_'.
  std::string code(length, 'a');
  for (size_t i = 1; i < length; i += 2) code[i] = '_';
  return code;
}

// Can point the resource lookup at bundles of its own, and restores the folder that was in force
// before the first of them.
class LocalizedTexts : public World {
 protected:
  void TearDown() override {
    // Only a fixture that called UseBundle has a folder to restore.
    if (!savedFolder_.empty()) framework::SetBundleResourcesFolder(savedFolder_);
    World::TearDown();
  }

  // Points the lookup at a bundle of the test's own, with these catalogues by localisation. Each
  // call makes a new bundle: a catalogue rewritten in place with the same size within one tick
  // of the file clock would not be read again (see Localization.cpp).
  void UseBundle(const std::vector<std::pair<std::string, std::string>>& catalogues) {
    // The counter makes each bundle's folder new, under the World's preferences folder.
    const std::string folder = PreferencesFolder() + "/Resources" + std::to_string(++bundles_);
    for (const auto& [localisation, bytes] : catalogues) {
      std::filesystem::create_directories(folder + "/" + localisation + ".lproj");
      std::ofstream(folder + "/" + localisation + ".lproj/Localizable.mo", std::ios::binary)
          << bytes;
    }
    // Also made when no catalogue is given, so UseBundle({}) yields a bundle that exists but has
    // no localisation.
    std::filesystem::create_directories(folder);
    const std::string before = framework::SetBundleResourcesFolder(folder);
    // SetBundleResourcesFolder answers the folder it replaces; only the answer to the first call
    // is kept, so later bundles never overwrite it.
    if (savedFolder_.empty()) savedFolder_ = before;
  }

 private:
  std::string savedFolder_;
  int bundles_ = 0;
};

// text takes a language code; the empty code asks for the current language.
struct TextCase {
  const char* name;
  std::function<std::string(const std::string&)> text;
  std::string english;
  std::string japanese;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const TextCase& c, std::ostream* os) {
  *os << c.name;
}

// Built once on first call; the names become test names, so each must be unique and made of
// letters, digits and underscores.
const std::vector<TextCase>& AllTexts() {
  static const std::vector<TextCase> cases = {
      {"kFile", LocalizedMenu::kFile, "File", "ファイル"},
      {"kFileClose", LocalizedMenu::kFileClose, "Close", "閉じる"},
      {"kEdit", LocalizedMenu::kEdit, "Edit", "編集"},
      {"kCut", LocalizedMenu::kCut, "Cut", "カット"},
      {"kCopy", LocalizedMenu::kCopy, "Copy", "コピー"},
      {"kPaste", LocalizedMenu::kPaste, "Paste", "ペースト"},
      {"kDelete", LocalizedMenu::kDelete, "Delete", "削除"},
      {"kSelectAll", LocalizedMenu::kSelectAll, "Select All", "すべてを選択"},
      {"kWindow", LocalizedMenu::kWindow, "Window", "ウインドウ"},
      {"kMinimize", LocalizedMenu::kMinimize, "Minimize", "しまう"},
      {"kZoom", LocalizedMenu::kZoom, "Zoom", "拡大/縮小"},
      {"kBringAllToFront", LocalizedMenu::kBringAllToFront, "Bring All to Front",
       "すべてを手前に移動"},
      {"kHelp", LocalizedMenu::kHelp, "Help", "ヘルプ"},
      {"kLocal", LocalizedMenu::kLocal, "en", "ja"},
      {"kPreferences", Localizable::kPreferences, "Preferences...", "環境設定..."},
      {"Vantrel_Preferences", Localizable::Vantrel_Preferences, "Vantrel Preferences",
       "Vantrel 環境設定"},
      {"kSave", Localizable::kSave, "Save", "保存"},
      {"kCancel", Localizable::kCancel, "Cancel", "キャンセル"},
      {"kNext", Localizable::kNext, "Next", "次へ"},
      {"Check_Uncompositable_Character", Localizable::Check_Uncompositable_Character,
       "Check Uncompositable Character", "合成できない文字のチェック"},
  };
  return cases;
}

class EachText : public LocalizedTexts, public ::testing::WithParamInterface<TextCase> {};

TEST_P(EachText, ReadsInEnglishJapaneseAndTheDefaultWithoutResources) {
  const TextCase& c = GetParam();
  EXPECT_EQ(c.text("en"), c.english);
  EXPECT_EQ(c.text("ja"), c.japanese);
  // The default bundle has no fr localisation, so the English default is given.
  EXPECT_EQ(c.text("fr"), c.english);  // a language without a localisation
  desk::SetPreferredLanguages({"ja"});
  // With the empty code the first preferred language is used.
  EXPECT_EQ(c.text(""), c.japanese);
  UseBundle({});  // no localisation resources at all
  // Without any localisation even an explicit "ja" falls back to English.
  EXPECT_EQ(c.text(""), c.english);
  EXPECT_EQ(c.text("ja"), c.english);
}

INSTANTIATE_TEST_SUITE_P(Constants, EachText, ::testing::ValuesIn(AllTexts()),
                         [](const ::testing::TestParamInfo<TextCase>& info) {
                           return std::string(info.param.name);
                         });

// Only qualified keys count: "Close", "Preferences..." and the bare "kFile" in the catalogue are
// never looked up, and only "LocalizedMenu.kEdit" is translated.
TEST_F(LocalizedTexts, KeysAreQualifiedNamesNeverTheEnglishTexts) {
  UseBundle({{"xx", CatalogueBytes({{"Close", "WRONG"},
                                    {"Preferences...", "WRONG"},
                                    {"kFile", "WRONG"},
                                    {"LocalizedMenu.kEdit", "Bearbeiten"}})}});
  EXPECT_EQ(LocalizedMenu::kFileClose("xx"), "Close");
  EXPECT_EQ(Localizable::kPreferences("xx"), "Preferences...");
  EXPECT_EQ(LocalizedMenu::kFile("xx"), "File");
  EXPECT_EQ(LocalizedMenu::kEdit("xx"), "Bearbeiten");
  // A localisation without the code of its language still answers the default "en".
  EXPECT_EQ(LocalizedMenu::kLocal("xx"), "en");
}

TEST_F(LocalizedTexts, TheCurrentLanguageIsTheFirstPreferredOneTheBundleHasAndIsAskedEachTime) {
  // fr and de-CH have no localisation, so ja-JP is the first found; the next list finds en before
  // ja, and fr alone leaves the default.
  desk::SetPreferredLanguages({"fr", "de-CH", "ja-JP", "en"});
  EXPECT_EQ(LocalizedMenu::kEdit(""), "編集");
  desk::SetPreferredLanguages({"en-GB", "ja"});
  EXPECT_EQ(LocalizedMenu::kEdit(""), "Edit");
  desk::SetPreferredLanguages({"fr"});
  EXPECT_EQ(LocalizedMenu::kEdit(""), "Edit");
  // The last change is also reported on the desk's transcript.
  EXPECT_EQ(Desk().Transcript().back(), "desk: preferred languages: fr");
  // A language code given in any of the usual forms finds the Japanese localisation.
  for (const char* code : {"ja", "JA", "ja_JP", "ja-JP", "ja_JP.UTF-8", "ja_JP.eucJP@mod"})
    EXPECT_EQ(LocalizedMenu::kLocal(code), "ja") << code;
  // Codes with path parts, a space, a leading dot or a newline name no localisation.
  for (const char* code : {"../ja", "ja/..", "j a", ".ja", "ja\n"})
    EXPECT_EQ(LocalizedMenu::kLocal(code), "en") << code;
}

TEST_F(LocalizedTexts, CandidatesGoFromTheMostSpecificLocalisationToTheLanguage) {
  using V = std::vector<std::string>;
  // Hyphens become underscores and the last part is dropped each time; in "JA_jp.UTF-8" the
  // encoding suffix goes, the language is lowered and the region keeps its case.
  EXPECT_EQ(framework::LocalizationCandidates("zh-Hant-TW"), (V{"zh_Hant_TW", "zh_Hant", "zh"}));
  EXPECT_EQ(framework::LocalizationCandidates("JA_jp.UTF-8"), (V{"ja_jp", "ja"}));
  EXPECT_EQ(framework::LocalizationCandidates(""), V{});
  EXPECT_EQ(framework::LocalizationCandidates("ja/../x"), V{});
  // A code is at most 64 bytes, suffixes included; a longer one names no localisation.
  EXPECT_EQ(framework::LocalizationCandidates(LongCode(64)).front(), LongCode(64));
  EXPECT_EQ(framework::LocalizationCandidates(LongCode(64)).size(), 33u);
  // "ja_JP.UTF-8@" is 12 bytes, so 52 more make exactly 64 and are accepted with the suffixes
  // stripped; 53 more make 65 and name nothing.
  EXPECT_EQ(framework::LocalizationCandidates("ja_JP.UTF-8@" + std::string(52, 'm')),
            (V{"ja_JP", "ja"}));
  for (const std::string& code :
       {LongCode(65), "ja_JP.UTF-8@" + std::string(53, 'm'), LongCode(120000)})
    EXPECT_EQ(framework::LocalizationCandidates(code), V{}) << code.size();
}

TEST_F(LocalizedTexts, ALaunchWithAnOverLongLanguageCodeUsesTheNextLanguage) {
  // The 120000-byte code is passed over and the launch uses ja, as the Japanese menu item shows.
  desk::SetPreferredLanguages({LongCode(120000), "ja"});
  Launch();
  EXPECT_EQ(framework::FindMenuItem("EditCut")->Text, "カット");
  EXPECT_EQ(LocalizedMenu::kLocal(""), "ja");
}

struct EnvironmentCase {
  const char* name;
  std::map<std::string, std::string> variables;
  std::vector<std::string> languages;
};

void PrintTo(const EnvironmentCase& c, std::ostream* os) {
  *os << c.name;
}

class LanguagesFromEnvironment : public ::testing::TestWithParam<EnvironmentCase> {};

// The lambda given to LanguagesFromEnvironment captures nothing, so it reaches the case's
// variables through this pointer, set before each call.
const std::map<std::string, std::string>* environment = nullptr;

TEST_P(LanguagesFromEnvironment, FollowLanguageThenLcAllLcMessagesLang) {
  environment = &GetParam().variables;
  const auto languages = desk::LanguagesFromEnvironment([](const char* name) -> const char* {
    auto it = environment->find(name);
    // An unset variable reads as null and a variable set to "" as an empty string; the cases use
    // both.
    return it == environment->end() ? nullptr : it->second.c_str();
  });
  EXPECT_EQ(languages, GetParam().languages);
}

// A nonempty LANGUAGE is a colon list whose empty entries are skipped and which outranks LANG;
// otherwise LC_ALL, then LC_MESSAGES, then LANG gives one code, an empty one passed over; C and
// POSIX locales and no variables give "en"; codes over 64 bytes are dropped, one by one in
// LANGUAGE, and the next variable is used.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguagesFromEnvironment,
    ::testing::Values(
        EnvironmentCase{"nothing", {}, {"en"}},
        EnvironmentCase{"languageList",
                        {{"LANGUAGE", "ja:fr::en"}, {"LANG", "de_DE.UTF-8"}},
                        {"ja", "fr", "en"}},
        EnvironmentCase{
            "emptyLanguage", {{"LANGUAGE", ""}, {"LANG", "ja_JP.UTF-8"}}, {"ja_JP.UTF-8"}},
        EnvironmentCase{"lcAllFirst",
                        {{"LC_ALL", "ja_JP.UTF-8"}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "de"}},
                        {"ja_JP.UTF-8"}},
        EnvironmentCase{
            "lcMessages", {{"LC_ALL", ""}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "de"}}, {"fr_FR"}},
        EnvironmentCase{"cLocale", {{"LANG", "C.UTF-8"}}, {"en"}},
        EnvironmentCase{"posix", {{"LC_ALL", "POSIX"}}, {"en"}},
        // Codes over 64 bytes are skipped, and the next one is used.
        EnvironmentCase{"longestCode", {{"LANG", LongCode(64)}}, {LongCode(64)}},
        EnvironmentCase{
            "overLongInLanguage",
            {{"LANGUAGE", LongCode(65) + ":" + LongCode(120000) + ":ja"}, {"LANG", "de"}},
            {"ja"}},
        EnvironmentCase{"onlyOverLongInLanguage",
                        {{"LANGUAGE", LongCode(120000)}, {"LANG", "ja_JP.UTF-8"}},
                        {"ja_JP.UTF-8"}},
        EnvironmentCase{"overLongLcAll",
                        {{"LC_ALL", LongCode(120000)}, {"LANG", "ja_JP.UTF-8"}},
                        {"ja_JP.UTF-8"}},
        EnvironmentCase{"onlyOverLong", {{"LANG", LongCode(65)}}, {"en"}}),
    [](const ::testing::TestParamInfo<EnvironmentCase>& info) { return info.param.name; });

TEST_F(LocalizedTexts, CataloguesInEitherByteOrderAndPluralMessagesAreRead) {
  const auto little = framework::MessageCatalog::Parse(CatalogueBytes({{"a", "x"}}));
  const auto big = framework::MessageCatalog::Parse(CatalogueBytes({{"a", "x"}}, true));
  // Both byte orders parse to the same message, and a missing key answers nullopt.
  ASSERT_TRUE(little && big);
  EXPECT_EQ(little->Find("a"), "x");
  EXPECT_EQ(big->Find("a"), "x");
  EXPECT_EQ(big->Find("b"), std::nullopt);
  // The explicit lengths keep the embedded NULs: the key holds a singular and a plural, the text
  // two forms, and lookup by the singular answers the first form.
  const auto plural = framework::MessageCatalog::Parse(
      CatalogueBytes({{std::string("one\0many", 8), std::string("1\0n", 3)}}));
  ASSERT_TRUE(plural);
  EXPECT_EQ(plural->Find("one"), "1");
}

TEST_F(LocalizedTexts, ADamagedCatalogueGivesTheDefaultsAndNeverACrash) {
  const std::string good =
      CatalogueBytes({{"LocalizedMenu.kEdit", "Bearbeiten"}, {"LocalizedMenu.kFile", "Datei"}});
  // In missingTerminator the last byte, the NUL of the last text, becomes '!', leaving that string
  // unterminated.
  std::vector<std::pair<std::string, std::string>> damaged = {
      {"empty", ""},
      {"notACatalogue", "# a .po file, not compiled\nmsgid \"x\"\nmsgstr \"y\"\n"},
      {"invalidUTF8", CatalogueBytes({{"LocalizedMenu.kEdit", "\xff\xfe"}})},
      {"unknownRevision",
       [&] {
         std::string b = good;
         // Byte 6 is the third byte of the little-endian revision word in bytes 4 to 7, so the
         // word becomes 0x20000, whose upper half reads 2.
         b[6] = 2;  // major revision 2
         return b;
       }()},
      {"offsetPastTheEnd",
       [&] {
         std::string b = good;
         // The key table offset is the word in bytes 12 to 15; its low byte set to 0xf0 makes it
         // 240, while this two-message file is 117 bytes long.
         b[12] = '\xf0';  // the key table lies beyond the file
         return b;
       }()},
      {"missingTerminator", good.substr(0, good.size() - 1) + "!"},
  };
  // Every third length from 0 up to 114, each shorter than the 117-byte file, must be refused.
  for (size_t length = 0; length < good.size(); length += 3)
    damaged.emplace_back("truncated" + std::to_string(length), good.substr(0, length));

  for (const auto& [name, bytes] : damaged) {
    EXPECT_FALSE(framework::MessageCatalog::Parse(bytes)) << name;
    // A new bundle each time, so a read of the previous file cannot answer for this one.
    UseBundle({{"xx", bytes}});
    EXPECT_EQ(LocalizedMenu::kEdit("xx"), "Edit") << name;
  }
  // Random damage anywhere: each result is either a catalogue or none, never a crash.
  std::mt19937 random(20261216);
  for (int round = 0; round < 3000; ++round) {
    std::string bytes = good;
    // One to four bytes per round are overwritten; Parse's answer is not checked, since a change
    // may leave a valid catalogue.
    for (int flips = 1 + round % 4; flips > 0; --flips)
      bytes[random() % bytes.size()] = static_cast<char>(random());
    // Lookups in any catalogue Parse accepts must also run through.
    if (const auto catalog = framework::MessageCatalog::Parse(bytes))
      (void)catalog->Find("LocalizedMenu.kEdit");
  }
  // The same file undamaged is read.
  UseBundle({{"xx", good}});
  EXPECT_EQ(LocalizedMenu::kEdit("xx"), "Bearbeiten");
}

TEST_F(LocalizedTexts, ALocalisationWithoutACatalogueGivesTheDefaults) {
  UseBundle({});
  // An xx.lproj folder with nothing in it: a localisation that exists without a catalogue.
  std::filesystem::create_directories(framework::BundleResourcesFolder() + "/xx.lproj");
  desk::SetPreferredLanguages({"xx", "ja"});
  // xx is the localisation in force, so Japanese is not used.
  EXPECT_EQ(LocalizedMenu::kEdit(""), "Edit");
}

TEST_F(LocalizedTexts, ACatalogueWhoseEntriesClaimMoreThanItHoldsIsDamaged) {
  struct Crafted {
    const char* name;
    uint32_t count, length;
    bool keysToo;
  };
  // 3,000 entries on one 32 KiB string: a 100 KB file that would copy that string 3,000 times.
  for (const Crafted& c : {Crafted{"texts", 3000, 32768, false}, Crafted{"keys", 3000, 32768, true},
                           Crafted{"twoOnAStringOverHalfTheFile", 2, 1000, false}}) {
    // The small case: 28 header bytes, 32 of tables, 23 of keys and 1001 for the string make 1084
    // bytes, while two texts of 1000 bytes claim 2000.
    const std::string bytes = OneStringForAll(c.count, c.length, c.keysToo);
    EXPECT_FALSE(framework::MessageCatalog::Parse(bytes)) << c.name;
    UseBundle({{"ja", bytes}});
    EXPECT_EQ(LocalizedMenu::kEdit("ja"), "Edit") << c.name;
  }
  // Entries that share no string are read, however many there are.
  std::vector<std::pair<std::string, std::string>> many;
  // 3000 distinct 30-byte texts plus the edit entry: the claimed total matches what the file
  // holds, so a large count alone does not make a catalogue damaged.
  for (int i = 0; i < 3000; ++i) many.emplace_back("k" + std::to_string(i), std::string(30, 'x'));
  many.emplace_back("LocalizedMenu.kEdit", "Bearbeiten");
  ASSERT_TRUE(framework::MessageCatalog::Parse(CatalogueBytes(many)));
  // A launch in a language whose catalogue is crafted shows the English defaults.
  UseBundle({{"ja", OneStringForAll(3000, 32768, false)}});
  desk::SetPreferredLanguages({"ja"});
  // The launch reads the crafted ja catalogue and must fall back to the English menu texts.
  Launch();
  EXPECT_EQ(framework::FindMenuItem("EditCut")->Text, "Cut");
  EXPECT_EQ(LocalizedMenu::kEdit(""), "Edit");
}

TEST_F(LocalizedTexts, ACatalogueIsParsedOnceAndAgainWhenItsSizeOrModificationTimeChanges) {
  UseBundle({{"xx", CatalogueBytes({{"LocalizedMenu.kEdit", "Bearbeiten"}})}});
  const std::filesystem::path file =
      framework::BundleResourcesFolder() + "/xx.lproj/Localizable.mo";
  const auto rewrite = [&](const std::string& bytes, std::filesystem::file_time_type modified) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    std::filesystem::last_write_time(file, modified);
  };
  // The count of parses in this process; the three lookups below must parse the file once.
  const size_t before = framework::CatalogueParses();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(LocalizedMenu::kEdit("xx"), "Bearbeiten");
  EXPECT_EQ(framework::CatalogueParses(), before + 1);

  const auto modified = std::filesystem::last_write_time(file);
  // The same size, one nanosecond later.
  rewrite(CatalogueBytes({{"LocalizedMenu.kEdit", "Redigieren"}}),
          modified + std::chrono::nanoseconds(1));
  // "Redigieren" and "Bearbeiten" are both 10 bytes, so only the later time can have caused this
  // read.
  EXPECT_EQ(LocalizedMenu::kEdit("xx"), "Redigieren");
  // Another size, the same time as before.
  rewrite(CatalogueBytes({{"LocalizedMenu.kEdit", "Ändern"}}), modified);
  // "Ändern" is 7 bytes in UTF-8, so the size alone shows the change though the time is the
  // original.
  EXPECT_EQ(LocalizedMenu::kEdit("xx"), "Ändern");
  // A damaged file is parsed once too, and gives the defaults.
  rewrite("damaged", modified);
  EXPECT_EQ(LocalizedMenu::kEdit("xx"), "Edit");
  EXPECT_EQ(LocalizedMenu::kEdit("xx"), "Edit");
  // One parse each for the first file, "Redigieren", "Ändern" and the damaged file makes four; the
  // second damaged lookup uses the result already parsed.
  EXPECT_EQ(framework::CatalogueParses(), before + 4);

  // A new process parses again.
  rewrite(CatalogueBytes({{"LocalizedMenu.kEdit", "Bearbeiten"}}), modified);
  EXPECT_EQ(LocalizedMenu::kEdit("xx"), "Bearbeiten");
  // The count is kept per process and starts again at zero after Launch.
  Launch();
  EXPECT_EQ(framework::CatalogueParses(), 0u);
  EXPECT_EQ(LocalizedMenu::kEdit("xx"), "Bearbeiten");
  EXPECT_EQ(framework::CatalogueParses(), 1u);
}

TEST_F(LocalizedTexts, TheProcessKeepsTheLanguagesItLaunchedWithUntilItsNextLaunch) {
  const auto shown = [&] {
    // Opens the dock menu of this process and runs the desk until idle so the menu is shown;
    // items.at(0) throws if the menu has no item.
    desk::dock().Open(Desk().OwnPid());
    Desk().RunUntilIdle();
    return std::vector<std::string>{desk::dock().Shown()->items.at(0).title,
                                    framework::FindMenuItem("EditCut")->Text,
                                    LocalizedMenu::kLocal("")};
  };
  desk::SetPreferredLanguages({"en"});
  Launch();
  // Changed after the launch, so all three shown texts must stay English until the next launch.
  desk::SetPreferredLanguages({"ja"});
  EXPECT_EQ(shown(), (std::vector<std::string>{"Preferences...", "Cut", "en"}));
  Quit();
  Launch();
  EXPECT_EQ(shown(), (std::vector<std::string>{"環境設定...", "カット", "ja"}));
}

}  // namespace
