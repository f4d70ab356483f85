// The Dock with the kit's application delegate, the platform's About panel, pictures of windows
// rendered by a real SVG renderer, and modal sessions inside the scenario console.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/console/Scenario.h"
#include "platform/appkit/Application.h"
#include "platform/desk/Dock.h"
#include "platform/desk/WindowPicture.h"
#include "platform/desk/Windows.h"
#include "platform/framework/CheckBox.h"
#include "platform/framework/GroupBox.h"
#include "platform/framework/PushButton.h"
#include "platform/framework/Window.h"
#include "platform/kit/NSApplicationDelegateMBS.h"
#include "tests/unit/support/World.h"

namespace {

using testing_support::World;

// ---- The Dock
// ------------------------------------------------------------------------------------

struct CountingItem : kit::NSMenuItemMBS {
  using kit::NSMenuItemMBS::NSMenuItemMBS;
  void Event_Action() override { ++chosen; }
  int chosen = 0;
};

// A delegate that answers a menu of the given items, keeping the items alive.
struct Delegate : kit::NSApplicationDelegateMBS {
  std::shared_ptr<kit::NSMenuMBS> Event_applicationDockMenu() override {
    ++requests;
    auto menu = std::make_shared<kit::NSMenuMBS>("");
    for (const auto& item : items) menu->addItem(item);
    return menu;
  }
  std::vector<std::shared_ptr<CountingItem>> items;
  int requests = 0;
};

class Dock : public World {};

TEST_F(Dock, OpeningAsksTheDelegateEachTimeAndAChoiceRaisesTheItemsAction) {
  Launch();
  Delegate delegate;
  auto item = std::make_shared<CountingItem>("Settings", "");
  delegate.items = {item};
  for (int i = 1; i <= 2; ++i) {
    desk::dock().Open(Desk().OwnPid());
    EXPECT_FALSE(desk::dock().Shown());  // the application answers in an event
    Desk().RunUntilIdle();
    ASSERT_TRUE(desk::dock().Shown());
    EXPECT_EQ(delegate.requests, i);
  }
  desk::dock().Choose("Settings");
  EXPECT_FALSE(desk::dock().Shown());
  Desk().RunUntilIdle();
  EXPECT_EQ(item->chosen, 1);
  EXPECT_THROW(desk::dock().Choose("Settings"), desk::DeskError);  // the menu has closed
}

TEST_F(Dock, DisabledItemsAndReleasedItemsDoNothing) {
  Launch();
  Delegate delegate;
  auto disabled = std::make_shared<CountingItem>("Off", "");
  disabled->Enabled = false;
  auto released = std::make_shared<CountingItem>("Gone", "");
  delegate.items = {disabled, released};
  desk::dock().Open(Desk().OwnPid());
  Desk().RunUntilIdle();
  desk::dock().Choose("Off");
  EXPECT_EQ(disabled->chosen, 0);

  desk::dock().Open(Desk().OwnPid());
  Desk().RunUntilIdle();
  std::weak_ptr<CountingItem> weak = released;
  delegate.items.clear();
  released.reset();
  desk::dock().Choose("Gone");
  Desk().RunUntilIdle();  // the object is gone: nothing to raise
  EXPECT_TRUE(weak.expired());
}

// The menu closes when its application ends: neither a later choice nor one made just before the
// end reaches the item, and a relaunch does not bring the old menu back.
TEST_F(Dock, TheMenuClosesWhenItsApplicationEnds) {
  for (const bool choosesFirst : {false, true}) {
    SCOPED_TRACE(choosesFirst ? "chosen, then the application ends" : "the application ends");
    Launch();
    Delegate delegate;
    auto item = std::make_shared<CountingItem>("Settings", "");
    delegate.items = {item};
    desk::dock().Open(Desk().OwnPid());
    Desk().RunUntilIdle();
    ASSERT_TRUE(desk::dock().Shown());
    if (choosesFirst) desk::dock().Choose("Settings");
    Desk().Terminate(Desk().OwnPid());
    EXPECT_FALSE(desk::dock().Shown());
    if (!choosesFirst) {
      EXPECT_THROW(desk::dock().Choose("Settings"), desk::DeskError);
    }
    Desk().RunUntilIdle();
    EXPECT_EQ(item->chosen, 0);

    Launch();
    EXPECT_FALSE(desk::dock().Shown());
    EXPECT_THROW(desk::dock().Choose("Settings"), desk::DeskError);
    Desk().RunUntilIdle();
    EXPECT_EQ(item->chosen, 0);
    Desk().Terminate(Desk().OwnPid());
  }
}

TEST_F(Dock, OnlyTheNewestDelegateAnswersAndNoneAfterItIsDestroyed) {
  Launch();
  auto first = std::make_unique<Delegate>();
  auto second = std::make_unique<Delegate>();
  first.reset();  // the older one going does not take the newer one's place away
  desk::dock().Open(Desk().OwnPid());
  Desk().RunUntilIdle();
  EXPECT_EQ(second->requests, 1);
  second.reset();
  EXPECT_FALSE(desk::dock().HasMenuProvider(Desk().OwnPid()));
  desk::dock().Open(Desk().OwnPid());
  Desk().RunUntilIdle();
  ASSERT_FALSE(desk::dock().Shown());
}

// ---- The About panel
// -----------------------------------------------------------------------------

class AboutPanel : public World {};

TEST_F(AboutPanel, ShowsTheBundlesValuesOnceAndCloses) {
  Launch();
  appkit::Id shared = appkit::Send(appkit::NSClassFromString("NSApplication"), "sharedApplication");
  appkit::Send(shared, "orderFrontStandardAboutPanel:", {appkit::Id()});
  appkit::Send(shared, "orderFrontStandardAboutPanel:", {appkit::Id()});
  ASSERT_EQ(desk::windows().Ordered().size(), 1u);
  desk::DeskWindow* panel = desk::windows().KeyWindow();
  ASSERT_NE(panel, nullptr);
  const desk::WindowLook look = panel->Look();
  std::vector<std::string> texts;
  for (const auto& c : look.controls) texts.push_back(c.caption);
  EXPECT_EQ(texts, (std::vector<std::string>{"Vantrel", "Version 1.4.0",
                                             "Copyright \u00A9 2026 The Vantrel developers"}));
  EXPECT_TRUE(look.closeButton);

  panel->UserClose();
  EXPECT_TRUE(desk::windows().Ordered().empty());
  EXPECT_EQ(desk::windows().KeyWindow(), nullptr);
}

// ---- Pictures
// ------------------------------------------------------------------------------------

// A window with a group box, a check box inside it and a default button.
class Sample : public framework::Window {
 public:
  Sample() : framework::Window("Sample") {}
  void Layout() override {
    Title = "Sample <&>";
    Width = 240;
    Height = 160;
  }
  void CreateControls() override {
    auto& group = AddControl(std::make_unique<framework::GroupBox>("Group"));
    group.Left = 10, group.Top = 10, group.Width = 200, group.Height = 100;
    auto& box = AddControl(std::make_unique<framework::CheckBox>("Box"));
    box.SetParent(&group);
    box.Left = 20, box.Top = 20, box.Width = 150, box.Height = 40;
    box.Caption = "two\rlines";
    box.SetValue(true);
    auto& ok = AddControl(std::make_unique<framework::PushButton>("OK"));
    ok.Left = 150, ok.Top = 125, ok.Width = 70, ok.Height = 20;
    ok.Default = true;
    ok.Caption = "OK";
  }
};

// Width and height from a PNG file's header.
std::pair<uint32_t, uint32_t> PngSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
  auto be32 = [&](size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
  };
  return {be32(16), be32(20)};
}

