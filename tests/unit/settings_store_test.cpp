// The settings store: defaults, loading by format version, coercion of stored values, bad files
// (nested too deep, a folder in the file's place), writing (always everything, atomically,
// surviving an unusable folder), and the console's prefs-file step.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/console/Host.h"
#include "app/console/Scenario.h"
#include "app/startup/StartUp.h"
#include "engine/forPlefs.h"
#include "platform/desk/PlistFiles.h"
#include "platform/desk/desk.h"
#include "platform/framework/Application.h"
#include "platform/layoutapp/LayoutApp.h"
#include "tests/unit/support/CraftedPlists.h"
#include "tests/unit/support/World.h"

namespace {

using namespace testing_support::crafted;
using testing_support::World;

// The fifteen settings as one comparable value.
struct Settings {
  bool textPaste, viewFit, zoom, killHelp, showHide;
  int64_t fkey;
  bool guides, baseline, charCount, docGrid, frameEdges, frameGrids, invisibles, layoutGrids;
  bool oldPaste;
  bool operator==(const Settings&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Settings& s) {
  return os << "{paste " << s.textPaste << " fit " << s.viewFit << " zoom " << s.zoom << " help "
            << s.killHelp << " showhide " << s.showHide << " fkey " << s.fkey << " guides "
            << s.guides << " baseline " << s.baseline << " count " << s.charCount << " docgrid "
            << s.docGrid << " edges " << s.frameEdges << " framegrids " << s.frameGrids
            << " invisibles " << s.invisibles << " layoutgrids " << s.layoutGrids << " oldpaste "
            << s.oldPaste << "}";
}

Settings Current() {
  using namespace forPlefs;
  return {prefsTextPaste,        prefsViewFit,          prefsZoom,
          prefsKillHelpKey,      prefsShowHide,         prefsShowHideFkeyIndex,
          prefsShowGuides,       prefsShowBaselineGrid, prefsShowCharacterCount,
          prefsShowDocumentGrid, prefsShowFrameEdges,   prefsShowFrameGrids,
          prefsShowInvisibles,   prefsShowLayoutGrids,  prefsUseOldPaste};
}

const Settings kDefaults{true,  true,  true, true, true,  12,   true, false,
                         false, false, true, true, false, true, false};
const Settings kAllOffIndex0{false, false, false, false, false, 0,     false, false,
                             false, false, false, false, false, false, false};

// Every key set to the opposite of its default, and a distinctive F-key index.
const std::vector<std::string> kEverythingFlipped = {
    "Mode:TextPaste=false",   "Mode:ViewFit=false",     "Mode:Zoom=false",
    "Mode:KillHelpKey=false", "Mode:Show=false",        "Show:FkeyIndex=3",
    "Show:Guides=false",      "Show:BaselineGrid=true", "Show:CharacterCount=true",
    "Show:DocumentGrid=true", "Show:FrameEdges=false",  "Show:FrameGrids=false",
    "Show:Invisibles=true",   "Show:LayoutGrids=false", "UseOldPaste=true"};
const Settings kFlipped{false, false, false, false, false, 3,     false, true,
                        true,  true,  false, false, true,  false, true};

std::vector<std::string> With(std::vector<std::string> entries, const std::string& extra) {
  entries.push_back(extra);
  return entries;
}

const std::vector<std::string> kAllFifteenKeysVersion2 = {"Mode:KillHelpKey = true",
                                                          "Mode:Show = true",
                                                          "Mode:TextPaste = true",
                                                          "Mode:ViewFit = true",
                                                          "Mode:Zoom = true",
                                                          "Show:BaselineGrid = false",
                                                          "Show:CharacterCount = false",
                                                          "Show:DocumentGrid = false",
                                                          "Show:FkeyIndex = 12",
                                                          "Show:FrameEdges = true",
                                                          "Show:FrameGrids = true",
                                                          "Show:Guides = true",
                                                          "Show:Invisibles = false",
                                                          "Show:LayoutGrids = true",
                                                          "UseOldPaste = false",
                                                          "prefsVer = 2"};

// ---- Crafted property lists ------------------------------------------------------------------

// The domain {prefsVer = 2, deep = object 4} as a binary property list, object 4 and what follows
// it given.
std::string BinaryDomainHolding(const std::vector<std::string>& below) {
  std::vector<std::string> objects = {DictOf({1, 3}, {2, 4}), Ascii("prefsVer"),
                                      std::string("\x10\x02", 2), Ascii("deep")};
  objects.insert(objects.end(), below.begin(), below.end());
  return BinaryPlist(objects);
}

// The domain nested `levels` deep in all, its own dictionary included: arrays in a chain.
std::string NestedBinary(uint32_t levels) {
  std::vector<std::string> chain;
  for (uint32_t i = 4; i < levels + 2; ++i) chain.push_back(ArrayOf({i + 1}));
  chain.push_back(ArrayOf({}));
  return BinaryDomainHolding(chain);
}

// The same in XML, each array opened with `open`; `before` stands before the chain and `inner`
// inside its last array.
std::string NestedXml(size_t levels, const std::string& open = "<array>",
                      const std::string& before = "", const std::string& inner = "") {
  std::string arrays = before;
  for (size_t i = 1; i < levels; ++i) arrays += open;
  arrays += inner;
  for (size_t i = 1; i < levels; ++i) arrays += "</array>";
  return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>prefsVer</key><integer>2"
         "</integer><key>deep</key>" +
         arrays + "</dict></plist>";
}

// A chain of 100 arrays (objects 5 to 104), reached first directly and then again at the end of a
// chain of 40 (objects 105 to 144): 142 levels that way.
std::string SharedChainReachedDeeperBinary() {
  std::vector<std::string> below = {ArrayOf({5, 105})};
  for (uint32_t i = 5; i < 104; ++i) below.push_back(ArrayOf({i + 1}));
  below.push_back(ArrayOf({}));
  for (uint32_t i = 105; i < 144; ++i) below.push_back(ArrayOf({i + 1}));
  below.push_back(ArrayOf({5}));
  return BinaryDomainHolding(below);
}

// Only 64 levels, but each array holds the next one twice: read as a tree, 2^64 arrays.
std::string SharedArraysBinary() {
  std::vector<std::string> chain;
  for (uint32_t i = 4; i < 67; ++i) chain.push_back(ArrayOf({i + 1, i + 1}));
  chain.push_back(ArrayOf({}));
  return BinaryDomainHolding(chain);
}

class SettingsStore : public World {
 protected:
  size_t TranscriptCount(const std::string& line) {
    const auto& log = Desk().Transcript();
    return static_cast<size_t>(std::count(log.begin(), log.end(), line));
  }
};

const char* const kUnreadableLine =
    "defaults: org.vantrel.Vantrel.plist is unreadable; empty domain";

TEST_F(SettingsStore, FirstLaunchAppliesDefaultsAndQuitWritesEveryKeyWithVersion2) {
  Launch();
  EXPECT_EQ(Current(), kDefaults);
  Quit();
  EXPECT_EQ(desk::DescribePlistFile(AppPlistPath()), kAllFifteenKeysVersion2);
}

struct StoredCase {
  const char* name;
  std::vector<std::string> entries;
  bool binary;
  Settings expected;
};

void PrintTo(const StoredCase& c, std::ostream* os) {
  *os << c.name;
}

class StoredDomain : public SettingsStore, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredDomain, LoadsAsTheUserDefaultsServiceAnswers) {
  const StoredCase& c = GetParam();
  desk::WritePlistFile(AppPlistPath(), c.entries, c.binary);
  Launch();
  EXPECT_EQ(Current(), c.expected);
}

Settings FlippedWith(bool oldPaste) {
  Settings s = kFlipped;
  s.oldPaste = oldPaste;
  return s;
}

Settings AllOffWithIndex(int64_t index) {
  Settings s = kAllOffIndex0;
  s.fkey = index;
  return s;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoredDomain,
    ::testing::Values(
        StoredCase{"version2", With(kEverythingFlipped, "prefsVer=2"), false, kFlipped},
        StoredCase{"version2Binary", With(kEverythingFlipped, "prefsVer=2"), true, kFlipped},
        // Version 1 predates the paste-method key: it is not read.
        StoredCase{"version1IgnoresUseOldPaste", With(kEverythingFlipped, "prefsVer=1"), false,
                   FlippedWith(false)},
        StoredCase{"version3ReadsLikeVersion2", With(kEverythingFlipped, "prefsVer=3"), false,
                   kFlipped},
        StoredCase{"version0AppliesDefaults", With(kEverythingFlipped, "prefsVer=0"), false,
                   kDefaults},
        StoredCase{"negativeVersionAppliesDefaults", With(kEverythingFlipped, "prefsVer=-1"), false,
                   kDefaults},
        StoredCase{"missingVersionAppliesDefaults", kEverythingFlipped, false, kDefaults},
        // From version 1 on there is no per-key default: missing keys read false and 0.
        StoredCase{"onlyVersion", {"prefsVer=2"}, false, kAllOffIndex0},
        StoredCase{"missingGuidesIsFalse",
                   {"prefsVer=2", "Show:FkeyIndex=3", "Show:BaselineGrid=true"},
                   false,
                   [] {
                     Settings s = kAllOffIndex0;
                     s.fkey = 3;
                     s.baseline = true;
                     return s;
                   }()},
        StoredCase{
            "indexOutOfRangeKept", {"prefsVer=2", "Show:FkeyIndex=40"}, false, AllOffWithIndex(40)},
        StoredCase{
            "negativeIndexKept", {"prefsVer=2", "Show:FkeyIndex=-1"}, false, AllOffWithIndex(-1)},
        // Values of another type coerce as the service documents it.
        StoredCase{"numericStringsCoerce",
                   {"prefsVer=\"2\"", "Show:FkeyIndex=\" 7\"", "Show:Guides=YES",
                    "Show:FrameEdges=\"true\"", "Show:LayoutGrids=\"0\"", "Mode:Zoom=1"},
                   false,
                   [] {
                     Settings s = kAllOffIndex0;
                     s.fkey = 7;
                     s.guides = true;
                     s.frameEdges = true;
                     s.zoom = true;
                     return s;
                   }()},
        StoredCase{"textVersionIsZero", {"prefsVer=two", "Mode:Zoom=false"}, false, kDefaults}),
    [](const ::testing::TestParamInfo<StoredCase>& info) { return info.param.name; });

TEST_F(SettingsStore, Version1FileIsRewrittenAsVersion2WithEveryKey) {
  desk::WritePlistFile(AppPlistPath(), With(kEverythingFlipped, "prefsVer=1"), false);
  Launch();
  Quit();
  const auto lines = desk::DescribePlistFile(AppPlistPath());
  ASSERT_TRUE(lines);
  EXPECT_EQ(lines->size(), 16u);
  EXPECT_NE(std::find(lines->begin(), lines->end(), "prefsVer = 2"), lines->end());
  EXPECT_NE(std::find(lines->begin(), lines->end(), "UseOldPaste = false"), lines->end());
  EXPECT_NE(std::find(lines->begin(), lines->end(), "Show:FkeyIndex = 3"), lines->end());
}

// Files that cannot be read as a dictionary: the domain is empty, one line says so (an empty file
// is a fresh one and says nothing), the defaults apply, nothing crashes, and quitting promptly
// replaces the file with a good one. Files nested too deep once crashed the launch (100,000
// levels) or the quit (40,000), or made the quit take seconds and write hundreds of megabytes.
struct BadBytes {
  const char* name;
  std::string bytes;
};

void PrintTo(const BadBytes& c, std::ostream* os) {
  *os << c.name;
}

class BadFile : public SettingsStore, public ::testing::WithParamInterface<BadBytes> {};

TEST_P(BadFile, ReadsAsEmptyDomain) {
  WritePreferenceFile(std::filesystem::path(AppPlistPath()).filename(), GetParam().bytes);
  Launch();
  EXPECT_EQ(Current(), kDefaults);
  EXPECT_EQ(TranscriptCount(kUnreadableLine), GetParam().bytes.empty() ? 0u : 1u);
  Quit();
  EXPECT_EQ(desk::DescribePlistFile(AppPlistPath()), kAllFifteenKeysVersion2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadFile,
    ::testing::Values(
        BadBytes{"empty", std::string()},
        BadBytes{"truncatedXml",
                 "<?xml version=\"1.0\"?>\n<plist version=\"1.0\">\n<dict>\n<key>pre"},
        BadBytes{"corrupt", std::string("\x00\x01garbage\xff\xfe", 10)},
        BadBytes{"truncatedBinary", std::string("bplist00\xd1\x01\x02", 11)},
        BadBytes{"rootIsAnArray",
                 "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><integer>2</integer>"
                 "</array></plist>"},
        BadBytes{"rootIsAString",
                 "<?xml version=\"1.0\"?><plist version=\"1.0\"><string>x</string></plist>"},
        BadBytes{"binary100000Deep", NestedBinary(100000)},
        BadBytes{"binary40000Deep", NestedBinary(40000)},
        BadBytes{"xml20000Deep", NestedXml(20000)},
        BadBytes{"binaryOneLevelTooDeep", NestedBinary(129)},
        BadBytes{"xmlOneLevelTooDeep", NestedXml(129)},
        BadBytes{"xmlEmptyArrayOneLevelTooDeep", NestedXml(128, "<array>", "", "<array/>")},
        // Nesting behind markup that ends where libplist ends it: at a '>' outside quotes, at
        // the first "?>" from an instruction's '?' on, and at a document type's "]>".
        BadBytes{"xmlQuotedSlashInEachArray", NestedXml(129, "<array a=\"/>\">")},
        BadBytes{"xmlAfterAnInstructionEndingAtOnce",
                 NestedXml(129, "<array>", "<?>", "<string>?></string>")},
        BadBytes{"xmlAfterAQuotedInstructionEnd",
                 NestedXml(129, "<array>", "<?x a=\"?>\" <!-- ?>", "<string>--></string>")},
        BadBytes{"xmlAfterADocumentTypeSubset",
                 NestedXml(129, "<array>", "<!DOCTYPE x [ > <!-- ]>", "<string>--></string>")},
        BadBytes{"binarySharedArrays", SharedArraysBinary()},
        BadBytes{"binarySharedChainReachedDeeper", SharedChainReachedDeeperBinary()},
        BadBytes{"binaryArrayHoldsItself", BinaryDomainHolding({ArrayOf({4})})},
        // A good domain, padded past the largest file read.
        BadBytes{"largerThan4MiB", NestedXml(2) + std::string(desk::kLargestPlistFile, ' ')}),
    [](const ::testing::TestParamInfo<BadBytes>& info) { return info.param.name; });

// Files crafted against the reader: what libplist asserts against (a NUL in a string or key),
// nesting hidden behind odd element names, shared objects and keys chosen to cost the most.
// Each launches, shows its settings and quits in milliseconds (the bound below leaves room for
// the sanitizer build), prefs-file shows it without aborting, and the next launch reads what was
// written at the quit. Once these aborted, crashed at quit, took minutes, or wrote a file too
// large to read again, so that every setting was lost.
struct CraftedCase {
  const char* name;
  std::string bytes;
  bool readable;  // as the domain {prefsVer = 2, Show:FkeyIndex = 5, ...}
};

void PrintTo(const CraftedCase& c, std::ostream* os) {
  *os << c.name;
}

class CraftedFile : public SettingsStore, public ::testing::WithParamInterface<CraftedCase> {};

TEST_P(CraftedFile, LaunchesAndQuitsPromptlyAndTheNextLaunchReadsWhatWasWritten) {
  const CraftedCase& c = GetParam();
  ASSERT_LE(c.bytes.size(), desk::kLargestPlistFile) << "past the size bound, it tests nothing";
  WritePreferenceFile(std::filesystem::path(AppPlistPath()).filename(), c.bytes);
  const Settings expected = c.readable ? AllOffWithIndex(5) : kDefaults;

  const auto start = std::chrono::steady_clock::now();
  if (!c.readable) {
    EXPECT_EQ(desk::DescribePlistFile(AppPlistPath()), std::vector<std::string>{"(unreadable)"});
  }
  Launch();
  EXPECT_EQ(Current(), expected);
  Quit();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  EXPECT_EQ(TranscriptCount(kUnreadableLine), c.readable ? 0u : 1u);

  Launch();
  EXPECT_EQ(Current(), expected);
  EXPECT_EQ(TranscriptCount(kUnreadableLine), c.readable ? 0u : 1u) << "the written file reads";
  Quit();
}

const std::string kXmlHead = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>";
const std::string kXmlDomain =
    "<key>prefsVer</key><integer>2</integer><key>Show:FkeyIndex</key>"
    "<integer>5</integer>";
const std::string kXmlTail = "</dict></plist>";

// Key `i` of `count`, all of one length and one hash in libplist's dictionaries ("Az" and "BY"
// add the same to it).
std::string CollidingKey(size_t i, size_t count) {
  std::string key;
  for (size_t bit = 1; bit < count; bit <<= 1) key += (i & bit) ? "Az" : "BY";
  return key;
}

// The domain with `count` more keys, each of one hash, in XML or binary.
std::string CollidingKeysXml(size_t count) {
  std::string file = kXmlHead + kXmlDomain;
  for (size_t i = 0; i < count; ++i) file += "<key>" + CollidingKey(i, count) + "</key><true/>";
  return file + kXmlTail;
}
std::string CollidingKeysBinary(size_t count) {
  // Objects: the dictionary, its keys, then true, 2 and 5.
  std::vector<uint32_t> keys, values;
  std::vector<std::string> objects = {"", Ascii("prefsVer"), Ascii("Show:FkeyIndex")};
  for (size_t i = 0; i < count; ++i) objects.push_back(Ascii(CollidingKey(i, count)));
  const auto value = static_cast<uint32_t>(objects.size());
  objects.insert(objects.end(), {"\x09", std::string("\x10\x02", 2), std::string("\x10\x05", 2)});
  for (uint32_t k = 1; k < value; ++k) {
    keys.push_back(k);
    values.push_back(k == 1 ? value + 1 : k == 2 ? value + 2 : value);
  }
  objects[0] = DictOf(keys, values);
  return BinaryPlist(objects);
}

// The domain with `count` more keys, then the last of them `count` times more.
std::string RepeatedLastKeyXml(size_t count) {
  std::string file = kXmlHead + kXmlDomain;
  for (size_t i = 0; i < count; ++i) file += "<key>k" + std::to_string(i) + "</key><true/>";
  for (size_t i = 0; i < count; ++i) file += "<key>k" + std::to_string(count - 1) + "</key><true/>";
  return file + kXmlTail;
}

// The domain (prefsVer a string here) with "deep" = `levels` of arrays whose last holds `refs`
// references to one string of `length` bytes.
std::string SharedStringBinary(uint32_t levels, uint32_t refs, uint32_t length) {
  std::vector<std::string> below;
  for (uint32_t i = 1; i < levels; ++i) below.push_back(ArrayOf({5 + i}));
  const auto text = static_cast<uint32_t>(4 + levels + 1);
  below.push_back(ArrayOf(std::vector<uint32_t>(refs, text)));
  below.push_back(Ascii(std::string(length, 'x')));
  return BinaryDomainHolding(below);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CraftedFile,
    ::testing::Values(
        CraftedCase{
            "xmlStringHoldingANul",
            kXmlHead + std::string("<key>prefsVer</key><string>2\0</string>", 39) + kXmlTail,
            false},
        CraftedCase{
            "binaryUtf16StringHoldingANul",
            BinaryPlist({DictOf({1}, {2}), Ascii("prefsVer"), Utf16(std::u16string(u"2\0", 2))}),
            false},
        CraftedCase{
            "binaryKeyHoldingANul",
            BinaryPlist({DictOf({1}, {2}), Ascii(std::string("prefsVer\0", 9)), Integer(2)}),
            false},
        CraftedCase{"xml40000DeepBehindElementNamesHoldingANul",
                    kXmlHead + kXmlDomain + "<key>deep</key>" +
                        [] {
                          std::string s;
                          for (int i = 0; i < 40000; ++i) s += std::string("<string\0abcd>", 13);
                          for (int i = 0; i < 40000; ++i) s += std::string("</string\0></>>", 14);
                          return s;
                        }() +
                        kXmlTail,
                    false},
        CraftedCase{"binaryOne16KiBStringAt16384References", SharedStringBinary(1, 16384, 16384),
                    false},
        CraftedCase{"binary128LevelsEndingIn30000References", SharedStringBinary(127, 30000, 1),
                    false},
        CraftedCase{"fourMiBOfEmptyElements",
                    [] {
                      std::string s;
                      while (s.size() + 4 <= desk::kLargestPlistFile) s += "<a/>";
                      return s;
                    }(),
                    false},
        CraftedCase{"xml80000KeysOfOneHash", CollidingKeysXml(80000), false},
        CraftedCase{"xml40000KeysThenTheLastRepeated40000Times", RepeatedLastKeyXml(40000), false},
        // Within the bounds, keys of one hash and repeated ones cost milliseconds too.
        CraftedCase{"xml2000KeysOfOneHash", CollidingKeysXml(2000), true},
        CraftedCase{"binary2000KeysOfOneHash", CollidingKeysBinary(2000), true},
        CraftedCase{"xml1000KeysThenTheLastRepeated1000Times", RepeatedLastKeyXml(1000), true}),
    [](const ::testing::TestParamInfo<CraftedCase>& info) { return info.param.name; });

// Values beside the settings that libplist's getters cannot tell apart or hand out: dates of
// years 0001 to 9999 (outside 32-bit seconds they once made the file unreadable, and the quit
// replaced it with the defaults) and integers from 2^63 on (once written back negative). In XML
// and in binary, the file reads, its settings are in force, prefs-file shows the value as the
// file holds it, the quit writes it back as the same text beside the other keys, and the next
// launch reads it the same and writes the same file.
struct EdgeValue {
  const char* name;
  const char* element;  // as XML holds it: <element>text</element>
  const char* text;
  std::string object;  // as a binary file holds it
};

struct EdgeValueCase {
  std::string name;
  std::string element;
  std::string text;
  std::string bytes;  // the domain below, the value under "edge"
};

void PrintTo(const EdgeValueCase& c, std::ostream* os) {
  *os << c.name;
}

std::vector<EdgeValueCase> EdgeValueCases() {
  const EdgeValue values[] = {
      {"DistantPast", "date", "0001-01-01T00:00:00Z", Date(-63113904000)},
      {"Before1932", "date", "1900-01-01T12:30:05Z", Date(-3187250995)},
      {"After2069", "date", "2100-06-01T00:00:00Z", Date(3137184000)},
      {"DistantFuture", "date", "4001-01-01T00:00:00Z", Date(63113904000)},
      {"Minus2To63", "integer", "-9223372036854775808", Integer(uint64_t{1} << 63)},
      {"TwoTo63", "integer", "9223372036854775808", WideInteger(0, uint64_t{1} << 63)},
      {"TwoTo64Minus1", "integer", "18446744073709551615", WideInteger(0, ~uint64_t{0})},
  };
  std::vector<EdgeValueCase> cases;
  for (const EdgeValue& v : values) {
    const std::string element =
        std::string("<") + v.element + ">" + v.text + "</" + v.element + ">";
    cases.push_back({std::string("xml") + v.name, v.element, v.text,
                     kXmlHead + kXmlDomain +
                         "<key>Show:Invisibles</key><true/><key>note</key><string>kept</string>"
                         "<key>edge</key>" +
                         element + kXmlTail});
    cases.push_back(
        {std::string("binary") + v.name, v.element, v.text,
         BinaryPlist({DictOf({1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}), Ascii("prefsVer"),
                      Ascii("Show:FkeyIndex"), Ascii("Show:Invisibles"), Ascii("note"),
                      Ascii("edge"), Integer(2), Integer(5), "\x09", Ascii("kept"), v.object})});
  }
  return cases;
}

class EdgeValueFile : public SettingsStore, public ::testing::WithParamInterface<EdgeValueCase> {};

TEST_P(EdgeValueFile, ReadsAndIsWrittenBackAsTheSameText) {
  const EdgeValueCase& c = GetParam();
  WritePreferenceFile(std::filesystem::path(AppPlistPath()).filename(), c.bytes);
  Settings expected = AllOffWithIndex(5);
  expected.invisibles = true;
  const std::string shown = "edge = " + c.text;
  auto shows = [&](const std::string& line) {
    const auto lines = desk::DescribePlistFile(AppPlistPath());
    return lines && std::find(lines->begin(), lines->end(), line) != lines->end();
  };
  EXPECT_TRUE(shows(shown));

  Launch();
  EXPECT_EQ(Current(), expected);
  EXPECT_EQ(TranscriptCount(kUnreadableLine), 0u);
  Quit();
  const std::string written = desk::ReadPlistFile(AppPlistPath()).bytes;
  EXPECT_NE(
      written.find("<key>edge</key>\n\t<" + c.element + ">" + c.text + "</" + c.element + ">\n"),
      std::string::npos)
      << written;
  EXPECT_NE(written.find("<key>note</key>\n\t<string>kept</string>\n"), std::string::npos);
  EXPECT_TRUE(shows(shown));
  EXPECT_EQ(desk::DescribePlistFile(AppPlistPath())->size(), 18u) << "every key kept";

  Launch();
  EXPECT_EQ(Current(), expected);
  EXPECT_EQ(TranscriptCount(kUnreadableLine), 0u);
  Quit();
  EXPECT_EQ(desk::ReadPlistFile(AppPlistPath()).bytes, written);
}

INSTANTIATE_TEST_SUITE_P(Cases, EdgeValueFile, ::testing::ValuesIn(EdgeValueCases()),
                         [](const ::testing::TestParamInfo<EdgeValueCase>& info) {
                           return info.param.name;
                         });

// As deep as a domain may be: it is read, and written back whole.
TEST_F(SettingsStore, DomainNestedToTheLimitIsReadAndKept) {
  for (const bool binary : {true, false}) {
    SCOPED_TRACE(binary ? "binary" : "XML");
    WritePreferenceFile(std::filesystem::path(AppPlistPath()).filename(),
                        binary ? NestedBinary(128) : NestedXml(128));
    Launch();
    EXPECT_EQ(Current(), kAllOffIndex0);
    EXPECT_EQ(TranscriptCount(kUnreadableLine), 0u);
    Quit();
    const auto lines = desk::DescribePlistFile(AppPlistPath());
    ASSERT_TRUE(lines);
    EXPECT_NE(std::find(lines->begin(), lines->end(), "deep = (other)"), lines->end());
    EXPECT_EQ(lines->size(), 17u);
  }
}

// A folder where the settings file belongs: start-up completes as on a first launch, and the
// domain keeps in memory what it cannot write.
TEST_F(SettingsStore, AFolderInPlaceOfTheFileStartsAsAFirstLaunch) {
  std::filesystem::create_directories(AppPlistPath() + "/inside");
  const int64_t host =
      layoutapp::Launch("/Applications/Adobe InDesign 2024/Adobe InDesign 2024.app");
  Launch();
  EXPECT_EQ(Current(), kDefaults);
  EXPECT_TRUE(Desk().accessibilityPromptShown);
  EXPECT_EQ(TranscriptCount(kUnreadableLine), 1u);
  for (const std::string& line : Desk().Transcript())
    EXPECT_EQ(line.find("unhandled exception"), std::string::npos) << line;
  Desk().Activate(host);
  Desk().RunUntilIdle();
  EXPECT_EQ(Desk().HotKeys().size(), 10u) << "the default settings' ten keys";

  forPlefs::prefsShowHideFkeyIndex = 5;
  forPlefs::UserDefaultsWrite();
  forPlefs::UserDefaultsRead();
  EXPECT_EQ(forPlefs::prefsShowHideFkeyIndex, 5);
  Quit();
  EXPECT_EQ(Desk().OwnPid(), 0);
  EXPECT_EQ(TranscriptCount("defaults: could not write org.vantrel.Vantrel.plist"), 2u);
  EXPECT_TRUE(std::filesystem::is_directory(AppPlistPath() + "/inside"));
}

TEST_F(SettingsStore, WriteLeavesNoTemporaryFileBehind) {
  Launch();
  Quit();
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(PreferencesFolder()))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{std::filesystem::path(AppPlistPath()).filename()});
}

