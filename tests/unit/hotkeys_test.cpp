// Which hot keys exist while the layout application is in front, and how switching
// applications registers and releases them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/console/Host.h"
#include "app/console/Keys.h"
#include "engine/AppSwichedNotification.h"
#include "engine/HotkeyNEW.h"
#include "engine/forPlefs.h"
#include "platform/layoutapp/LayoutApp.h"
#include "tests/unit/support/World.h"

namespace {

using KeyList = std::vector<std::pair<int64_t, int64_t>>;  // key code, modifier mask

// The ten keys of the default settings, in the order of creation.
const KeyList kDefaultKeys = {{9, 2048}, {9, 2560}, {82, 256}, {82, 2304}, {105, 0},
                              {69, 256}, {78, 256}, {69, 768}, {78, 768},  {114, 1}};
// The same keys as a user presses them.
const std::vector<std::string> kDefaultPresses = {"Option+V",
                                                  "Shift+Option+V",
                                                  "Command+Keypad0",
                                                  "Command+Option+Keypad0",
                                                  "F13",
                                                  "Command+KeypadPlus",
                                                  "Command+KeypadMinus",
                                                  "Command+Shift+KeypadPlus",
                                                  "Command+Shift+KeypadMinus",
                                                  "Help"};

// Fixture helpers that change the desk end with RunUntilIdle, so the app-switch notifications that
// a launch, activation or key press posts are handled before a test reads the registered keys or
// the transcript.
class HotkeyNEWTest : public testing_support::World {
 protected:
  // With activate false the process starts behind the front application; some tests use this only
  // to post one more notification while the layout application stays in front.
  int64_t LaunchApp(const std::string& name, const std::string& bundleID, bool activate = true) {
    desk::Process p;
    p.name = name;
    p.bundleID = bundleID;
    const int64_t pid = Desk().Launch(p, activate);
    Desk().RunUntilIdle();
    return pid;
  }
  int64_t LaunchInDesign(bool activate = true) {
    const int64_t pid = layoutapp::Launch(
        "/Applications/Adobe InDesign 2024/Adobe InDesign 2024.app", "Adobe InDesign", activate);
    Desk().RunUntilIdle();
    return pid;
  }
  // The layout application with one document whose story is "Hello" and whose selection is
  // given (a text class selects the whole story).
  layoutapp::LayoutApp& WithDocument(int64_t pid, const std::string& selectionClass) {
    // pid must come from LaunchInDesign, because the model pointer is dereferenced without a
    // check.
    layoutapp::LayoutApp& host = *layoutapp::ModelOf(pid);
    host.OpenDocument("Untitled-1");
    host.SetStory("Hello");
    layoutapp::Selection sel;
    sel.cls = selectionClass;
    // The length 5 is that of "Hello", so a text class selects the whole story; any other class,
    // including the empty one that stands for no selection, keeps the default length of Selection.
    if (layoutapp::IsTextClass(selectionClass)) sel.length = 5;
    host.Select(sel);
    return host;
  }
  // from is a transcript size taken before acting, so the result holds only the lines that were
  // added since; from must not exceed the current size.
  std::vector<std::string> LinesSince(size_t from) {
    return {Desk().Transcript().begin() + static_cast<std::ptrdiff_t>(from),
            Desk().Transcript().end()};
  }
  void Switch(int64_t pid) {
    Desk().Activate(pid);
    Desk().RunUntilIdle();
  }
  void Press(const std::string& keys) {
    console::PressKeys(keys);
    Desk().RunUntilIdle();
  }
  // The pairs keep the desk's order, so comparing them with kDefaultKeys also checks the order of
  // registration.
  KeyList Registered() {
    KeyList keys;
    for (const auto& h : Desk().HotKeys()) keys.emplace_back(h.keyCode, h.modifierMask);
    return keys;
  }
  // This counts exact matches over the whole transcript, so registering the same key twice at any
  // point gives a count of 2.
  size_t CountLines(const std::string& line) {
    const auto& t = Desk().Transcript();
    return static_cast<size_t>(std::count(t.begin(), t.end(), line));
  }
};

// Removes every copy of gone; for example, Without(kDefaultKeys, {105, 0}) leaves nine keys, with
// F13 dropped from position 4.
KeyList Without(KeyList keys, std::pair<int64_t, int64_t> gone) {
  keys.erase(std::remove(keys.begin(), keys.end(), gone), keys.end());
  return keys;
}

// Only the code at index 4, the show/hide key, changes, and its mask stays 0; WithFkey(122) puts
// {122, 0} where {105, 0} was.
KeyList WithFkey(int64_t code) {
  KeyList keys = kDefaultKeys;
  keys[4].first = code;
  return keys;
}

// apply is a captureless lambda that changes the forPlefs globals after the defaults are restored
// and before the layout application comes to the front.
struct SettingsCase {
  const char* name;
  void (*apply)();
  KeyList expected;
};

TEST_F(HotkeyNEWTest, SettingsInForceAtActivationDecideTheKeys) {
  using namespace forPlefs;
  const SettingsCase cases[] = {
      {"defaults", [] {}, kDefaultKeys},
      {"every group off",
       [] { prefsTextPaste = prefsViewFit = prefsZoom = prefsKillHelpKey = prefsShowHide = false; },
       {}},
      {"F1", [] { prefsShowHideFkeyIndex = 0; }, WithFkey(122)},
      {"F19", [] { prefsShowHideFkeyIndex = 18; }, WithFkey(80)},
      {"index 19", [] { prefsShowHideFkeyIndex = 19; }, Without(kDefaultKeys, {105, 0})},
      {"index -1", [] { prefsShowHideFkeyIndex = -1; }, Without(kDefaultKeys, {105, 0})},
      {"index 40", [] { prefsShowHideFkeyIndex = 40; }, Without(kDefaultKeys, {105, 0})},
      {"show/hide off, F1",
       [] {
         prefsShowHide = false;
         prefsShowHideFkeyIndex = 0;
       },
       Without(kDefaultKeys, {105, 0})},
      {"show/hide off, index 40",
       [] {
         prefsShowHide = false;
         prefsShowHideFkeyIndex = 40;
       },
       Without(kDefaultKeys, {105, 0})},
      {"only the Help key",
       [] { prefsTextPaste = prefsViewFit = prefsZoom = prefsShowHide = false; },
       {{114, 1}}},
  };
  // Each case starts from a reset desk and a fresh preferences folder, so no registration or saved
  // setting carries over from the case before it.
  for (const SettingsCase& c : cases) {
    SCOPED_TRACE(c.name);
    Desk().Reset();
    Desk().preferencesFolder = PreferencesFolder();
    Launch();
    // This has to come after Launch, which loads the settings that the previous case saved when it
    // quit; apply then edits the defaults.
    forPlefs::SetDefault();  // whatever the last case stored when it quit
    c.apply();
    // No keys exist until the layout application is in front; they are built from the settings in
    // force at that moment.
    EXPECT_TRUE(Registered().empty());
    LaunchInDesign();
    EXPECT_EQ(Registered(), c.expected);
    Quit();
  }
}

// The numbers follow creation order and are not consecutive: the second paste key carries 14 and
// the Help key carries 11.
TEST_F(HotkeyNEWTest, EachKeyCarriesItsCommandNumber) {
  Launch();
  LaunchInDesign();
  std::vector<int64_t> numbers;
  for (const auto& key : HotkeyNEW::items) numbers.push_back(key->hotkeyID);
  EXPECT_EQ(numbers, (std::vector<int64_t>{1, 14, 2, 3, 4, 5, 6, 7, 8, 11}));
}

TEST_F(HotkeyNEWTest, SetFkeyCodeFollowsTheFkeyTable) {
  const std::vector<int64_t> codes = {122, 120, 99,  118, 96,  97,  98, 100, 101, 109,
                                      103, 111, 105, 107, 113, 106, 64, 79,  80};
  // The range runs one step past each end of the 19-entry table; index 0 gives 122, index 18 gives
  // 80, and -1 or 19 give no code, which is why the settings cases with such indices drop the
  // show/hide key.
  for (int64_t index = -2; index <= 20; ++index) {
    forPlefs::prefsShowHideFkeyIndex = index;
    const auto code = HotkeyNEW::SetFkeyCode();
    if (index < 0 || index > 18)
      EXPECT_FALSE(code.has_value()) << index;
    else
      EXPECT_EQ(code, codes[static_cast<size_t>(index)]) << index;
  }
}

// With all five groups off nothing is registered, so every default press arrives at the layout
// application unchanged and in order.
TEST_F(HotkeyNEWTest, WithEveryGroupOffEveryKeyReachesTheLayoutApplication) {
  Launch();
  forPlefs::prefsTextPaste = forPlefs::prefsViewFit = forPlefs::prefsZoom = false;
  forPlefs::prefsKillHelpKey = forPlefs::prefsShowHide = false;
  const int64_t host = LaunchInDesign();
  for (const std::string& keys : kDefaultPresses) Press(keys);
  EXPECT_EQ(Desk().Find(host)->keysReceived, kDefaultPresses);
}

TEST_F(HotkeyNEWTest, HelpKeyIsCaughtAndDoesNothing) {
  Launch();
  const int64_t host = LaunchInDesign();
  const size_t before = Desk().Transcript().size();
  Press("Help");
  EXPECT_EQ(LinesSince(before), std::vector<std::string>{"key: Help taken by a hot key"});
  EXPECT_TRUE(Desk().Find(host)->keysReceived.empty());
  // With Shift held the Help row does not match, and the layout application gets the key.
  Press("Shift+Help");
  EXPECT_EQ(Desk().Find(host)->keysReceived, std::vector<std::string>{"Shift+Help"});
}

// What each key does in the layout application, as its effects there (script echo left out).
TEST_F(HotkeyNEWTest, EachKeyRunsItsCommandInTheLayoutApplication) {
  struct Case {
    const char* keys;
    std::vector<std::string> effects;
  };
  const Case cases[] = {
      {"Command+Keypad0", {"fit page"}},
      {"Command+Option+Keypad0", {"fit spread"}},
      {"Command+KeypadPlus", {"deselected", "zoom in"}},
      {"Command+KeypadMinus", {"deselected", "zoom out"}},
      {"Command+Shift+KeypadPlus", {"zoom in"}},
      {"Command+Shift+KeypadMinus", {"zoom out"}},
      {"F13",
       {"current tool SELECTION_TOOL", "layout grids shown", "frame grids shown",
        "frame edges shown", "guides shown"}},
      {"Help", {}},
  };
  Launch();
  layoutapp::LayoutApp& host = WithDocument(LaunchInDesign(), "text");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // The selection and the tool are reset before each press so that the "deselected" and tool
    // effects show up again for every case.
    host.Select({"text", 0, 5});
    host.SetCurrentTool("TYPE_TOOL");
    const size_t before = Desk().Transcript().size();
    Press(c.keys);
    std::vector<std::string> effects;
    // Only lines that start with "layoutapp: " (11 characters) are kept. Script echo lines, which
    // start with "|" or "do script", are skipped, and any " (" detail is cut off, so "layoutapp:
    // fit page (x)" becomes "fit page".
    for (std::string line : LinesSince(before)) {
      if (line.rfind("layoutapp: ", 0) != 0) continue;
      line = line.substr(11);
      if (line.rfind("|", 0) == 0 || line.rfind("do script", 0) == 0) continue;
      effects.push_back(line.substr(0, line.find(" (")));
    }
    EXPECT_EQ(effects, c.effects);
  }
  // None of the keys edits the story, even with all of it selected.
  EXPECT_EQ(host.Story(), "Hello");
}