class Picture : public World {};

TEST_F(Picture, RendersWithARealSvgRendererAtTheWindowsSizeWithItsTitleBar) {
  Launch();
  Sample& w = framework::AddWindow(std::make_shared<Sample>());
  const std::string svg = desk::DrawWindow(w.Look());
  EXPECT_NE(svg.find("Sample &lt;&amp;&gt;"), std::string::npos);  // the title, escaped
  EXPECT_NE(svg.find(">two</text>"), std::string::npos);           // one text per caption line
  EXPECT_NE(svg.find(">lines</text>"), std::string::npos);

  const std::string dir = PreferencesFolder();
  desk::WriteWindowPicture(w.Look(), dir + "/sample.svg");
  const std::string command = "rsvg-convert -o '" + dir + "/sample.png' '" + dir + "/sample.svg'";
  ASSERT_EQ(std::system(command.c_str()), 0) << "rsvg-convert (librsvg2-bin) could not render it";
  EXPECT_EQ(PngSize(dir + "/sample.png"),
            std::make_pair(uint32_t{240}, uint32_t{160 + desk::kPictureTitleBarHeight}));

  // Disabled controls are greyed.
  w.FindControl("Group")->SetEnabled(false);
  const std::string greyed = desk::DrawWindow(w.Look());
  EXPECT_NE(greyed.find("id=\"Box\" data-kind=\"CheckBox\" data-frame=\"20 42 150 40\" "
                        "opacity=\"0.4\""),
            std::string::npos);
}