TEST_F(SettingsStore, UnwritableFolderLosesNothingInMemory) {
  // The Preferences folder lies below a plain file, so nothing can be created in it.
  WritePreferenceFile("blocker", "");
  Desk().preferencesFolder = PreferencesFolder() + "/blocker/Preferences";
  Launch();
  forPlefs::prefsShowHideFkeyIndex = 5;
  forPlefs::UserDefaultsWrite();
  EXPECT_EQ(forPlefs::prefsShowHideFkeyIndex, 5);
  EXPECT_EQ(Current().guides, true);
  Quit();  // writes again, fails again, and the application still ends normally
  EXPECT_EQ(Desk().OwnPid(), 0);
  const auto& log = Desk().Transcript();
  EXPECT_NE(
      std::find(log.begin(), log.end(), "defaults: could not write org.vantrel.Vantrel.plist"),
      log.end());
}

TEST_F(SettingsStore, SecondProcessReadsWhatTheFirstWrote) {
  Launch();
  forPlefs::prefsShowHideFkeyIndex = 18;
  forPlefs::prefsUseOldPaste = true;
  Quit();
  Launch();
  EXPECT_EQ(forPlefs::prefsShowHideFkeyIndex, 18);
  EXPECT_TRUE(forPlefs::prefsUseOldPaste);
}

