// The preferences window (its record, controls, Open, the handlers, Save and Cancel), the dock
// menu, and the application's About and Preferences handlers, played on the simulated desktop
// with the layout application in front.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/SetGrids.h"
#include "engine/forPlefs.h"
#include "menus/Localizable.h"
#include "menus/MyApplicationDelegate.h"
#include "menus/PrefsWindow.h"
#include "platform/appkit/NSControl.h"
#include "platform/desk/Dock.h"
#include "platform/desk/Languages.h"
#include "platform/desk/WindowPicture.h"
#include "platform/desk/Windows.h"
#include "platform/framework/Application.h"
#include "platform/framework/Menu.h"
#include "platform/layoutapp/LayoutApp.h"
#include "tests/unit/support/World.h"

namespace {

using testing_support::World;
using Action = std::function<void(PrefsWindow&)>;

// Fixture for the preferences tests: each test starts with the application under test and the
// layout application already running on the simulated desktop. OpenPreferences plays scripted
// actions inside the window's modal session. abandoned_ records whether that session was abandoned
// because the actions ran out before Save or Cancel closed the window.
class Prefs : public World {
 protected:
  // World::SetUp must run before either Launch, since both act on the desktop it prepares.
  // RunUntilIdle lets the launch events settle, so each test starts from a quiet desktop.
  void SetUp() override {
    World::SetUp();
    Launch();
    // Holds the process id that layoutapp::Launch returns; the close tests compare it with
    // Desk().Front()->pid to check that this application is back in front.
    layoutApp_ = layoutapp::Launch("/Applications/Adobe InDesign 2024/Adobe InDesign 2024.app",
                                   "Adobe InDesign", true);
    Desk().RunUntilIdle();
  }

  // The user comes to the application and chooses File > Preferences..., then acts in the
  // window while its modal session runs, one
  // action each time the session waits for the user. Returns when the window has closed, or when
  // the actions are used up with the window still open (the session is then abandoned).
  void OpenPreferences(std::vector<Action> actions) {
    // Counts the actions played so far. The callback below captures it and the actions by
    // reference, so the callback must be removed before this function returns.
    size_t next = 0;
    // The desktop calls this each time the modal session waits for the user. Returning true means
    // one action was played. Returning false, once every action is used, makes the session end
    // with ModalSessionAbandoned, which is caught below.
    desk::windows().SetModalUser([&] {
      if (next == actions.size()) return false;
      // The window is looked up again at each wait rather than kept, and a missing window is
      // reported as a desk error instead of being dereferenced.
      PrefsWindow* w = framework::FindWindowOf<PrefsWindow>();
      if (!w) throw desk::DeskError("no preferences window");
      actions[next++](*w);
      return true;
    });
    try {
      // The application must be active for the menu bar to be its own; the modal session then runs
      // inside ChooseMenuPath and only returns once the window closes or the session is abandoned.
      Desk().Activate(Desk().OwnPid());
      Desk().RunUntilIdle();
      EXPECT_TRUE(framework::ChooseMenuPath({"Vantrel", "Preferences..."}));
      Desk().RunUntilIdle();
    } catch (const desk::ModalSessionAbandoned&) {
      abandoned_ = true;
    }
    // If Save or Cancel closes the window before the list is done, the session stops asking and
    // next stays below actions.size().
    EXPECT_EQ(next, actions.size()) << "the window closed before every action was done";
    // The installed callback refers to this call's locals, so it is cleared before they go out of
    // scope.
    desk::windows().SetModalUser(nullptr);
  }

  // An index below zero (the default, -1) looks the control up by name alone. Otherwise the index
  // picks one member of a control set, as in Click("ShowHide", 2) for the third layout-aid box.
  static Action Click(const std::string& name, int64_t index = -1) {
    return [name, index](PrefsWindow& w) {
      (index < 0 ? w.FindControl(name) : w.FindControl(name, index))->Click();
    };
  }
  // PushButton1 carries the caption Save and PushButton2 carries Cancel, as the control records
  // below show.
  static Action Save() { return Click("PushButton1"); }
  static Action Cancel() { return Click("PushButton2"); }