// A window of the given width and title bar buttons with one label, for the picture's texts.
desk::WindowLook LabelWindow(const std::string& title, const std::string& caption,
                             int64_t width = 400, bool buttons = true) {
  desk::WindowLook look;
  look.name = "Texts";
  look.title = title;
  look.kind = "document";
  look.frame = {0, 0, width, 60};
  look.closeButton = look.minimizeButton = look.zoomButton = buttons;
  desk::ControlLook label;
  label.kind = "Label";
  label.name = "Label1";
  label.frame = {10, 10, 380, 40};
  label.caption = caption;
  look.controls.push_back(label);
  return look;
}

// The texts of a picture's <text> elements, in order; each must keep its spaces as they are.
std::vector<std::string> DrawnTexts(const std::string& svg) {
  std::vector<std::string> texts;
  for (size_t at = svg.find("<text "); at != std::string::npos; at = svg.find("<text ", at + 1)) {
    const size_t open = svg.find('>', at) + 1;
    EXPECT_NE(svg.substr(at, open - at).find(" xml:space=\"preserve\""), std::string::npos)
        << svg.substr(at, open - at);
    texts.push_back(svg.substr(open, svg.find("</text>", open) - open));
  }
  return texts;
}

// Whatever a window's title and controls hold, the picture is a document that an XML parser (the
// SVG renderer's) takes: characters XML forbids and bytes that are not UTF-8 are drawn as U+FFFD,
// and every text keeps its runs of spaces.
TEST_F(Picture, AnyTextIsDrawnAsValidXmlWithItsSpaces) {
  using namespace std::string_literals;
  const std::string R = "\uFFFD";
  struct Case {
    std::string text;
    std::string drawn;
  };
  const Case cases[] = {
      {"a\uFFFEb\uFFFFc", "a" + R + "b" + R + "c"},
      {"\f\x01\x1F\0|\t\x7F"s, R + R + R + R + "|\t\x7F"},  // tab and DEL are XML characters
      {"\xff|\xC0\x80|\xED\xA0\x80|\xE3\x81", R + "|" + R + R + "|" + R + R + R + "|" + R},
      {"\U0001F1EF\U0001F1F5 \u3042\uFFFD <&>\"",
       "\U0001F1EF\U0001F1F5 \u3042\uFFFD &lt;&amp;&gt;&quot;"},
      {"  indented,   three spaces ", "  indented,   three spaces "},
  };
  const std::string dir = PreferencesFolder();
  for (const Case& c : cases) {
    const desk::WindowLook look = LabelWindow(c.text, c.text);
    const std::string svg = desk::DrawWindow(look);
    EXPECT_EQ(DrawnTexts(svg), (std::vector<std::string>{c.drawn, c.drawn})) << svg;
    desk::WriteWindowPicture(look, dir + "/texts.svg");
    const std::string command =
        "rsvg-convert -o '" + dir + "/texts.png' '" + dir + "/texts.svg' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << svg;
  }
}