// A process that is killed, not quit, gets no Close event: it writes nothing, anywhere.
TEST_F(SettingsStore, AKilledProcessWritesNothing) {
  Launch();
  forPlefs::prefsShowHideFkeyIndex = 7;
  Desk().Terminate(Desk().OwnPid());
  Desk().RunUntilIdle();
  EXPECT_EQ(framework::CurrentApplication(), nullptr);
  EXPECT_THROW(console::QuitApplication(), console::StepError);
  EXPECT_TRUE(std::filesystem::is_empty(PreferencesFolder()));
  for (const std::string& line : Desk().Transcript()) EXPECT_NE(line.rfind("defaults:", 0), 0u);
  Launch();
  EXPECT_EQ(Current(), kDefaults);
}

// The user-defaults service has no domain for a process without a bundle identifier; it keeps
// the values in memory and never falls back to the global domain.
TEST_F(SettingsStore, WithoutABundleIdentifierNothingIsWritten) {
  desk::Process own;
  own.name = "Vantrel";
  own.executablePath = "/usr/local/bin/vantrel";
  Desk().LaunchOwn(own);
  startup::StartUp();
  EXPECT_EQ(Current(), kDefaults);
  forPlefs::prefsShowHideFkeyIndex = 7;
  forPlefs::UserDefaultsRead();
  EXPECT_EQ(forPlefs::prefsShowHideFkeyIndex, 12) << "nothing stored: the defaults again";
  Quit();
  EXPECT_TRUE(std::filesystem::is_empty(PreferencesFolder()));
  const auto& log = Desk().Transcript();
  EXPECT_NE(std::find(log.begin(), log.end(),
                      "defaults: no application domain without a bundle identifier; nothing "
                      "written"),
            log.end());
}