// The two paste keys differ only in trimming; both compose the accent and end lines with CR.
TEST_F(HotkeyNEWTest, PasteKeysSetTheCleanedClipboardTextTrimmedOrNot) {
  struct Case {
    const char* keys;
    const char* story;
  };
  const Case cases[] = {
      {"Option+V", " Caf\xC3\xA9\r"},
      {"Shift+Option+V", "Caf\xC3\xA9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Desk().Reset();
    Desk().preferencesFolder = PreferencesFolder();
    Launch();
    layoutapp::LayoutApp& host = WithDocument(LaunchInDesign(), "text");
    // The clipboard holds a decomposed e with a combining accent and a CR LF ending; Option+V sets
    // " Café\r", and Shift+Option+V also trims it to "Café".
    Desk().clipboard = {desk::Clipboard::Kind::Text, " Cafe\xCC\x81\r\n", "UTF-8"};
    Press(c.keys);
    EXPECT_EQ(host.Story(), c.story);
    // Each paste has to be a single undo step in the layout application.
    EXPECT_EQ(host.UndoCount(), 1u);
    Quit();
  }
}

// ---- What a press does when it cannot go ahead ---------------------------------------------

TEST_F(HotkeyNEWTest, PasteNeedsATextSelectionAndTextOnTheClipboard) {
  struct Case {
    const char* selection;
    desk::Clipboard::Kind clipboard;
    bool clipboardExamined;
  };
  // A selection that is not text stops the paste before the clipboard is read; a text selection
  // reads the clipboard and then finds no text on it.
  const Case cases[] = {
      {"rectangle", desk::Clipboard::Kind::Text, false},  // a picture frame
      {"graphic", desk::Clipboard::Kind::Text, false},
      {"", desk::Clipboard::Kind::Text, false},        // nothing selected
      {"text", desk::Clipboard::Kind::Picture, true},  // no text on the clipboard
      {"text", desk::Clipboard::Kind::Empty, true},
  };
  for (const Case& c : cases) {
    for (const char* keys : {"Option+V", "Shift+Option+V"}) {
      SCOPED_TRACE(std::string(c.selection) + " " + keys);
      Desk().Reset();
      Desk().preferencesFolder = PreferencesFolder();
      Launch();
      layoutapp::LayoutApp& host = WithDocument(LaunchInDesign(), c.selection);
      Desk().clipboard.kind = c.clipboard;
      Desk().clipboard.bytes = c.clipboard == desk::Clipboard::Kind::Text ? "World" : "";
      const size_t before = Desk().Transcript().size();
      Press(keys);
      EXPECT_EQ(Desk().clipboardExaminations > 0, c.clipboardExamined);
      EXPECT_EQ(host.Story(), "Hello");
      EXPECT_EQ(host.UndoCount(), 0u);
      EXPECT_TRUE(Desk().Dialogs().empty());
      // No "set contents" command may reach the layout application in either of the two failure
      // paths.
      for (const std::string& line : LinesSince(before))
        EXPECT_EQ(line.rfind("layoutapp: set contents", 0), std::string::npos) << line;
      Quit();
    }
  }
}

TEST_F(HotkeyNEWTest, PressHandledAfterTheLayoutApplicationLostTheFrontDoesNothing) {
  Launch();
  const int64_t finder = desk::Desk::kFinderPid;
  layoutapp::LayoutApp& host = WithDocument(LaunchInDesign(), "text");
  Desk().clipboard.kind = desk::Clipboard::Kind::Text;
  Desk().clipboard.bytes = "World";
  const size_t before = Desk().Transcript().size();
  // The presses are only queued here; the Finder is activated before any of them is handled, so
  // the handlers run once the layout application is no longer in front.
  for (const std::string& keys : kDefaultPresses) console::PressKeys(keys);
  Desk().Activate(finder);  // before any of the presses is handled
  Desk().RunUntilIdle();

  // The expected transcript is the ten presses taken, then the front change, then the ten releases
  // in creation order, with no script lines in between.
  std::vector<std::string> expected;
  for (const std::string& keys : kDefaultPresses)
    expected.push_back("key: " + keys + " taken by a hot key");
  expected.push_back("desk: front: Finder");
  for (const auto& [code, mask] : kDefaultKeys)
    expected.push_back("hotkey: released key " + std::to_string(code) + " mask " +
                       std::to_string(mask));
  EXPECT_EQ(LinesSince(before), expected) << "no script ran and nothing else happened";
  EXPECT_EQ(host.Story(), "Hello");
  EXPECT_EQ(host.Zoom(), 100);
}

// ---- Switching applications -----------------------------------------------------------------

TEST_F(HotkeyNEWTest, LaunchThenActivateAndLaterNotificationsRegisterOnce) {
  Launch();
  // The second notification must not register the keys again; the background Helper launch adds a
  // third, and the count of 1 shows it is ignored as well.
  LaunchInDesign();  // launched, then activated: two notifications with it in front
  LaunchApp("Helper", "com.example.Helper", /*activate=*/false);
  EXPECT_EQ(CountLines("hotkey: registered key 9 mask 2048"), 1u);
  EXPECT_EQ(Registered(), kDefaultKeys);
  EXPECT_TRUE(AppSwichedNotification::IsFrontInDesign);
}

TEST_F(HotkeyNEWTest, SwitchingAmongOtherApplicationsChangesNothing) {
  Launch();
  const int64_t finder = desk::Desk::kFinderPid;
  const int64_t editor = LaunchApp("TextEdit", "com.apple.TextEdit");
  Switch(finder);
  Switch(editor);
  Desk().Terminate(editor);
  Desk().RunUntilIdle();
  EXPECT_EQ(CountLines("hotkey: registered key 9 mask 2048"), 0u);
  EXPECT_FALSE(AppSwichedNotification::IsFrontInDesign);
}

TEST_F(HotkeyNEWTest, OwnApplicationInFrontReleasesAndHidingRegistersTheNewSettings) {
  const int64_t own = console::LaunchApplication();
  const int64_t host = LaunchInDesign();
  ASSERT_EQ(Registered(), kDefaultKeys);

  // Bringing the application itself to the front both releases the keys and empties
  // HotkeyNEW::items.
  Switch(own);  // as when the dock menu's Preferences item is chosen
  EXPECT_TRUE(Registered().empty());
  EXPECT_TRUE(HotkeyNEW::items.empty());
  // The user saves other settings while the application is in front.
  forPlefs::prefsZoom = false;
  forPlefs::prefsShowHideFkeyIndex = 0;
  Press("Option+V");
  EXPECT_EQ(Desk().Find(own)->keysReceived, std::vector<std::string>{"Option+V"});

  // The next registration reads the new settings: turning zoom off drops the four keypad plus and
  // minus pairs, and index 0 turns F13 into 122, which leaves six keys.
  Desk().Hide(own);  // the window closes; the layout application comes back
  Desk().RunUntilIdle();
  EXPECT_EQ(Desk().FrontPid(), host);
  EXPECT_EQ(Registered(),
            (KeyList{{9, 2048}, {9, 2560}, {82, 256}, {82, 2304}, {122, 0}, {114, 1}}));
}

TEST_F(HotkeyNEWTest, LayoutApplicationQuittingWhileInFrontReleasesTheKeys) {
  Launch();
  const int64_t host = LaunchInDesign();
  ASSERT_FALSE(Registered().empty());
  // Quitting the layout application while it is in front has to release the keys, or the next
  // front application would lose Option+V.
  Desk().Terminate(host);
  Desk().RunUntilIdle();
  EXPECT_TRUE(Registered().empty());
  EXPECT_FALSE(AppSwichedNotification::IsFrontInDesign);
  Press("Option+V");
  EXPECT_EQ(Desk().Front()->keysReceived, std::vector<std::string>{"Option+V"});
}

TEST_F(HotkeyNEWTest, AlreadyInFrontAtLaunchNoKeysUntilTheNextNotification) {
  LaunchInDesign();
  // Launching in the background sends no notification with the layout application in front, so
  // nothing is registered yet.
  console::LaunchApplication(/*inBackground=*/true);
  Desk().RunUntilIdle();
  EXPECT_TRUE(Registered().empty());
  Press("Option+V");
  EXPECT_EQ(Desk().Front()->keysReceived, std::vector<std::string>{"Option+V"});

  LaunchApp("Helper", "com.example.Helper", /*activate=*/false);  // any notification will do
  EXPECT_EQ(Registered(), kDefaultKeys);
}

TEST_F(HotkeyNEWTest, QuittingTheApplicationLeavesNoKeyBehind) {
  Launch();
  const int64_t host = LaunchInDesign();
  // Quit releases the keys and stops watching, so later switches register nothing.
  Quit();
  EXPECT_TRUE(Registered().empty());
  Switch(desk::Desk::kFinderPid);
  Switch(host);  // no watcher is left to register anything
  EXPECT_TRUE(Registered().empty());
  Press("Option+V");
  EXPECT_EQ(Desk().Find(host)->keysReceived, std::vector<std::string>{"Option+V"});
}

TEST_F(HotkeyNEWTest, HidingTheOnlyShownApplicationBringsTheFinderAndReleasesTheKeys) {
  const int64_t own = console::LaunchApplication();
  const int64_t host = LaunchInDesign();
  // The application is hidden first so that, once the layout application is hidden, no shown
  // application is left and the Finder comes to the front.
  Desk().Hide(own);
  Desk().RunUntilIdle();
  ASSERT_EQ(Registered(), kDefaultKeys);
  const size_t before = Desk().Transcript().size();
  Desk().Hide(host);
  Desk().RunUntilIdle();
  EXPECT_EQ(Desk().FrontPid(), desk::Desk::kFinderPid);
  // The front change is expected as the second new line; this assumes the hide logs at least two
  // lines.
  EXPECT_EQ(LinesSince(before)[1], "desk: front: Finder");
  EXPECT_TRUE(Registered().empty());
  Press("Option+V");
  EXPECT_EQ(Desk().Front()->keysReceived, std::vector<std::string>{"Option+V"});
}

}  // namespace