// A title is centred over its bar and moves right where it would reach the buttons; too long for
// the room right of them (8 points clear, and 8 from the bar's right end) it is cut after a whole
// composed character and ends with an ellipsis. It is measured at the bold sans-serif's own widths
// at 13 points, never narrower than drawn: a Latin letter from 4.5 points (i) to 14.4 (W), a wide
// character 13, any other character (a regional indicator, U+FFFD, the ellipsis) 15.21. It is
// drawn from its left end, which with the three buttons is 67 points or more from the bar's left.
TEST_F(Picture, ATitleKeepsClearOfTheButtonsAndTooLongEndsWithAnEllipsis) {
  struct Case {
    std::string title;
    int64_t width;
    bool buttons;  // else 8 points from each end
    std::string shown;
    double left;  // of the drawn title
  };
  const Case cases[] = {
      {"Sample", 200, true, "Sample", (200 - 54.288) / 2},  // centred
      {"Untitled", 180, true, "Untitled", 67},              // 59.332 points, moved right
      {"Untitled", 180, false, "Untitled", (180 - 59.332) / 2},
      {"\u3042\u3044\u3046\u3048\u304A\u304B", 200, true, "\u3042\u3044\u3046\u3048\u304A\u304B",
       67},
      {"Check Uncompositable Character", 350, true, "Check Uncompositable Character",
       67},  // the inspection window's, 243.1 points in 275
      // Capitals are wider than small letters: 256 points do not fit in 225.
      {"MEMO: WOMEN'S WORLD MUSEUM", 300, true, "MEMO: WOMEN'S WORLD M\u2026", 67},
      {"Untitled", 120, true, "Unt\u2026", 67},  // 45 points of room
      {"\u3042\u3044\u3046\u3048\u304A\u304B", 120, true, "\u3042\u3044\u2026", 67},
      {"a\U0001F1EF\U0001F1F5\U0001F1EF\U0001F1F5\U0001F1EF\U0001F1F5", 140, true,
       "a\U0001F1EF\U0001F1F5\u2026", 67},  // never half a flag
      {"Untitled", 75, true, "", 67},       // no room at all
      {"a\uFFFE<b>c d e f g h", 140, true, "a\uFFFD&lt;b\u2026", 67},
  };
  for (const Case& c : cases) {
    const std::string svg = desk::DrawWindow(LabelWindow(c.title, "", c.width, c.buttons));
    const std::vector<std::string> texts = DrawnTexts(svg);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0], c.shown) << c.title << " in " << c.width;
    const size_t x = svg.find("<text x=\"");
    ASSERT_NE(x, std::string::npos);
    const std::string element = svg.substr(x, svg.find('>', x) - x);
    EXPECT_NE(element.find(" text-anchor=\"start\""), std::string::npos) << element;
    EXPECT_NEAR(std::stod(svg.substr(x + 9)), c.left, 0.01) << c.title << " in " << c.width;
  }
}

// A picture that cannot be written fails the step, whether the file cannot be made or its bytes
// cannot be stored, and the scenario stops there.
TEST_F(Picture, APictureThatCannotBeWrittenFailsTheStep) {
  const std::string dir = PreferencesFolder();
  for (const std::string& path : {std::string("/dev/full"), dir + "/missing/picture.svg", dir}) {
    EXPECT_THROW(desk::WriteWindowPicture(LabelWindow("Texts", "text"), path), desk::DeskError)
        << path;
  }
  std::istringstream in(
      "launch\nmenu-choose Vantrel \"About Vantrel\"\npicture /dev/full\n"
      "windows\n");
  std::ostringstream out;
  EXPECT_EQ(console::Run(in, out), 1);
  EXPECT_NE(out.str().find("! line 3: cannot write the picture /dev/full\n"), std::string::npos)
      << out.str();
  EXPECT_EQ(out.str().find("written"), std::string::npos) << out.str();
}

// ---- Modal sessions in the scenario console
// ------------------------------------------------------

class Modal : public framework::Window {
 public:
  Modal() : framework::Window("Modal") {}
  void CreateControls() override {
    auto& done = AddControl(std::make_unique<framework::PushButton>("Done"));
    done.Default = true;
    done.Action = [this](framework::PushButton&) { Close(); };
  }
};

const console::Steps modalStep("test-modal", "test-modal  (opens a modal test window)",
                               [](const console::Step&, console::Output& out) {
                                 desk::desk().Post("open modal", [] {
                                   framework::AddWindow(std::make_shared<Modal>()).ShowModal();
                                   desk::desk().Log("test", "modal returned");
                                 });
                                 out.Line("asked");
                               });

