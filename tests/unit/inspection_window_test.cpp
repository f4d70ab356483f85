// The text inspection window: its record and controls, the text area's set-up as it opens,
// opening with a text, Undo back to that text, clicks, closing, resizing, the console's typing
// into it, and how the scenario console closes and lists it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/console/Keys.h"
#include "app/console/Scenario.h"
#include "engine/App.h"
#include "inspector/ViewTextWindow.h"
#include "menus/MainMenuBar.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Utf16.h"
#include "platform/desk/WindowPicture.h"
#include "platform/desk/desk.h"
#include "tests/unit/support/World.h"

namespace {

using appkit::NSRange;

class InspectionWindow : public testing_support::World {
 protected:
  void SetUp() override {
    World::SetUp();
    Launch();
  }
  // Opens the window with a text as the paste warning's review choice does.
  ViewTextWindow& Review(const std::string& text) {
    ViewTextWindow::openWithText(text);
    app().IsShowViewTextWindow = true;
    return viewTextWindow();
  }
  static NSRange Selection(ViewTextWindow& w) { return w.EditField1().TextView()->selectedRange(); }
  struct Labels {
    std::string large, codePoint, status;
    bool operator==(const Labels&) const = default;
  };
  static Labels LabelsOf(ViewTextWindow& w) {
    return {w.StaticText3().Text, w.Label1().Text, w.StaticText1().Text};
  }
};

TEST_F(InspectionWindow, RecordAndControls) {
  ViewTextWindow& w = Review("text");
  EXPECT_EQ(w.Title, "Check Uncompositable Character");
  EXPECT_EQ(w.Width, 350);
  EXPECT_EQ(w.Height, 250);
  EXPECT_EQ(w.MinimumWidth, 260);
  EXPECT_EQ(w.MinimumHeight, 200);
  const desk::WindowLook look = w.Look();
  EXPECT_EQ(look.kind, "document");
  EXPECT_TRUE(look.closeButton && look.minimizeButton && look.zoomButton && look.resizable);
  const desk::Rect screen = desk::windows().VisibleFrame();
  EXPECT_EQ(w.Left, screen.left + (screen.width - 350) / 2);  // centred

  struct Row {
    const char* name;
    const char* kind;
    desk::Rect frame;
    bool left, top, right, bottom;
    double size;
    int64_t tab;
    bool enabled;
  };
  const Row rows[] = {
      {"Rectangle1", "Rectangle", {114, 5, 30, 30}, true, true, false, false, 0, 0, false},
      {"StaticText3", "Label", {114, 5, 30, 30}, true, true, false, false, 24, 0, true},
      {"StaticText1", "Label", {5, 237, 150, 14}, true, false, false, true, 9, 1, true},
      {"EditField1", "TextArea", {-1, 40, 352, 196}, true, true, true, true, 16, 2, true},
      {"PushButton3", "PushButton", {20, 10, 80, 20}, true, true, false, false, 0, 3, true},
      {"Label1", "Label", {153, 10, 169, 20}, true, true, false, false, 0, 5, true},
  };
  const std::vector<framework::Control*> controls = w.Controls();
  ASSERT_EQ(controls.size(), std::size(rows));
  for (size_t i = 0; i < controls.size(); ++i) {
    const Row& r = rows[i];
    const framework::Control& c = *controls[i];
    EXPECT_EQ(c.Name(), r.name);
    EXPECT_EQ(c.Look().kind, r.kind) << r.name;
    EXPECT_EQ(c.Left, r.frame.left) << r.name;
    EXPECT_EQ(c.Top, r.frame.top) << r.name;
    EXPECT_EQ(c.Width, r.frame.width) << r.name;
    EXPECT_EQ(c.Height, r.frame.height) << r.name;
    EXPECT_EQ((std::vector<bool>{c.LockLeft, c.LockTop, c.LockRight, c.LockBottom}),
              (std::vector<bool>{r.left, r.top, r.right, r.bottom}))
        << r.name;
    EXPECT_EQ(c.TextFont, "System") << r.name;
    EXPECT_EQ(c.TextSize, r.size) << r.name;
    EXPECT_EQ(c.TabIndex, r.tab) << r.name;
    EXPECT_EQ(c.Enabled(), r.enabled) << r.name;
    EXPECT_TRUE(c.Visible()) << r.name;
  }
  EXPECT_EQ(w.StaticText3().Parent(), &w.Rectangle1());
  EXPECT_EQ(w.StaticText1().TextColor, 0xA00C0F);
  EXPECT_EQ(w.StaticText3().TextAlign, 2);
  EXPECT_EQ(w.Rectangle1().TopLeftColor, 0x666666);
  EXPECT_EQ(w.Rectangle1().BottomRightColor, 0x666666);
  EXPECT_TRUE(w.PushButton3().Default);
  EXPECT_FALSE(w.PushButton3().Cancel);
  EXPECT_EQ(w.PushButton3().Caption, "Next");
  EXPECT_TRUE(w.EditField1().AllowTabs);
  EXPECT_FALSE(w.EditField1().ScrollbarHorizontal);
  EXPECT_EQ(w.Focus(), &w.EditField1());
}

TEST_F(InspectionWindow, TheTextAreaKeepsTheTextAsTypedOnceOpen) {
  ViewTextWindow& w = Review("");
  auto view = w.EditField1().TextView();
  EXPECT_TRUE(view->layoutManager().allowsNonContiguousLayout());
  EXPECT_FALSE(view->layoutManager().usesFontLeading());
  EXPECT_EQ(view->textContainerInset(), (appkit::NSSize{3, 10}));
  EXPECT_EQ(view->fontSize(), 16);
  EXPECT_EQ(view->linesInSight(), 8u);  // 196 points less the insets, 20 points a line

  // Keys reach the focused text area: every automatic change stays off.
  for (const std::string key :
       {"Shift+T", "e", "h", "\"", "-", "-", "'", "o", "m", "w", "Tab", "Return"})
    EXPECT_TRUE(w.KeyDown(key)) << key;
  Desk().clipboard = desk::Clipboard{desk::Clipboard::Kind::Text, "word", "UTF-8"};
  w.EditField1().SetSelStart(2);
  appkit::Send(view, "paste:");  // between two letters: no spaces added
  EXPECT_EQ(w.EditField1().Text(), "Tewordh\"--'omw\t\n");
  EXPECT_TRUE(view->misspelledRanges().empty());
  EXPECT_EQ(w.EditField1().SelStart(), 6);
}

TEST_F(InspectionWindow, SelectAllThroughTheResponderChainReachesTheFocusedText) {
  ViewTextWindow& w = Review("select me");
  Desk().Activate(Desk().OwnPid());
  Desk().RunUntilIdle();
  const appkit::Id target = appkit::NSApp()->TargetForAction("selectAll:", nullptr, nullptr);
  EXPECT_EQ(target, w.EditField1().TextView());
  EXPECT_TRUE(appkit::NSApp()->SendAction("selectAll:", nullptr, nullptr));
  EXPECT_EQ(Selection(w), (NSRange{0, 9}));
  // With the focus on the button, nothing on the chain selects all.
  w.SetFocusTo(&w.PushButton3());
  EXPECT_EQ(appkit::NSApp()->TargetForAction("selectAll:", nullptr, nullptr), nullptr);
}

TEST_F(InspectionWindow, AllTextAndSelectedTextGoThroughTheNativeView) {
  ViewTextWindow& w = Review("one two three");
  CustomTextArea& area = w.EditField1();
  area.SetSelStart(4);
  area.SetSelLength(3);
  EXPECT_EQ(area.selectedText(), "two");
  area.setAllText("");  // an empty text changes nothing
  EXPECT_EQ(area.allText(), "one two three");
  area.setSelectedText("2");
  EXPECT_EQ(area.allText(), "one 2 three");
  area.setSelectedText("");  // handed over too: nothing selected, nothing changes
  EXPECT_EQ(area.allText(), "one 2 three");
  area.SetSelStart(0);
  area.setSelectedText("\U0001F1EF");  // at the caret
  EXPECT_EQ(area.allText(), "\U0001F1EFone 2 three");
  area.setAllText("new");  // whatever was selected
  EXPECT_EQ(area.allText(), "new");
  EXPECT_EQ(area.selectedText(), "");
  area.selectAll();
  EXPECT_EQ(area.selectedText(), "new");
}

TEST_F(InspectionWindow, UndoPutsBackTheOpeningText) {
  const std::string opening = "A\U0001F1EF\U0001F1F5B e\u0301";
  const struct {
    const char* name;
    std::vector<std::string> keys;  // typed before Undo
    int undos;
  } cases[] = {
      {"after edits", {"x", "Delete", "Delete", "y"}, 1},
      {"twice", {"x"}, 2},
      {"without edits", {}, 1},
  };
  for (const auto& c : cases) {
    ViewTextWindow& w = Review(opening);
    w.PushButton3().Press();
    const Labels shown = LabelsOf(w);
    for (const std::string& key : c.keys) w.KeyDown(key);
    for (int i = 0; i < c.undos; ++i) EXPECT_FALSE(w._EditUndo_Action()) << c.name;
    EXPECT_EQ(w.EditField1().Text(), opening) << c.name;
    EXPECT_EQ(Selection(w), (NSRange{0, 0})) << c.name;
    EXPECT_EQ(LabelsOf(w), shown) << c.name;  // the labels keep the last search's results
  }
}

TEST_F(InspectionWindow, AClickClearsOnlyTheLargeCharacterAndMovesTheCaret) {
  ViewTextWindow& w = Review("ab\uE000cd");
  w.PushButton3().Press();
  ASSERT_EQ(w.StaticText3().Text, "\uE000");
  w.EditField1().ClickAtPosition(4);
  EXPECT_EQ(LabelsOf(w), (Labels{"", "U+E000", ""}));
  EXPECT_EQ(Selection(w), (NSRange{4, 0}));
  EXPECT_EQ(w.Focus(), &w.EditField1());
}

TEST_F(InspectionWindow, ReopeningAHiddenWindowReplacesTextAndCaretButNotTheLabels) {
  ViewTextWindow& w = Review("first \uE000");
  w.PushButton3().Press();
  const Labels shown = LabelsOf(w);
  w.SetVisible(false);  // a later paste warning hid it
  ViewTextWindow& again = Review("second \u0301 text");
  EXPECT_EQ(&again, &w);
  EXPECT_TRUE(w.Visible());
  EXPECT_EQ(w.EditField1().Text(), "second \u0301 text");
  EXPECT_EQ(w.pText, "second \u0301 text");
  EXPECT_EQ(Selection(w), (NSRange{0, 0}));
  EXPECT_EQ(LabelsOf(w), shown);
}

TEST_F(InspectionWindow, CloseByMenuOrButtonHidesTheApplicationAndTheNextWindowIsNew) {
  for (const bool byMenu : {true, false}) {
    ViewTextWindow& w = Review("\uE000");
    w.PushButton3().Press();
    Desk().Activate(Desk().OwnPid());
    if (byMenu)
      EXPECT_FALSE(w._FileClose_Action());
    else
      w.OnDesk().UserClose();
    EXPECT_FALSE(app().IsShowViewTextWindow) << byMenu;
    EXPECT_TRUE(Desk().Find(Desk().OwnPid())->hidden) << byMenu;
    EXPECT_EQ(framework::FindWindow("ViewTextWindow"), nullptr) << byMenu;
    Desk().RunUntilIdle();

    ViewTextWindow& fresh = Review("new");
    EXPECT_EQ(LabelsOf(fresh), (Labels{})) << byMenu;
    fresh.Close();
    Desk().RunUntilIdle();
  }
}

TEST_F(InspectionWindow, TheSharedMenuBarItsItemsAndEnabling) {
  ViewTextWindow& w = Review("text");
  EXPECT_EQ(w.MenuBar, mainMenuBar());
  EXPECT_EQ(w.MenuBar, app().MenuBar);
  const std::vector<std::pair<const char*, std::shared_ptr<framework::MenuItem>>> items = {
      {"HelpMenu", w.HelpMenu()},
      {"WindowMenu", w.WindowMenu()},
      {"WindowBringAlltoFront", w.WindowBringAlltoFront()},
      {"WindowSeparator1", w.WindowSeparator1()},
      {"WindowZoom", w.WindowZoom()},
      {"WindowMinimize", w.WindowMinimize()},
      {"EditMenu", w.EditMenu()},
      {"EditSelectAll", w.EditSelectAll()},
      {"EditSeparator2", w.EditSeparator2()},
      {"EditClear", w.EditClear()},
      {"EditPaste", w.EditPaste()},
      {"EditCopy", w.EditCopy()},
      {"EditCut", w.EditCut()},
      {"EditSeparator1", w.EditSeparator1()},
      {"EditRedo", w.EditRedo()},
      {"EditUndo", w.EditUndo()},
      {"FileMenu", w.FileMenu()},
      {"FileQuit", w.FileQuit()},
      {"FileSeparator1", w.FileSeparator1()},
      {"FilePreferences", w.FilePreferences()},
      {"AppAbout", w.AppAbout()},
      {"FileClose", w.FileClose()},
  };
  for (const auto& [name, item] : items) {
    ASSERT_NE(item, nullptr) << name;
    EXPECT_EQ(item->Name, name);
    EXPECT_EQ(item, framework::FindMenuItem(name)) << name;
  }
  EXPECT_TRUE(w.HasMenuHandler("FileClose") && w.HasMenuHandler("EditUndo"));
  EXPECT_FALSE(w.HasMenuHandler("EditRedo"));

  // EnableMenuItems enables Close while the window is shown, and nothing while it is hidden.
  w.FileClose()->Enabled = false;
  w.SetVisible(false);
  w.Event_EnableMenuItems();
  EXPECT_FALSE(w.FileClose()->Enabled);
  w.Show();
  w.Event_EnableMenuItems();
  EXPECT_TRUE(w.FileClose()->Enabled);

  // Without a menu bar the accessors raise the framework's nil-object error.
  w.MenuBar = nullptr;
  EXPECT_THROW(w.FileClose(), framework::NilObjectException);
}

TEST_F(InspectionWindow, UndoAndCloseFromTheMenuBar) {
  ViewTextWindow& w = Review("opening \uE000");
  Desk().Activate(Desk().OwnPid());
  Desk().RunUntilIdle();
  w.KeyDown("x");
  ASSERT_NE(w.EditField1().Text(), "opening \uE000");
  framework::ChooseMenuPath({"Edit", "Undo"});
  EXPECT_EQ(w.EditField1().Text(), "opening \uE000");
  framework::ChooseMenuPath({"File", "Close"});
  EXPECT_EQ(framework::FindWindow("ViewTextWindow"), nullptr);
  EXPECT_FALSE(app().IsShowViewTextWindow);
  EXPECT_TRUE(Desk().Find(Desk().OwnPid())->hidden);
}

TEST_F(InspectionWindow, ThePictureShowsTheLinesInSight) {
  std::string text;
  for (int i = 1; i <= 20; ++i) text += "line " + std::to_string(i) + "\r";
  text += "\uE000";
  ViewTextWindow& w = Review(text);
  w.PushButton3().Press();
  const desk::ControlLook look = w.EditField1().Look();
  EXPECT_EQ(look.caption.rfind("line 14\r", 0), 0u) << look.caption;  // 8 lines: 14 to 21
  EXPECT_EQ(look.caption.substr(look.caption.size() - 3), "\uE000");
  const std::string picture = desk::DrawWindow(w.Look());
  EXPECT_NE(picture.find("line 20"), std::string::npos);
  EXPECT_EQ(picture.find("line 13"), std::string::npos);
}

// The picture follows the records: the frame around the large character has its grey top-left
// and bottom-right borders, and the focused text area, whose record turns the focus ring off,
// has none (a text area that keeps its ring shows it).
TEST_F(InspectionWindow, ThePictureDrawsTheRecordsBordersAndFocusRing) {
  ViewTextWindow& w = Review("text");
  w.EditField1().SetFocus();
  ASSERT_TRUE(w.EditField1().HasFocus());
  const std::string picture = desk::DrawWindow(w.Look());
  auto group = [&](const std::string& svg, const std::string& id) {
    const size_t at = svg.find("<g id=\"" + id + "\"");
    return at == std::string::npos ? std::string() : svg.substr(at, svg.find("</g>", at) - at);
  };
  const std::string frame = group(picture, "Rectangle1");
  for (const char* side : {"border-top-left", "border-bottom-right"}) {
    const size_t at = frame.find(side);
    ASSERT_NE(at, std::string::npos) << side << " missing:\n" << frame;
    EXPECT_EQ(frame.substr(frame.find("stroke=", at), 16), "stroke=\"#666666\"") << side;
  }
  EXPECT_EQ(frame.find("#000000"), std::string::npos) << frame;
  EXPECT_EQ(group(picture, "EditField1").find("focus-ring"), std::string::npos);

  w.EditField1().UseFocusRing = true;
  EXPECT_NE(group(desk::DrawWindow(w.Look()), "EditField1").find("focus-ring"), std::string::npos);
}

TEST_F(InspectionWindow, ResizingFollowsTheLocksAndStopsAtTheMinimum) {
  ViewTextWindow& w = Review("text");
  const uint64_t before = w.EditField1().TextView()->linesInSight();
  w.Resize(500, 400);
  EXPECT_EQ(w.EditField1().Width, 502);
  EXPECT_EQ(w.EditField1().Height, 346);
  EXPECT_EQ(w.StaticText1().Top, 387);
  EXPECT_EQ(w.StaticText1().Left, 5);
  EXPECT_EQ(w.PushButton3().Left, 20);
  EXPECT_EQ(w.Rectangle1().Top, 5);
  EXPECT_EQ(w.Label1().Left, 153);
  EXPECT_GT(w.EditField1().TextView()->linesInSight(), before);
  w.Resize(100, 100);
  EXPECT_EQ(w.Width, 260);
  EXPECT_EQ(w.Height, 200);
  EXPECT_EQ(w.EditField1().Width, 262);
  EXPECT_EQ(w.EditField1().Height, 146);
  EXPECT_EQ(w.StaticText1().Top, 187);
}

// ---- The window in the scenario console
// ---------------------------------------------------------

// The layout application in front with an insertion point, the user presses the paste key on a
// text that raises the warning and chooses review: the inspection window is open, key.
constexpr const char* kReviewed =
    "launch\n"
    "layoutapp launch \"/Applications/Adobe InDesign 2024/Adobe InDesign 2024.app\"\n"
    "layoutapp open Book\n"
    "layoutapp select insertion 0\n"
    "clipboard text \"\\u{1F1EF}\\u{1F1F5}\"\n"
    "answer-warning review\n"
    "run-paste\n";
constexpr int kReviewedLines = 7;

class InspectionWindowConsole : public testing_support::World {
 protected:
  // Plays the review, then `steps`; answers the transcript and sets `status`.
  static std::string Play(const std::string& steps, int& status) {
    std::istringstream in(kReviewed + steps);
    std::ostringstream out;
    status = console::Run(in, out);
    return out.str();
  }
};

// The user closes the inspection window with its close button: not while the preferences
// window's modal session runs, which blocks the application's other windows, but once it has
// ended.
TEST_F(InspectionWindowConsole, InspectorCloseIsRefusedWhileAnotherWindowIsModal) {
  struct Case {
    const char* when;
    const char* steps;
    bool refused;
  };
  const Case cases[] = {
      {"during the preferences' session",
       "menu-choose Vantrel \"Preferences...\"\ninspector close\n", true},
      // Closing the preferences hides the application: the user brings it back first.
      {"after it",
       "menu-choose Vantrel \"Preferences...\"\nclick PushButton2\nprocess activate Vantrel\n"
       "inspector close\n",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    int status = -1;
    const std::string t = Play(c.steps, status);
    const std::string refusal = "! line " + std::to_string(kReviewedLines + 2) +
                                ": ViewTextWindow is blocked by a modal window";
    EXPECT_EQ(status, c.refused ? 1 : 0) << t;
    EXPECT_EQ(t.find(refusal) != std::string::npos, c.refused) << t;
    EXPECT_EQ(t.find("window: ViewTextWindow closed") == std::string::npos, c.refused) << t;
  }
}

// `windows` tells how the user sees each window: a shown window of a hidden application is
// hidden with it, while one hidden by itself or minimised says so whether its application is
// hidden or not.
TEST_F(InspectionWindowConsole, WindowsSaysHowTheInspectionWindowIsSeen) {
  constexpr const char* kHide = "menu-choose Vantrel \"Hide Vantrel\"\n";
  const std::string hiddenByTheWarning =
      "process activate \"Adobe InDesign\"\nanswer-warning cancel\nrun-paste\n";
  struct Case {
    std::string steps;
    const char* seen;
  };
  const Case cases[] = {
      {"", "shown, key,"},
      {kHide, "hidden with its application,"},
      {std::string(kHide) + "process activate Vantrel\n", "shown, key,"},
      {std::string("menu-choose Window Minimize\n") + kHide, "in the Dock,"},
      {hiddenByTheWarning, "hidden,"},
      {hiddenByTheWarning + "app-hide Vantrel\n", "hidden,"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    int status = -1;
    const std::string t = Play(c.steps + "windows\n", status);
    EXPECT_EQ(status, 0) << t;
    const std::string line =
        "> windows\n  = ViewTextWindow \"Check Uncompositable Character\" "
        "of Vantrel, document, " +
        std::string(c.seen) + " 350 x 250";
    EXPECT_NE(t.find(line), std::string::npos) << t;
  }
}

// Next and the close button are clicked only on a window the user can see: one in the Dock or
// hidden, by itself or with its application, refuses the click and says where the window is, as
// `windows` does. A shown window is reached in front or behind, and once it is back from the Dock;
// while another window's modal session runs, the window ignores the click.
TEST_F(InspectionWindowConsole, NextAndCloseReachOnlyAWindowInSight) {
  constexpr const char* kMinimize = "menu-choose Window Minimize\n";
  constexpr const char* kHide = "menu-choose Vantrel \"Hide Vantrel\"\n";
  const std::string hiddenByTheWarning =
      "process activate \"Adobe InDesign\"\nanswer-warning cancel\nrun-paste\n";
  struct Case {
    std::string steps;
    const char* seen;  // nullptr: in sight
  };
  const Case cases[] = {
      {kMinimize, "in the Dock"},
      {kHide, "hidden with its application"},
      {std::string(kMinimize) + kHide, "in the Dock"},
      {hiddenByTheWarning, "hidden"},
      {hiddenByTheWarning + "app-hide Vantrel\n", "hidden"},
      {"", nullptr},
      {"process activate \"Adobe InDesign\"\n", nullptr},
      {std::string(kMinimize) + "dock restore \"Check Uncompositable Character\"\n", nullptr},
  };
  struct Action {
    const char* step;
    const char* done;  // what the click does
  };
  const Action actions[] = {{"next", "window: click on PushButton3\n"},
                            {"inspector close", "window: ViewTextWindow closed\n"}};
  for (const Action& action : actions) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(action.step) + " after " + c.steps);
      int status = -1;
      const std::string t = Play(c.steps + action.step + "\n", status);
      const std::string after = t.substr(t.rfind("> " + std::string(action.step)));
      EXPECT_EQ(status, c.seen ? 1 : 0) << t;
      EXPECT_EQ(after.find(action.done) != std::string::npos, !c.seen) << t;
      if (c.seen) {
        EXPECT_NE(after.find(": ViewTextWindow is " + std::string(c.seen) + "\n"),
                  std::string::npos)
            << t;
      }
    }
  }
  // Another window's modal session leaves the window in sight: Next is clicked and ignored.
  int status = -1;
  const std::string t = Play("menu-choose Vantrel \"Preferences...\"\nnext\n", status);
  EXPECT_EQ(status, 0) << t;
  EXPECT_NE(t.find("window: click on PushButton3 ignored: ViewTextWindow is blocked by a modal "
                   "window\n"),
            std::string::npos)
      << t;
}

}  // namespace

