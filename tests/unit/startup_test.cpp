// Start-up: the sequence before the event loop, the launch reset with Option and Command held,
// and the accessibility request.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/AppSwichedNotification.h"
#include "engine/HotkeyNEW.h"
#include "engine/SetGrids.h"
#include "engine/forPlefs.h"
#include "platform/desk/PlistFiles.h"
#include "tests/unit/support/World.h"

namespace {

using testing_support::World;

class StartUp : public World {
 protected:
  // The stored values differ from the defaults (hot-key index 3 instead of 12, zoom off instead of
  // on), so a test can tell loaded settings from defaults.
  void WriteStoredSettings() {
    desk::WritePlistFile(AppPlistPath(), {"prefsVer=2", "Show:FkeyIndex=3", "Mode:Zoom=false"},
                         false);
  }
  bool StoredSettingsLoaded() const {
    return forPlefs::prefsShowHideFkeyIndex == 3 && !forPlefs::prefsZoom;
  }
  // Guides and old paste are also checked here, so this can pass only if every value listed
  // matches its default.
  bool DefaultsInForce() const {
    return forPlefs::prefsShowHideFkeyIndex == 12 && forPlefs::prefsZoom &&
           forPlefs::prefsShowGuides && !forPlefs::prefsUseOldPaste;
  }
};

TEST_F(StartUp, RunsItsStepsInOrderBeforeTheApplicationOpens) {
  Launch();
  const auto& log = Desk().Transcript();
  // Returns the position of the first matching transcript line, or the transcript's size when the
  // line is absent; the assertion on the prompt below stops the order checks from comparing
  // against that out-of-range value.
  auto at = [&](const std::string& line) {
    return std::find(log.begin(), log.end(), line) - log.begin();
  };
  const auto hiDpi = at("framework: high-resolution support on");
  const auto dark = at("framework: dark-mode support on");
  const auto fileType = at("framework: file type text .txt TEXT ???? imported");
  const auto prompt = at("desk: accessibility prompt shown");
  ASSERT_LT(prompt, static_cast<long>(log.size()));
  EXPECT_LT(hiDpi, dark);
  EXPECT_LT(dark, fileType);
  EXPECT_LT(fileType, prompt);

  // The short version 1.4.0 is expected to split into major 1, minor 4 and bug 0.
  EXPECT_EQ(app().ShortVersion, "1.4.0");
  EXPECT_EQ(app().MajorVersion, 1);
  EXPECT_EQ(app().MinorVersion, 4);
  EXPECT_EQ(app().BugVersion, 0);
  EXPECT_EQ(app().NonReleaseVersion, 75);
  EXPECT_FALSE(app().IsShowViewTextWindow);
  // Exactly one file type is registered, and its creator code is the four question marks.
  ASSERT_EQ(FileTypes1.Types().size(), 1u);
  EXPECT_EQ(FileTypes1.Text.MacCreator, "????");
}

// The Open event loads the settings, builds the show/hide data from them, starts the watcher and
// empties the hot-key list, and only then asks for accessibility trust.
TEST_F(StartUp, OpenPreparesEverythingBeforeAskingForAccessibility) {
  // The file names only some aids, yet the expected line further down has frame grids and frame
  // edges off even though the default line has them on, so aids missing from a stored file do not
  // fall back to the launch defaults.
  desk::WritePlistFile(AppPlistPath(),
                       {"prefsVer=2", "Show:FkeyIndex=3", "Show:LayoutGrids=false",
                        "Show:Guides=false", "Show:BaselineGrid=true"},
                       false);
  // A snapshot taken at the moment the prompt line is logged, so it records the state at the
  // prompt and not after Launch returns.
  struct AtThePrompt {
    bool seen = false;
    bool settingsLoaded = false;
    std::string showHideData;
    bool watching = false;
    bool noHotKeys = false;
  } atPrompt;
  // The sink is called for each transcript line and ignores every line except the prompt.
  Desk().SetLogSink([&](const std::string& line) {
    if (line != "desk: accessibility prompt shown") return;
    atPrompt.seen = true;
    atPrompt.settingsLoaded = forPlefs::prefsShowHideFkeyIndex == 3;
    atPrompt.showHideData = SetGrids::ShowHideSetting;
    atPrompt.watching = AppSwichedNotification::n != nullptr && AppSwichedNotification::c;
    // Both the engine's list and the hot keys registered with the desktop must be empty.
    atPrompt.noHotKeys = HotkeyNEW::items.empty() && Desk().HotKeys().empty();
  });
  Launch();
  // Cleared before atPrompt goes out of scope, because the sink captures it by reference.
  Desk().SetLogSink(nullptr);
  ASSERT_TRUE(atPrompt.seen);
  EXPECT_TRUE(atPrompt.settingsLoaded);
  // Built from the stored aids, so after they were loaded.
  EXPECT_EQ(atPrompt.showHideData,
            "arr = new Array(false,false,false,false,false,false,true,false);");
  EXPECT_TRUE(atPrompt.watching);
  EXPECT_TRUE(atPrompt.noHotKeys);
}

// held is a bit mask of desk modifier flags, and resets is whether that mask must trigger the
// reset.
struct HeldCase {
  const char* name;
  unsigned held;
  bool resets;
};

// Makes gtest print the case's name instead of the raw bytes of the struct.
void PrintTo(const HeldCase& c, std::ostream* os) {
  *os << c.name;
}

class KeysHeldAtLaunch : public StartUp, public ::testing::WithParamInterface<HeldCase> {};

// The reset happens only when both Option and Command are held; an extra Shift or Control does not
// stop it, and either key alone does not start it.
TEST_P(KeysHeldAtLaunch, ResetOnlyWithOptionAndCommand) {
  const HeldCase& c = GetParam();
  WriteStoredSettings();
  Desk().SetHeldModifiers(c.held);
  Launch();
  if (c.resets) {
    EXPECT_FALSE(std::filesystem::exists(AppPlistPath()));
    EXPECT_TRUE(DefaultsInForce());
    // The file is gone after the reset, so only quitting writes it again, and then it holds the
    // defaults and the version.
    Quit();  // the defaults are what gets stored
    const auto lines = desk::DescribePlistFile(AppPlistPath());
    ASSERT_TRUE(lines);
    EXPECT_NE(std::find(lines->begin(), lines->end(), "Show:FkeyIndex = 12"), lines->end());
    EXPECT_NE(std::find(lines->begin(), lines->end(), "prefsVer = 2"), lines->end());
  } else {
    EXPECT_TRUE(std::filesystem::exists(AppPlistPath()));
    EXPECT_TRUE(StoredSettingsLoaded());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeysHeldAtLaunch,
    ::testing::Values(
        HeldCase{"nothing", desk::kNoModifier, false}, HeldCase{"optionOnly", desk::kOption, false},
        HeldCase{"commandOnly", desk::kCommand, false},
        HeldCase{"optionCommand", desk::kOption | desk::kCommand, true},
        HeldCase{"optionCommandShift", desk::kOption | desk::kCommand | desk::kShift, true},
        HeldCase{"optionCommandControl", desk::kOption | desk::kCommand | desk::kControl, true}),
    [](const ::testing::TestParamInfo<HeldCase>& info) { return info.param.name; });

TEST_F(StartUp, ResetWithoutAFileDeletesNothingAndStoresDefaultsWithVersion2) {
  // An unrelated file in the same folder must survive the reset, so the reset removes only the
  // application's own file.
  WritePreferenceFile("other.plist", "keep me");
  Desk().SetHeldModifiers(desk::kOption | desk::kCommand);
  Launch();
  EXPECT_TRUE(DefaultsInForce());
  EXPECT_TRUE(std::filesystem::exists(PreferencesFolder() + "/other.plist"));
  Quit();
  const auto lines = desk::DescribePlistFile(AppPlistPath());
  ASSERT_TRUE(lines);
  // After quitting, the file holds exactly 16 described lines, one of them the version 2 entry.
  EXPECT_EQ(lines->size(), 16u);
  EXPECT_NE(std::find(lines->begin(), lines->end(), "prefsVer = 2"), lines->end());
}

TEST_F(StartUp, AccessibilityIsAskedForWithPromptOnlyWhenMissing) {
  Desk().accessibilityTrusted = true;
  Launch();
  EXPECT_FALSE(Desk().accessibilityPromptShown);
  Quit();

  // An untrusted process gets the prompt, and Launch still returns without any reply from the
  // user.
  Desk().accessibilityTrusted = false;
  Launch();
  EXPECT_TRUE(Desk().accessibilityPromptShown);
  // The application runs on without waiting for the user.
  EXPECT_NE(Desk().OwnPid(), 0);
}

}  // namespace

// A process may end while the application still runs (the console's or a benchmark's exit):
// what the application holds is destroyed after the desktop's own objects and must still find
// them.
TEST_F(StartUp, TheProcessExitsCleanlyWhileTheApplicationRuns) {
  // EXPECT_EXIT runs the block in a child process; std::exit runs the static destructors while the
  // application is still open, and the empty pattern accepts any error output as long as the exit
  // code is 0.
  EXPECT_EXIT(
      {
        Launch();
        desk::desk().RunUntilIdle();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}