class ConsoleModal : public World {};

TEST_F(ConsoleModal, StepsAfterTheOneThatOpenedTheWindowPlayInsideItsSession) {
  std::istringstream in("launch\ntest-modal\nwindows\nclick Done\nwindows\n");
  std::ostringstream out;
  EXPECT_EQ(console::Run(in, out), 0);
  const std::string t = out.str();
  // The window's session runs the following steps; it returns once Done closed the window.
  const size_t shown = t.find("Modal \"\" of Vantrel, document, shown, key, modal");
  const size_t returned = t.find("test: modal returned");
  const size_t after = t.find("> windows", t.find("> click Done"));
  ASSERT_NE(shown, std::string::npos) << t;
  ASSERT_NE(returned, std::string::npos) << t;
  EXPECT_LT(shown, returned);
  EXPECT_LT(returned, after);
}

TEST_F(ConsoleModal, ScenarioEndingWithTheWindowOpenReportsItAndEndsCleanly) {
  std::istringstream in("launch\ntest-modal\nwindows\n");
  std::ostringstream out;
  EXPECT_EQ(console::Run(in, out), 0);
  EXPECT_NE(out.str().find("= the scenario ends with the modal window Modal still open"),
            std::string::npos)
      << out.str();
  EXPECT_EQ(out.str().find("test: modal returned"), std::string::npos);
}

TEST_F(ConsoleModal, AFailingStepInsideTheSessionFailsTheScenarioOnce) {
  std::istringstream in("launch\ntest-modal\nclick Nothing\nwindows\n");
  std::ostringstream out;
  EXPECT_EQ(console::Run(in, out), 1);
  EXPECT_NE(out.str().find("! line 3: Modal has no control Nothing"), std::string::npos)
      << out.str();
  EXPECT_EQ(out.str().find("> windows"), std::string::npos);
  EXPECT_EQ(out.str().find("still open"), std::string::npos);
}

// Steps the user cannot carry out as written stop the scenario at their line with nothing done,
// and the keys of a press come one after another, each after what the one before caused.
struct ConsoleCase {
  const char* name;
  const char* scenario;
  int status;
  std::vector<std::string> inOrder;  // lines of the transcript, in this order
  std::string absent;                // never in the transcript
};

void PrintTo(const ConsoleCase& c, std::ostream* os) {
  *os << c.name;
}

class ConsoleSteps : public World, public ::testing::WithParamInterface<ConsoleCase> {};

