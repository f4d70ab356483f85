// The settings store: defaults, loading by format version, coercion of stored values, bad files,
// and writing (always everything, atomically, surviving an unusable folder).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/console/Host.h"
#include "app/console/Scenario.h"
#include "app/startup/StartUp.h"
#include "engine/forPlefs.h"
#include "platform/desk/PlistFiles.h"
#include "platform/framework/Application.h"
#include "tests/unit/support/World.h"

namespace {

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

class SettingsStore : public World {};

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

// Files that cannot be read as a dictionary: the domain is empty, the defaults apply, nothing
// crashes, and quitting replaces the file with a good one.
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
                 "<?xml version=\"1.0\"?><plist version=\"1.0\"><string>x</string></plist>"}),
    [](const ::testing::TestParamInfo<BadBytes>& info) { return info.param.name; });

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

}  // namespace