// A Command key that no enabled menu item takes reaches the text view, which types nothing for
// it (a beep); where the item is enabled, its key equivalent works.
TEST_F(InspectionWindow, KeyEquivalentsOfDisabledItemsAreNeverTyped) {
  ViewTextWindow& w = Review("Caf\u00E9 \U0001F1EF\U0001F1F5");
  Desk().Activate(Desk().OwnPid());
  Desk().RunUntilIdle();
  auto view = w.EditField1().TextView();
  struct Case {
    const char* keys;
    std::shared_ptr<framework::MenuItem> (ViewTextWindow::*item)() const;
  } cases[] = {{"Command+C", &ViewTextWindow::EditCopy},
               {"Command+X", &ViewTextWindow::EditCut},
               {"Command+V", &ViewTextWindow::EditPaste},
               {"Command+Shift+Z", &ViewTextWindow::EditRedo}};
  Desk().clipboard = desk::Clipboard{};  // nothing to paste
  for (const Case& c : cases) {
    view->setSelectedRange({0, 0});
    framework::UpdateMenus();
    ASSERT_FALSE((w.*c.item)()->Enabled) << c.keys;
    const size_t logged = Desk().Transcript().size();
    console::PressKeys(c.keys);
    Desk().RunUntilIdle();
    EXPECT_EQ(w.EditField1().Text(), "Caf\u00E9 \U0001F1EF\U0001F1F5") << c.keys;
    EXPECT_EQ(Selection(w), (NSRange{0, 0})) << c.keys;
    EXPECT_FALSE(view->canUndo()) << c.keys;
    const std::vector<std::string> after(Desk().Transcript().begin() + logged,
                                         Desk().Transcript().end());
    EXPECT_NE(std::find(after.begin(), after.end(),
                        "textview: " + std::string(c.keys) + " has no key binding: beep"),
              after.end())
        << c.keys;
  }
  // An enabled item takes its key: Command+A selects the whole text.
  console::PressKeys("Command+A");
  Desk().RunUntilIdle();
  EXPECT_EQ(Selection(w), (NSRange{0, view->textLength()}));
}