TEST_P(ConsoleSteps, PlayAsTheUserCan) {
  const ConsoleCase& c = GetParam();
  std::istringstream in(c.scenario);
  std::ostringstream out;
  EXPECT_EQ(console::Run(in, out), c.status) << out.str();
  size_t at = 0;
  for (const std::string& line : c.inOrder) {
    at = out.str().find(line, at);
    ASSERT_NE(at, std::string::npos) << line << " missing or out of order in\n" << out.str();
  }
  EXPECT_EQ(out.str().find(c.absent), std::string::npos) << out.str();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConsoleSteps,
    ::testing::Values(
        ConsoleCase{"menuOfABackgroundApplication",
                    "launch background\nmenu-choose Vantrel \"Preferences...\"\nwindows\n",
                    1,
                    {"! line 2: Vantrel is not in front: the menu bar on screen is Finder's"},
                    "PrefsWindow opened"},
        ConsoleCase{"menuOfAHiddenApplication",
                    "launch\npress Command+H\nmenu-choose Vantrel \"Show All\"\n",
                    1,
                    {"desk: hid Vantrel", "! line 3: Vantrel is not in front"},
                    "showed Vantrel"},
        // The bar on screen is the Finder's: Vantrel's is not shown, and its menus are not updated.
        ConsoleCase{"menuBarOfABackgroundApplication",
                    "launch background\nmenu-bar\n",
                    1,
                    {"! line 2: Vantrel is not in front: the menu bar on screen is Finder's"},
                    "Edit:"},
        ConsoleCase{"dockMenuOfAnEndedApplication",
                    "launch\ndock open\nquit\ndock choose \"Preferences...\"\n",
                    1,
                    {"desk: terminated Vantrel",
                     "! line 4: no dock menu is shown: it closed when its application ended"},
                    "dock: chose"},
        // The key after the one that closes the modal window comes once its session has ended:
        // Preferences... is enabled again.
        ConsoleCase{"keysAfterTheOneThatClosesAModalWindow",
                    "launch\ntest-modal\npress Return Command+,\n",
                    0,
                    {"window: Modal modal session ends", "test: modal returned",
                     "key: Command+, reaches Vantrel", "menu: chose Vantrel > Preferences...",
                     "window: PrefsWindow modal session begins"},
                    "is disabled"},
        // text-key reaches only a window that takes keys, and only with keys the keyboard has.
        ConsoleCase{"aTextKeyThatIsNoKey",
                    "launch\ntext-key Left Bogus\n",
                    1,
                    {"! line 2: not a key: Bogus"},
                    "textview"},
        ConsoleCase{"aTextKeyWithoutAKeyWindow",
                    "launch\ntext-key Return\n",
                    1,
                    {"! line 2: the application has no key window"},
                    "textview"},
        ConsoleCase{"aPressWithAWordThatIsNoKey",
                    "launch\npress Command+, Bogus\n",
                    1,
                    {"! line 2: not a key: Bogus"},
                    "Command+, reaches"},
        // The paste is the application's code: with no process of it there is no paste, whether
        // the text needs the warning or not.
        ConsoleCase{"aPasteBeforeTheLaunch",
                    "clipboard text \"\\u{1F1EF}\\u{1F1F5}\"\nrun-paste\n",
                    1,
                    {"! line 2: the application is not running"},
                    "dialog:"},
        ConsoleCase{"aPasteOfPlainTextAfterTheApplicationQuit",
                    "launch\nquit\nclipboard text \"plain\"\nrun-paste trim\n",
                    1,
                    {"desk: terminated Vantrel", "! line 4: the application is not running"},
                    "display: gamma"}),
    [](const ::testing::TestParamInfo<ConsoleCase>& info) { return info.param.name; });

class ConsoleNotRunning : public World {};

// Every step that reaches the application (its code, its windows, its settings in memory) fails
// while it is not running, before its launch as after it quit or was killed, and does nothing.
TEST_F(ConsoleNotRunning, StepsOnTheApplicationFailAndDoNothing) {
  const char* const steps[] = {"quit",
                               "dock open",
                               "menu-bar",
                               "menu-choose Edit Copy",
                               "settings",
                               "key-settings Zoom=true",
                               "command fit-page",
                               "command show-hide",
                               "bridge frontmost",
                               "bridge set-text x",
                               "run-paste",
                               "run-paste trim",
                               "inspector",
                               "inspector close",
                               "next",
                               "inspector-look",
                               "text-type x",
                               "text-key Left",
                               "text-click EditField1 0",
                               "text-select 0 0",
                               "controls",
                               "click PushButton1",
                               "click-at 10 10",
                               "tick CheckBox1",
                               "untick CheckBox1",
                               "pick PopupMenu1 Row",
                               "resize 300 200",
                               "close-window"};
  struct When {
    const char* name;
    const char* steps;
    int lines;
  };
  const When whens[] = {{"before the launch", "", 0},
                        {"after it quit", "launch\nquit\n", 2},
                        {"after it was killed", "launch\nprocess quit Vantrel\n", 2}};
  for (const When& when : whens) {
    for (const std::string step : steps) {
      SCOPED_TRACE(std::string(when.name) + ": " + step);
      // A text that needs the warning, which the application's paste would show.
      std::istringstream in(std::string(when.steps) +
                            "layoutapp launch /Applications/InDesign.app\n"
                            "clipboard text \"\\u{1F1EF}\\u{1F1F5}\"\n" +
                            step + "\n");
      std::ostringstream out;
      EXPECT_EQ(console::Run(in, out), 1) << out.str();
      const std::string t = out.str();
      const size_t played = t.rfind("> " + step + "\n");
      ASSERT_NE(played, std::string::npos) << t;
      EXPECT_EQ(t.substr(played + step.size() + 3),
                "! line " + std::to_string(when.lines + 3) + ": the application is not running\n")
          << t;
    }
  }
}

}  // namespace