// The console's prefs-file step fails where it cannot do what it says, and never reaches past the
// Preferences folder.
TEST_F(SettingsStore, PrefsFileStepFailsInsteadOfPretending) {
  const std::string outside = "vantrel-settings-test-outside.plist";
  const std::filesystem::path escaped = std::filesystem::temp_directory_path() / outside;
  std::filesystem::remove(escaped);
  const std::string folder = "prefs-file sub/x.plist raw \"\"\n";  // "sub" is now a folder
  struct Case {
    std::string scenario;
    std::string error;
  };
  const Case cases[] = {
      {folder + "prefs-file sub raw \"x\"\n", "! line 2: could not write sub"},
      {folder + "prefs-file sub write a=1\n", "! line 2: could not write sub"},
      {folder + "prefs-file sub binary a=1\n", "! line 2: could not write sub"},
      {folder + "prefs-file sub show\n", "! line 2: cannot read sub"},
      {"prefs-file ../" + outside + " write a=1\n",
       "! line 1: prefs-file: not a name in the Preferences folder: ../" + outside},
      {"prefs-file sub/../../" + outside + " raw \"x\"\n",
       "! line 1: prefs-file: not a name in the Preferences folder: sub/../../" + outside},
      {"prefs-file " + escaped.string() + " write a=1\n",
       "! line 1: prefs-file: not a name in the Preferences folder: " + escaped.string()},
      // The folder itself is no file in it, and a folder with a file in it is not deleted.
      {"prefs-file . delete\n", "! line 1: prefs-file: not a name in the Preferences folder: ."},
      {"prefs-file sub/. delete\n" + folder,
       "! line 1: prefs-file: not a name in the Preferences folder: sub/."},
      {folder + "prefs-file sub delete\n",
       "! line 2: prefs-file: cannot delete sub: Directory not empty"},
      // An integer no settings file holds, rather than the nearest one.
      {"prefs-file x.plist write a=18446744073709551616\n",
       "! line 1: an integer must be between -9223372036854775808 and 18446744073709551615: "
       "18446744073709551616"},
      {"prefs-file x.plist binary a=-9223372036854775809\n",
       "! line 1: an integer must be between -9223372036854775808 and 18446744073709551615: "
       "-9223372036854775809"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scenario);
    std::istringstream in(c.scenario);
    std::ostringstream out;
    EXPECT_EQ(console::Run(in, out), 1);
    EXPECT_NE(out.str().find(c.error + "\n"), std::string::npos) << out.str();
    EXPECT_FALSE(std::filesystem::exists(escaped));
  }
}

// A full disk shows only when the written bytes are flushed: the write still fails.
TEST(PlistFiles, AWriteToAFullDiskFails) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  EXPECT_THROW(desk::WritePlistFile("/dev/full", {"a=1"}, false), desk::DeskError);
  EXPECT_THROW(desk::WriteFileBytes("/dev/full", "x"), desk::DeskError);
}

}  // namespace