// Cut, Copy and Delete follow the text view's selection, as the view validates each command.
TEST_F(InspectionWindow, EditCommandsAreEnabledByTheSelection) {
  ViewTextWindow& w = Review("some text");
  Desk().clipboard = desk::Clipboard{desk::Clipboard::Kind::Text, "x", "UTF-8"};
  Desk().Activate(Desk().OwnPid());
  Desk().RunUntilIdle();
  struct Case {
    const char* name;
    NSRange selection;
    bool cutCopyDelete;
  } cases[] = {{"caret only", {0, 0}, false}, {"a selected word", {5, 4}, true}};
  for (const Case& c : cases) {
    w.EditField1().TextView()->setSelectedRange(c.selection);
    framework::UpdateMenus();
    EXPECT_EQ(w.EditCut()->Enabled, c.cutCopyDelete) << c.name;
    EXPECT_EQ(w.EditCopy()->Enabled, c.cutCopyDelete) << c.name;
    EXPECT_EQ(w.EditClear()->Enabled, c.cutCopyDelete) << c.name;
    EXPECT_TRUE(w.EditPaste()->Enabled) << c.name;
  }
}

// text-type types what it is given, capitals included (each as Shift with its letter's key), and
// Shift+Delete reaches the text view through the window as Delete does.
TEST_F(InspectionWindowConsole, TextTypeTypesWhatItIsGiven) {
  std::istringstream in(
      "launch\n"
      "layoutapp launch \"/Applications/Adobe InDesign 2024/Adobe InDesign 2024.app\"\n"
      "layoutapp open Book\n"
      "layoutapp select insertion 0\n"
      "clipboard text \"A\\u{E000}B\"\n"
      "answer-warning review\n"
      "run-paste\n"
      "text-select 0 3\n"
      "text-type \"Hello, World! \\u{C9}Q\\nZy\"\n"
      "inspector-look\n"
      "text-key Shift+Delete\n"
      "inspector-look\n");
  std::ostringstream out;
  ASSERT_EQ(console::Run(in, out), 0) << out.str();
  const std::string t = out.str();
  const size_t typed = t.find("  = 1| Hello, World! \u00C9Q\\n\n  = 2| Zy|\n");
  ASSERT_NE(typed, std::string::npos) << t;
  EXPECT_NE(t.find("  = 1| Hello, World! \u00C9Q\\n\n  = 2| Z|\n", typed), std::string::npos) << t;
  EXPECT_EQ(t.find("beep"), std::string::npos) << t;
}