  // Reads the settings file as raw bytes so that two readings can be compared exactly. A missing
  // file gives an empty string.
  std::string PlistBytes() const {
    std::ifstream in(AppPlistPath(), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  // Process id of the layout application, filled in by SetUp.
  int64_t layoutApp_ = 0;
  // Set when the modal session was abandoned rather than closed by a button.
  bool abandoned_ = false;
};

// ---- The window as it opens
// ----------------------------------------------------------------------

TEST_F(Prefs, WindowRecordIsAppliedAndTheWindowIsCentredOnTheMainScreen) {
  OpenPreferences({[](PrefsWindow& w) {
    EXPECT_EQ(w.Title, "Vantrel Preferences");
    EXPECT_EQ(w.Width, 300);
    EXPECT_EQ(w.Height, 406);
    EXPECT_EQ(w.Type, 1);
    EXPECT_FALSE(w.HasCloseButton || w.HasMaximizeButton || w.HasMinimizeButton ||
                 w.HasFullScreenButton || w.Resizeable);
    EXPECT_EQ(w.DefaultLocation, 2);
    // Centring with integer division: (1440 - 300) / 2 = 570.
    EXPECT_EQ(w.Left, (1440 - 300) / 2);
    // Here the half is dropped: 25 + (900 - 25 - 406) / 2 = 25 + 234 = 259.
    EXPECT_EQ(w.Top, 25 + (900 - 25 - 406) / 2);
    EXPECT_TRUE(w.IsModal());
    EXPECT_EQ(framework::KeyWindow(), &w);
  }});
  EXPECT_TRUE(abandoned_);
}

// Every control's record as the window shows it after Open with the default settings.
TEST_F(Prefs, ControlsAreCreatedInOrderWithTheirRecords) {
  // One control's expected record. locks spells the LockLeft, LockTop, LockRight and LockBottom
  // flags, with a dash for each flag that is off. depth is 1 exactly for the controls whose frames
  // lie inside GroupBox1's frame.
  struct Expected {
    std::string name, kind, caption;
    desk::Rect frame;
    std::string font;
    double size;
    int64_t tab;
    std::string locks;  // l t r b
    int depth;
  };
  // The entries are listed in creation order, not tab order; CheckBox4 comes first although its
  // TabIndex is 13. A TextSize of 0 is expected everywhere except on GroupBox1, which expects 11.
  const std::vector<Expected> expected = {
      {"CheckBox4", "CheckBox", "表示／非表示", {32, 224, 100, 20}, "System", 0, 13, "---b", 0},
      {"PushButton1", "PushButton", "Save", {200, 366, 80, 20}, "System", 0, 0, "-tr-", 0},
      {"PushButton2", "PushButton", "Cancel", {103, 366, 86, 20}, "System", 0, 1, "-tr-", 0},
      {"CheckBox1",
       "CheckBox",
       "完全フォーマットなしでペースト\r＋トリムしてペースト",
       {20, 18, 220, 40},
       "System",
       0,
       6,
       "----",
       0},
      {"CheckBox2",
       "CheckBox",
       "ページ全体表示\rスプレッド全体表示",
       {20, 85, 156, 40},
       "System",
       0,
       7,
       "----",
       0},
      {"CheckBox3",
       "CheckBox",
       "ズームイン\rズームアウト",
       {20, 129, 156, 40},
       "System",
       0,
       8,
       "----",
       0},
      {"CheckBox5", "CheckBox", "help キー無効", {20, 173, 156, 20}, "System", 0, 9, "----", 0},
      {"StaticText2",
       "Label",
       "\xE2\x8C\xA5V\r\xE2\x87\xA7\xE2\x8C\xA5V",
       {230, 21, 50, 40},
       "System",
       0,
       10,
       "--r-",
       0},
      {"StaticText3",
       "Label",
       "\xE2\x8C\x98"
       "0\r\xE2\x8C\xA5\xE2\x8C\x98"
       "0",
       {230, 88, 50, 40},
       "System",
       0,
       11,
       "--r-",
       0},
      // U+2212 MINUS SIGN, not a hyphen-minus.
      {"StaticText4",
       "Label",
       "\xE2\x8C\x98+ / \xE2\x87\xA7\xE2\x8C\x98+\r\xE2\x8C\x98\xE2\x88\x92 / "
       "\xE2\x87\xA7\xE2\x8C\x98\xE2\x88\x92",
       {200, 132, 80, 40},
       "System",
       0,
       12,
       "--r-",
       0},
      {"GroupBox1", "GroupBox", "", {20, 207, 260, 139}, "System", 11, 5, "ltr-", 0},
      {"ShowHide(1)", "CheckBox", "フレーム枠", {41, 272, 82, 20}, "SmallSystem", 0, 0, "l--b", 1},
      {"ShowHide(4)",
       "CheckBox",
       "フレームグリッド",
       {132, 252, 130, 20},
       "SmallSystem",
       0,
       1,
       "l--b",
       1},
      {"ShowHide(5)",
       "CheckBox",
       "レイアウトグリッド",
       {132, 273, 130, 20},
       "SmallSystem",
       0,
       2,
       "l--b",
       1},
      {"ShowHide(6)",
       "CheckBox",
       "ベースライングリッド",
       {132, 293, 130, 20},
       "SmallSystem",
       0,
       3,
       "l--b",
       1},
      {"ShowHide(7)",
       "CheckBox",
       "ドキュメントグリッド",
       {132, 313, 130, 20},
       "SmallSystem",
       0,
       4,
       "l--b",
       1},
      {"ShowHide(0)", "CheckBox", "ガイド", {41, 252, 82, 20}, "SmallSystem", 0, 5, "l--b", 1},
      {"ShowHide(2)", "CheckBox", "文字数", {41, 292, 82, 20}, "SmallSystem", 0, 6, "l--b", 1},
      {"ShowHide(3)", "CheckBox", "制御文字", {41, 312, 82, 20}, "SmallSystem", 0, 7, "l--b", 1},
      {"PopupMenu1", "PopupMenu", "F13", {209, 224, 60, 20}, "System", 0, 8, "--rb", 1},
      {"CheckBoxUseOlePaste",
       "CheckBox",
       "旧バージョンのペースト方法を使う",
       {38, 58, 202, 20},
       "SmallSystem",
       0,
       14,
       "lt--",
       0},
  };
  // An ASSERT failure inside the action returns from the lambda only, so the session still goes on
  // to its abandonment.
  OpenPreferences({[&](PrefsWindow& w) {
    const std::vector<framework::Control*> controls = w.Controls();
    // Checking the count first keeps the indexed loop from reading past the end of controls.
    ASSERT_EQ(controls.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      const Expected& e = expected[i];
      const framework::Control& c = *controls[i];
      const desk::ControlLook look = c.Look();
      // Labels every failure in this pass with the control's name.
      SCOPED_TRACE(e.name);
      EXPECT_EQ(look.name, e.name);
      EXPECT_EQ(look.kind, e.kind);
      EXPECT_EQ(look.caption, e.caption);
      EXPECT_EQ(look.frame.left, e.frame.left);
      EXPECT_EQ(look.frame.top, e.frame.top);
      EXPECT_EQ(look.frame.width, e.frame.width);
      EXPECT_EQ(look.frame.height, e.frame.height);
      EXPECT_EQ(c.TextFont, e.font);
      EXPECT_EQ(c.TextSize, e.size);
      EXPECT_EQ(c.TabIndex, e.tab);
      // Builds the same four-letter form as Expected::locks, so one comparison covers all four
      // lock flags.
      const std::string locks = std::string(c.LockLeft ? "l" : "-") + (c.LockTop ? "t" : "-") +
                                (c.LockRight ? "r" : "-") + (c.LockBottom ? "b" : "-");
      EXPECT_EQ(locks, e.locks);
      EXPECT_EQ(look.depth, e.depth);
      // With the default settings every control is expected enabled and visible, the group box's
      // contents included.
      EXPECT_TRUE(look.enabled && look.visible && c.TabStop && c.AllowAutoDeactivate);
      EXPECT_FALSE(c.Bold || c.Italic || c.Underline || c.Transparent);
    }
    // Only Save is the default button. Cancel is not the cancel button, which is why Escape does
    // nothing in the Return/Escape test.
    EXPECT_TRUE(w.PushButton1().Default);
    EXPECT_FALSE(w.PushButton2().Default || w.PushButton2().Cancel);
    EXPECT_EQ(w.StaticText4().TextAlign, 3);
    EXPECT_TRUE(w.StaticText4().Multiline);
    EXPECT_FALSE(w.StaticText4().Selectable);
    // Nineteen rows, F1 to F19, so a row's index is its key number minus one: F19 is row 18.
    EXPECT_EQ(w.PopupMenu1().ListCount(), 19);
    EXPECT_EQ(w.PopupMenu1().List(18), "F19");
  }});
}

// The size is read from the native control behind each handle, across all eight ShowHide boxes (0
// to 7).
TEST_F(Prefs, LayoutAidBoxesTakeTheSmallControlSizeThroughTheirCellsAndTheOldPasteBoxDoesNot) {
  OpenPreferences({[](PrefsWindow& w) {
    for (int64_t i = 0; i <= 7; ++i)
      EXPECT_EQ(appkit::ControlSizeOf(w.ShowHide(i).Handle()), appkit::NSControlSizeSmall) << i;
    EXPECT_EQ(appkit::ControlSizeOf(w.CheckBoxUseOlePaste().Handle()),
              appkit::NSControlSizeRegular);
  }});
}

// The expected list sorts the top-level controls by TabIndex: buttons 0 and 1, then GroupBox1 (5)
// replaced in place by its children in their own TabIndex order 0 to 8, then CheckBox1 to
// CheckBox5 (6 to 9), CheckBox4 (13) and CheckBoxUseOlePaste (14). The labels and the group box
// itself are left out.
TEST_F(Prefs, TabGoesThroughTheButtonsTheGroupsBoxesAndThenTheWindowsBoxes) {
  OpenPreferences({[](PrefsWindow& w) {
    std::vector<std::string> names;
    for (framework::Control* c : w.TabOrder()) names.push_back(c->DisplayName());
    EXPECT_EQ(names, (std::vector<std::string>{
                         "PushButton1", "PushButton2", "ShowHide(1)", "ShowHide(4)", "ShowHide(5)",
                         "ShowHide(6)", "ShowHide(7)", "ShowHide(0)", "ShowHide(2)", "ShowHide(3)",
                         "PopupMenu1", "CheckBox1", "CheckBox2", "CheckBox3", "CheckBox5",
                         "CheckBox4", "CheckBoxUseOlePaste"}));
  }});
}

// The settings are set before the window opens, so the values the window shows come from Open.
TEST_F(Prefs, OpensWithTheSettingsAsTheyAreNow) {
  forPlefs::prefsViewFit = false;
  // Index 4 is expected to show as "F5", since rows count from zero.
  forPlefs::prefsShowHideFkeyIndex = 4;
  forPlefs::prefsShowInvisibles = true;
  forPlefs::prefsUseOldPaste = true;
  OpenPreferences({[](PrefsWindow& w) {
    EXPECT_FALSE(w.CheckBox2().Value());
    EXPECT_TRUE(w.CheckBox1().Value());
    EXPECT_EQ(w.PopupMenu1().Text(), "F5");
    // ShowHide(3) is the box for prefsShowInvisibles, as the AidCase table pairs them.
    EXPECT_TRUE(w.ShowHide(3).Value());
    EXPECT_TRUE(w.CheckBoxUseOlePaste().Value());
  }});
}

// With show/hide off, only the group and its contents are disabled; CheckBox4 stays clickable so
// the user can turn it back on.
TEST_F(Prefs, WithShowHideOffTheGroupOpensDisabledAndTheShowHideBoxStaysUsable) {
  forPlefs::prefsShowHide = false;
  OpenPreferences({[](PrefsWindow& w) {
    EXPECT_FALSE(w.CheckBox4().Value());
    EXPECT_TRUE(w.CheckBox4().EffectivelyEnabled());
    EXPECT_FALSE(w.GroupBox1().Enabled());
    EXPECT_FALSE(w.PopupMenu1().EffectivelyEnabled());
    for (int64_t i = 0; i <= 7; ++i) EXPECT_FALSE(w.ShowHide(i).EffectivelyEnabled()) << i;
    // A click on a disabled box does nothing.
    w.ShowHide(2).Click();
    // The box stays unticked because the click on the disabled box was ignored.
    EXPECT_FALSE(w.ShowHide(2).Value());
  }});
}

TEST_F(Prefs, TickingShowHideAgainEnablesTheGroupWithTheValuesItHeld) {
  // Two clicks untick and retick CheckBox4. The check is that the group comes back with the values
  // it held before, not with cleared ones.
  OpenPreferences({Click("CheckBox4"), Click("CheckBox4"), [](PrefsWindow& w) {
                     EXPECT_TRUE(w.GroupBox1().Enabled());
                     EXPECT_TRUE(w.PopupMenu1().EffectivelyEnabled());
                     EXPECT_EQ(w.PopupMenu1().Text(), "F13");
                     EXPECT_TRUE(w.ShowHide(0).Value());
                     EXPECT_FALSE(w.ShowHide(6).Value());
                   }});
}

// ---- Save and Cancel
// -----------------------------------------------------------------------------

TEST_F(Prefs, UntickingShowHideAndSavingKeepsTheFkeyAndTheLayoutAids) {
  // Starts from non-default values so the test can tell that keeping them is not just a return to
  // defaults.
  forPlefs::prefsShowHideFkeyIndex = 7;
  forPlefs::prefsShowCharacterCount = true;
  OpenPreferences({Click("CheckBox4"), Save()});
  // Only the show/hide switch changes; the key index and the layout aids held by the disabled
  // group are still written unchanged.
  EXPECT_FALSE(forPlefs::prefsShowHide);
  EXPECT_EQ(forPlefs::prefsShowHideFkeyIndex, 7);
  EXPECT_TRUE(forPlefs::prefsShowCharacterCount);
  EXPECT_TRUE(forPlefs::prefsShowGuides);
}

TEST_F(Prefs, SaveWithoutChangesWritesAllSettingsRebuildsTheDataAndPersists) {
  // The file is removed first, so every key found afterwards was written by this Save.
  std::filesystem::remove(AppPlistPath());
  // A sentinel value: it only changes if Save rebuilds the SetGrids data even when nothing in the
  // window changed.
  SetGrids::ShowHideSetting = "stale";
  OpenPreferences({Save()});
  EXPECT_NE(SetGrids::ShowHideSetting, "stale");
  const std::string file = PlistBytes();
  // Each key name is matched as a substring of the raw file bytes, which is enough to show that it
  // was written.
  for (const char* key :
       {"prefsVer", "Mode:TextPaste", "Mode:ViewFit", "Mode:Zoom", "Mode:KillHelpKey", "Mode:Show",
        "Show:FkeyIndex", "Show:Guides", "Show:BaselineGrid", "Show:CharacterCount",
        "Show:DocumentGrid", "Show:FrameEdges", "Show:FrameGrids", "Show:Invisibles",
        "Show:LayoutGrids", "UseOldPaste"})
    EXPECT_NE(file.find(key), std::string::npos) << key;
}

TEST_F(Prefs, CancelLeavesTheSettingsAndTheFileAsTheyWereAndTheNextShowingShowsTheSettings) {
  // The first Save gives a file whose bytes the cancelled session must leave exactly as they are.
  OpenPreferences({Save()});  // a file to compare with
  const std::string before = PlistBytes();
  ASSERT_FALSE(before.empty());
  SetGrids::ShowHideSetting = "untouched";
  // Three changes (the paste box, the character-count box and the key row F1) are made and then
  // discarded by Cancel.
  OpenPreferences({Click("CheckBox1"), Click("ShowHide", 2),
                   [](PrefsWindow& w) { w.PopupMenu1().Pick(0); }, Cancel()});
  EXPECT_TRUE(forPlefs::prefsTextPaste);
  EXPECT_FALSE(forPlefs::prefsShowCharacterCount);
  // The key index stays 12 (F13), not the 0 that was picked before Cancel.
  EXPECT_EQ(forPlefs::prefsShowHideFkeyIndex, 12);
  EXPECT_EQ(SetGrids::ShowHideSetting, "untouched");
  EXPECT_EQ(PlistBytes(), before);
  // The window reopens from the settings, not from the values the cancelled window last held.
  OpenPreferences({[](PrefsWindow& w) {
    EXPECT_TRUE(w.CheckBox1().Value());
    EXPECT_FALSE(w.ShowHide(2).Value());
    EXPECT_EQ(w.PopupMenu1().ListIndex(), 12);
  }});
}

// One popup case: the row's text and the index Save must store for it.
struct FkeyCase {
  std::string row;
  int64_t stored;
};

class PrefsFkey : public Prefs, public ::testing::WithParamInterface<FkeyCase> {};

TEST_P(PrefsFkey, ChosenRowIsStoredAsItsIndex) {
  const FkeyCase& c = GetParam();
  OpenPreferences({[&](PrefsWindow& w) {
                     // Finds the row by its text rather than by a fixed index, then picks it.
                     for (int64_t row = 0; row < w.PopupMenu1().ListCount(); ++row)
                       if (w.PopupMenu1().List(row) == c.row) w.PopupMenu1().Pick(row);
                   },
                   Save()});
  EXPECT_EQ(forPlefs::prefsShowHideFkeyIndex, c.stored);
}

// Each case is named after its row, so a failure reads as, for example,
// Rows/PrefsFkey.ChosenRowIsStoredAsItsIndex/F19.
INSTANTIATE_TEST_SUITE_P(Rows, PrefsFkey,
                         ::testing::Values(FkeyCase{"F19", 18}, FkeyCase{"F1", 0},
                                           FkeyCase{"F13", 12}),
                         [](const auto& info) { return info.param.row; });

// Each layout-aid box changes exactly the setting of its index.
struct AidCase {
  // Index of the box within the ShowHide control set.
  int64_t index;
  // Key of the box's setting in the AllAids map.
  std::string name;
};

// Snapshot of all eight layout-aid settings by name, so one map comparison also catches a change
// to any setting other than the expected one.
std::map<std::string, bool> AllAids() {
  using namespace forPlefs;
  return {{"Guides", prefsShowGuides},
          {"FrameEdges", prefsShowFrameEdges},
          {"CharacterCount", prefsShowCharacterCount},
          {"Invisibles", prefsShowInvisibles},
          {"FrameGrids", prefsShowFrameGrids},
          {"LayoutGrids", prefsShowLayoutGrids},
          {"BaselineGrid", prefsShowBaselineGrid},
          {"DocumentGrid", prefsShowDocumentGrid}};
}

class PrefsAid : public Prefs, public ::testing::WithParamInterface<AidCase> {};

// The expected map is the current snapshot with only the clicked box's setting flipped; every
// other entry must come through Save unchanged.
TEST_P(PrefsAid, EachBoxChangesOnlyItsOwnSetting) {
  const AidCase& c = GetParam();
  std::map<std::string, bool> expected = AllAids();
  expected[c.name] = !expected[c.name];
  OpenPreferences({Click("ShowHide", c.index), Save()});
  EXPECT_EQ(AllAids(), expected);
}

// Fixes the pairing of ShowHide indices with settings, from 0 for Guides to 7 for DocumentGrid.
INSTANTIATE_TEST_SUITE_P(Boxes, PrefsAid,
                         ::testing::Values(AidCase{0, "Guides"}, AidCase{1, "FrameEdges"},
                                           AidCase{2, "CharacterCount"}, AidCase{3, "Invisibles"},
                                           AidCase{4, "FrameGrids"}, AidCase{5, "LayoutGrids"},
                                           AidCase{6, "BaselineGrid"}, AidCase{7, "DocumentGrid"}),
                         [](const auto& info) { return info.param.name; });

// After Save or Cancel the application is hidden, the layout application is in front, and its
// hot keys follow the settings as they now are.
class PrefsClose : public Prefs, public ::testing::WithParamInterface<bool> {};

// The parameter chooses how the window closes. In both cases CheckBox1 is clicked first; that
// untick only takes effect when the window is saved.
TEST_P(PrefsClose, LayoutApplicationComesBackWithHotKeysFromTheSavedSettings) {
  const bool save = GetParam();
  OpenPreferences({Click("CheckBox1"), save ? Save() : Cancel()});
  EXPECT_EQ(framework::FindWindowOf<PrefsWindow>(), nullptr);
  // This application is hidden after either button, and the layout application must be the front
  // process.
  EXPECT_TRUE(Desk().Find(Desk().OwnPid())->hidden);
  ASSERT_NE(Desk().Front(), nullptr);
  EXPECT_EQ(Desk().Front()->pid, layoutApp_);
  bool pasteKey = false;
  // Scans every registered hot key; a match needs both fields.
  for (const auto& h : Desk().HotKeys()) pasteKey |= h.keyCode == 9 && h.modifierMask == 2048;
  EXPECT_EQ(pasteKey, !save);  // Option+V only while the paste box stays ticked
}

INSTANTIATE_TEST_SUITE_P(SaveOrCancel, PrefsClose, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Save" : "Cancel"; });

TEST_F(Prefs, ReturnSavesAndEscapeDoesNothingForThereIsNoCancelButton) {
  OpenPreferences({[](PrefsWindow& w) {
                     // The click unticks CheckBox3, so prefsZoom reads false only if the window is
                     // saved.
                     w.CheckBox3().Click();
                     // Escape is delivered while the window is key, and the window must still be
                     // open afterwards.
                     framework::DeliverKeyToKeyWindow("Escape");
                     EXPECT_EQ(framework::FindWindowOf<PrefsWindow>(), &w);
                   },
                   [](PrefsWindow&) { framework::KeyPressed("Return"); }});
  EXPECT_FALSE(forPlefs::prefsZoom);
}

// ---- One window
// ----------------------------------------------------------------------------------

TEST_F(Prefs, PreferencesAndTheDockItemWhileTheWindowIsOpenBringNoSecondWindow) {
  // Counted inside the session and checked after it ends.
  int windows = 0;
  // The menu's item is disabled during the window's modal session; the dock's item comes back to
  // the window that is open.
  OpenPreferences({[](PrefsWindow&) {
                     // ChooseMenuPath reports false because the item cannot be chosen while the
                     // modal session runs.
                     EXPECT_FALSE(framework::ChooseMenuPath({"Vantrel", "Preferences..."}));
                   },
                   [](PrefsWindow&) { desk::dock().Open(desk::desk().OwnPid()); },
                   [](PrefsWindow&) { desk::dock().Choose("Preferences..."); },
                   [&](PrefsWindow&) {
                     // Counts open windows of the preferences type; exactly one, with modal depth
                     // 1, shows the dock item reused the open window instead of nesting a new
                     // session.
                     for (framework::Window* w : framework::OpenWindows())
                       if (dynamic_cast<PrefsWindow*>(w)) ++windows;
                     EXPECT_EQ(desk::windows().ModalDepth(), 1);
                   },
                   Cancel()});
  EXPECT_EQ(windows, 1);
}

// ---- The window and its process
// -----------------------------------------------------------------

// The user acts one step at a time, inside the modal session whenever it waits for the user and
// here otherwise, as the scenario console plays its steps. When the application ends during the
// session, the session ends with it and the rest is played here: the relaunched application's
// window runs a session of its own, not one nested inside the dead one.
TEST_F(Prefs, ModalSessionEndsWithItsProcessAndARelaunchOpensAFreshOne) {
  // Ends the application's own process from outside, without going through Quit.
  auto kill = [] { desk::desk().Terminate(desk::desk().OwnPid()); };
  const std::pair<const char*, std::function<void()>> endings[] = {
      {"killed", kill},
      {"quits",
       [] {
         framework::CurrentApplication()->Quit();
         desk::desk().RunUntilIdle();
       }},
      {"killed and relaunched at once",
       [&] {
         kill();
         Launch();
       }},
  };
  // Relaunches first when there is no own process (OwnPid() is 0); for the immediate-relaunch
  // ending a new process already exists.
  auto openPreferences = [&] {
    if (Desk().OwnPid() == 0) Launch();
    Desk().Activate(Desk().OwnPid());
    EXPECT_TRUE(framework::ChooseMenuPath({"Vantrel", "Preferences..."}));
  };
  // Each ending is played through the whole sequence: open, end, reopen, check and Cancel.
  for (const auto& [how, end] : endings) {
    SCOPED_TRACE(how);
    const int64_t first = Desk().OwnPid();
    // -1 stays if the final action never runs.
    int depthAfterRelaunch = -1;
    // The order is fixed: the first opening starts a session whose first wait plays the ending,
    // and the second opening must run in a fresh session.
    std::deque<std::function<void()>> actions = {
        openPreferences, end, openPreferences, [&] {
          depthAfterRelaunch = desk::windows().ModalDepth();
          framework::FindWindowOf<PrefsWindow>()->PushButton2().Click();
        }};
    // The front action is removed before it runs. An action can open a session whose callback
    // calls playOne again, and that nested call must get the next action, not replay the same one.
    auto playOne = [&] {
      const std::function<void()> action = actions.front();
      actions.pop_front();
      action();
    };
    // The same queue feeds both the callback and the loop below, so whatever the dead session did
    // not play is played from here.
    desk::windows().SetModalUser([&] {
      if (actions.empty()) return false;
      playOne();
      return true;
    });
    int sessionsEnded = 0;
    // Keeps playing until the queue is empty, catching the end of a session whose process died.
    while (!actions.empty()) {
      try {
        playOne();
        Desk().RunUntilIdle();
      } catch (const desk::ModalSessionEnded& e) {
        ++sessionsEnded;
        EXPECT_EQ(e.Pid(), first);
        EXPECT_EQ(desk::windows().ModalDepth(), 0);
        for (const desk::DeskWindow* w : desk::windows().Ordered()) EXPECT_NE(w->OwnerPid(), first);
      }
    }
    desk::windows().SetModalUser(nullptr);
    // Exactly one session ends with its process; the relaunched one closes normally through
    // Cancel.
    EXPECT_EQ(sessionsEnded, 1);
    // Depth 1 shows the relaunched window's session is not nested inside the dead one.
    EXPECT_EQ(depthAfterRelaunch, 1);
    EXPECT_EQ(framework::FindWindowOf<PrefsWindow>(), nullptr);
  }
}

// ---- Dock menu
// -----------------------------------------------------------------------------------

TEST_F(Prefs, DockMenuHoldsOneFreshEnabledPreferencesItemAtEachRequest) {
  // Japanese is made the preferred language after launch; the menu bar text read next was resolved
  // earlier and is not affected.
  desk::SetPreferredLanguages({"ja"});
  const std::string menuBarText = framework::FindMenuItem("FilePreferences")->Text;
  std::vector<std::shared_ptr<kit::NSMenuItemMBS>> seen;
  // The dock menu is requested twice to show that each request builds its item again.
  for (int i = 0; i < 2; ++i) {
    desk::dock().Open(Desk().OwnPid());
    Desk().RunUntilIdle();
    ASSERT_TRUE(desk::dock().Shown());
    const desk::DockMenu& menu = *desk::dock().Shown();
    ASSERT_EQ(menu.items.size(), 1u);
    // The dock item's title follows the language preferred at the time of the request.
    EXPECT_EQ(menu.items[0].title, Localizable::kPreferences(""));
    EXPECT_TRUE(menu.items[0].enabled);
    EXPECT_EQ(menu.items[0].keyEquivalent, "");
    ASSERT_EQ(app().m->items.size(), 1u);
    // Tag 1 marks the Preferences item; ItemWithAnotherTagDoesNothing shows that tag 2 does
    // nothing.
    EXPECT_EQ(app().m->items[0]->tag, 1);
    seen.push_back(app().m->items[0]);
  }
  // Different pointers show the item was created anew for each request rather than reused.
  EXPECT_NE(seen[0], seen[1]);
  EXPECT_EQ(menuBarText, "Preferences...");  // the bar's text was resolved at start-up
  desk::SetPreferredLanguages({"en"});
  desk::dock().Open(Desk().OwnPid());
  Desk().RunUntilIdle();
  // Once English is preferred again, the dock item's title matches the menu bar's text.
  EXPECT_EQ(desk::dock().Shown()->items[0].title, menuBarText);
}

TEST_F(Prefs, DockItemBringsTheApplicationForwardAndReturnsWhenTheWindowClosed) {
  desk::dock().Open(Desk().OwnPid());
  Desk().RunUntilIdle();
  // Choosing the item opens the window; the session runs in the RunUntilIdle below, where the
  // callback closes it.
  desk::dock().Choose("Preferences...");
  int steps = 0;
  // The callback counts its calls and checks that this application came forward before clicking
  // Cancel.
  desk::windows().SetModalUser([&] {
    ++steps;
    EXPECT_EQ(Desk().Front()->name, "Vantrel");
    prefsWindow().PushButton2().Click();
    return true;
  });
  Desk().RunUntilIdle();
  // One call only: Cancel closed the window at the first wait.
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(framework::FindWindowOf<PrefsWindow>(), nullptr);
  EXPECT_EQ(Desk().Front()->pid, layoutApp_);
}

TEST_F(Prefs, ItemWithAnotherTagDoesNothing) {
  // An item built directly, with empty arguments, so only the tag decides what its action does.
  auto item = std::make_shared<MyCocoaMenuItemMBS>("", "");
  item->tag = 2;
  // With tag 2, neither the window opens nor the front process changes.
  item->Event_Action();
  EXPECT_EQ(framework::FindWindowOf<PrefsWindow>(), nullptr);
  EXPECT_EQ(Desk().Front()->pid, layoutApp_);
}

// ---- About
// ---------------------------------------------------------------------------------------

class About : public World {};

TEST_F(About, ItemReadsAboutAndTheNameOrTheJapaneseFormAndShowsThePanel) {
  // The first launch runs in English; the Japanese form is checked after a quit and relaunch,
  // since the text is set when the application opens.
  Launch();
  EXPECT_EQ(AppAbout()->Text, "About Vantrel");
  Quit();
  desk::SetPreferredLanguages({"ja"});
  Launch();
  EXPECT_EQ(AppAbout()->Text, "Vantrel について");
  // The text is set once at Open: a later change of language does not touch it.
  desk::SetPreferredLanguages({"en"});
  // Menu updates must leave the About text untouched after the language changes.
  framework::UpdateMenus();
  EXPECT_EQ(AppAbout()->Text, "Vantrel について");

  // Choosing the item opens a panel that becomes the key window; its second control carries the
  // version caption.
  EXPECT_TRUE(framework::ChooseMenuItem(AppAbout()));
  ASSERT_NE(desk::windows().KeyWindow(), nullptr);
  EXPECT_EQ(desk::windows().KeyWindow()->Look().controls[1].caption, "Version 1.4.0");
}

TEST_F(About, TextIsSetBeforeTheSettingsAreReadAndDoesNotDependOnThem) {
  // A settings file that cannot be read: its reading is logged, and by then the About item
  // already has its text.
  WritePreferenceFile(std::string(PreferencesFileName()), "not a property list");
  // A sentinel that remains if the log line never appears, so the check fails rather than passing
  // by default.
  std::string textWhenRead = "(settings not read)";
  Desk().SetLogSink([&](const std::string& line) {
    // Records the About text at the moment the read failure is logged; the item's existence is
    // checked first.
    if (line.find("unreadable") != std::string::npos && AppAbout()) textWhenRead = AppAbout()->Text;
  });
  Launch();
  Desk().SetLogSink(nullptr);
  // The item already had its English text when the settings were read.
  EXPECT_EQ(textWhenRead, "About Vantrel");
  EXPECT_EQ(AppAbout()->Text, "About Vantrel");
}

// ---- Picture
// -------------------------------------------------------------------------------------

TEST_F(Prefs, PictureRendersAndShowsTheShowHideBoxInsideTheGroupBoxFrame) {
  // The picture is written from the window's look while the session runs; the session is then
  // abandoned.
  const std::string svg = PreferencesFolder() + "/prefs.svg";
  OpenPreferences({[&](PrefsWindow& w) { desk::WriteWindowPicture(w.Look(), svg); }});
  const std::string png = PreferencesFolder() + "/prefs.png";
  // The whole picture must convert to PNG, that is, render without error.
  ASSERT_EQ(std::system(("rsvg-convert -o '" + png + "' '" + svg + "'").c_str()), 0);
  for (const char* id : {"CheckBox4", "GroupBox1"}) {
    // Exporting a single element by id fails when no element carries that id, so a non-zero exit
    // means the control is not in the picture.
    const std::string one = PreferencesFolder() + "/" + id + ".png";
    EXPECT_EQ(
        std::system(
            ("rsvg-convert -i " + std::string(id) + " -o '" + one + "' '" + svg + "'").c_str()),
        0)
        << id << " is not in the picture";
  }
  // The frames the picture draws them at.
  std::ifstream in(svg);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Reads the four numbers stored in the element's data-frame attribute; 12 is the length of the
  // text data-frame=" that comes before them.
  auto frame = [&](const std::string& id) {
    const size_t at = text.find("id=\"" + id + "\"");
    const size_t f = text.find("data-frame=\"", at) + 12;
    std::istringstream numbers(text.substr(f, text.find('"', f) - f));
    desk::Rect r;
    numbers >> r.left >> r.top >> r.width >> r.height;
    return r;
  };
  const desk::Rect group = frame("GroupBox1"), box = frame("CheckBox4");
  // The show/hide box must lie wholly inside the group box's frame.
  EXPECT_TRUE(group.Contains(box)) << box.left << "," << box.top;
  // Created before the group box, the show/hide box is still drawn over it, and so after it.
  EXPECT_LT(text.find("id=\"GroupBox1\""), text.find("id=\"CheckBox4\""));
}

// The output of a shell command, at most 1 MiB.
std::string Output(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while (out.size() < (1u << 20) && (n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
      out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

// The Japanese captions come out as characters, not as boxes: a font with Japanese glyphs is
// installed, and the renderer draws the captions with it. In a PDF the renderer names each font
// it used; one of them must be a font that fontconfig lists for Japanese.
TEST_F(Prefs, PictureDrawsTheJapaneseCaptionsWithAJapaneseFont) {
  // Lists the family names of every installed font that fontconfig reports as covering Japanese.
  const std::string japanese = Output("fc-list :lang=ja family");
  ASSERT_FALSE(japanese.empty()) << "no Japanese font: scripts/deps.sh installs one";

  const std::string svg = PreferencesFolder() + "/prefs.svg";
  const std::string pdf = PreferencesFolder() + "/prefs.pdf";
  OpenPreferences({[&](PrefsWindow& w) { desk::WriteWindowPicture(w.Look(), svg); }});
  // Converting to PDF makes the renderer record the name of each font it embedded.
  ASSERT_EQ(std::system(("rsvg-convert -f pdf -o '" + pdf + "' '" + svg + "'").c_str()), 0);
  std::ifstream in(pdf, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> used;
  // Visits each occurrence of the FontName key in turn; 11 is the length of "/FontName /".
  for (size_t at = bytes.find("/FontName /"); at != std::string::npos;
       at = bytes.find("/FontName /", at + 1)) {
    // "/FontName /ABCDEF+IPAGothic": a subset's tag, then the font's name.
    const size_t from = at + 11, to = bytes.find_first_of(" \r\n/>", from);
    // A name with no delimiter after it comes out empty.
    const std::string name = bytes.substr(from, to == std::string::npos ? 0 : to - from);
    // Drops the subset tag up to the plus sign. With no plus, find returns npos, npos + 1 wraps to
    // 0, and the whole name is kept.
    used.push_back(name.substr(name.find('+') + 1));
  }
  // An empty name is skipped, because an empty string is found in any text and would match every
  // time.
  bool drawnInJapanese = false;
  for (const std::string& name : used)
    drawnInJapanese =
        drawnInJapanese || (!name.empty() && japanese.find(name) != std::string::npos);
  EXPECT_TRUE(drawnInJapanese) << "fonts used: " << testing::PrintToString(used)
                               << "; Japanese fonts: " << japanese;
}

}  // namespace
