// Fit, zoom and the show/hide of layout aids, run in the model of the layout application.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/InDesign.h"
#include "engine/SetGrids.h"
#include "engine/forPlefs.h"
#include "platform/layoutapp/LayoutApp.h"
#include "tests/unit/support/World.h"

namespace {

using layoutapp::LayoutApp;
using testing_support::World;

using Aids = std::array<bool, layoutapp::kAidCount>;

// Each test starts with the layout application's model launched and a document named Book open.
// The desk is run until idle, so the open has finished before the test body. Host looks the model
// up by pid on each call.
class ViewCommands : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    pid_ = layoutapp::Launch("/Applications/Adobe InDesign 2024/Adobe InDesign 2024.app");
    Host().OpenDocument("Book");
    Desk().RunUntilIdle();
  }
  LayoutApp& Host() { return *layoutapp::ModelOf(pid_); }
  // Shown and Show read and write every aid by index, so an Aids array compares whole states in
  // one EXPECT_EQ.
  Aids Shown() {
    Aids a{};
    for (int i = 0; i < layoutapp::kAidCount; ++i) a[i] = Host().AidShown(i);
    return a;
  }
  void Show(const Aids& aids) {
    for (int i = 0; i < layoutapp::kAidCount; ++i) Host().SetAidShown(i, aids[i]);
  }
  // Each wanted flag is copied into its preference global, and MakeShowHideSetting is called only
  // after all eight are written.
  void Settings(const Aids& wanted) {
    forPlefs::prefsShowLayoutGrids = wanted[layoutapp::kLayoutGrids];
    forPlefs::prefsShowFrameGrids = wanted[layoutapp::kFrameGrids];
    forPlefs::prefsShowCharacterCount = wanted[layoutapp::kCharacterCount];
    forPlefs::prefsShowFrameEdges = wanted[layoutapp::kFrameEdges];
    forPlefs::prefsShowGuides = wanted[layoutapp::kGuides];
    forPlefs::prefsShowDocumentGrid = wanted[layoutapp::kDocumentGrid];
    forPlefs::prefsShowBaselineGrid = wanted[layoutapp::kBaselineGrid];
    forPlefs::prefsShowInvisibles = wanted[layoutapp::kInvisibles];
    SetGrids::MakeShowHideSetting();
  }
  int64_t pid_ = 0;
};

//                          layout frame  count  edges  guides docgrid baseline invisibles
const Aids kNone{};
// Positions follow the column header above. The defaults show layout grids, frame grids, frame
// edges and guides; kBaselineOnly shows only the seventh column.
const Aids kDefaults{true, true, false, true, true, false, false, false};
const Aids kBaselineOnly{false, false, false, false, false, false, true, false};
const Aids kAll{true, true, true, true, true, true, true, true};

TEST_F(ViewCommands, ShowHidePressesFollowTheSettings) {
  struct Case {
    const char* name;
    Aids settings;
    Aids before;
    std::vector<Aids> afterEachPress;
  };
  // Each entry of afterEachPress is the state after one more run of SetGrids::Run. From all
  // hidden, the defaults appear, then everything hides, then the defaults return. With all
  // settings false, presses change nothing.
  const Case cases[] = {
      {"defaults from all hidden", kDefaults, kNone, {kDefaults, kNone, kDefaults}},
      // An aid the settings do not select is hidden first, then the selected ones appear.
      {"only an unselected aid shown", kDefaults, kBaselineOnly, {kNone, kDefaults}},
      {"every setting false", kNone, kNone, {kNone, kNone}},
      {"everything shown, everything wanted", kAll, kAll, {kNone, kAll}},
  };
  // Settings and starting state are set again for each case, so a case does not inherit what the
  // previous case's presses left shown.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings(c.settings);
    Show(c.before);
    for (const Aids& expected : c.afterEachPress) {
      SetGrids::Run();
      EXPECT_EQ(Shown(), expected);
    }
  }
}

TEST_F(ViewCommands, SelectionToolIsChosenOnlyForMajorVersions18And19) {
  struct Case {
    const char* version;
    bool selectionTool;
  };
  // Majors 18 and 19 switch the tool to SELECTION_TOOL; 17.0 and 20.0 leave it as it was.
  const Case cases[] = {{"17.0", false}, {"18.5", true}, {"19.0.1", true}, {"20.0", false}};
  Settings(kDefaults);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    Host().SetVersion(c.version);
    // The tool is reset to TYPE_TOOL before each run, so a switch made in an earlier case cannot
    // make a later one pass.
    Host().SetCurrentTool("TYPE_TOOL");
    SetGrids::Run();
    EXPECT_EQ(Host().CurrentTool() == "SELECTION_TOOL", c.selectionTool) << Host().CurrentTool();
  }
}

// Fit reports the last fit command. Zooming in clears it to "", and zoom out is compared with the
// zoomed-in value, not the fitted one.
TEST_F(ViewCommands, FitAndZoomCommandsReachTheView) {
  InDesign::ZoomFitSpread();
  EXPECT_EQ(Host().Fit(), "spread");
  InDesign::ZoomFitPage();
  EXPECT_EQ(Host().Fit(), "page");
  const double fitted = Host().Zoom();

  InDesign::ZoomIn();
  const double zoomedIn = Host().Zoom();
  EXPECT_GT(zoomedIn, fitted);
  EXPECT_EQ(Host().Fit(), "");
  InDesign::ZoomOut();
  EXPECT_LT(Host().Zoom(), zoomedIn);
}

// The JavaScript body each command hands to the layout application, byte for byte.
TEST_F(ViewCommands, EachCommandSendsItsBody) {
  struct Case {
    const char* name;
    void (*command)();
    const char* body;
  };
  // Bodies must match exactly, tabs, blank lines and comments included. ZoomIn's body opens with
  // "try {\n\n\n\t" while ZoomOut's opens with "try {\n\n\t\n\t". In the select-nothing bodies the
  // first menu action sits in its own try, which lets the zoom still run when that action throws.
  const Case cases[] = {
      {"fit page", InDesign::ZoomFitPage, "app.menuActions.itemByID(118788).invoke();"},
      {"fit spread", InDesign::ZoomFitSpread, "app.menuActions.itemByID(118787).invoke();"},
      {"zoom in, select nothing", InDesign::ZoomIn_SelectNothing,
       "try {\n\n\t\n\t//選択解除\n\ttry {\n\t\tapp.menuActions.itemByID(278).invoke();\n"
       "\t} catch (e) {}\n\n\t//ズームイン\n\tapp.menuActions.itemByID(118785).invoke();\n\t\n"
       "} catch (e) {}"},
      {"zoom out, select nothing", InDesign::ZoomOut_SelectNothing,
       "try {\n\n\t\n\t//選択解除\n\ttry {\n\t\tapp.menuActions.itemByID(278).invoke();\n"
       "\t} catch (e) {}\n\n\t//ズームアウト\n\tapp.menuActions.itemByID(118786).invoke();\n\t\n"
       "} catch (e) {}"},
      {"zoom in", InDesign::ZoomIn,
       "try {\n\n\n\t//ズームイン\n\tapp.menuActions.itemByID(118785).invoke();\n\t\n"
       "} catch (e) {}"},
      {"zoom out", InDesign::ZoomOut,
       "try {\n\n\t\n\t//ズームアウト\n\tapp.menuActions.itemByID(118786).invoke();\n\t\n"
       "} catch (e) {}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Counting scripts before and after requires exactly one script per command; ASSERT stops the
    // case before back() is read on an unexpected count.
    const size_t received = Host().Scripts().size();
    c.command();
    ASSERT_EQ(Host().Scripts().size(), received + 1);
    EXPECT_EQ(Host().Scripts().back().language, "javascript");
    EXPECT_EQ(Host().Scripts().back().text, c.body);
  }
}

TEST_F(ViewCommands, ZoomWithDeselectClearsTheSelectionAndKeepsGoingWhenDeselectFails) {
  struct Case {
    const char* name;
    void (*command)();
    bool zoomsIn;
  };
  const Case cases[] = {{"zoom in", InDesign::ZoomIn_SelectNothing, true},
                        {"zoom out", InDesign::ZoomOut_SelectNothing, false}};
  Host().SetStory("Some text");
  for (const Case& c : cases) {
    for (const bool deselectFails : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (deselectFails ? ", deselect fails" : ""));
      // The failing pass marks kDeselect as failing and the other passes 0. The second pass's
      // failure is set explicitly and does not depend on the first.
      Host().FailMenuAction(deselectFails ? layoutapp::kDeselect : 0);
      // The selection is made again in every pass, since a successful deselect in the previous
      // pass cleared it.
      Host().Select({"text", 0, 4});
      const double before = Host().Zoom();
      c.command();
      // A failed deselect leaves the selection, and the zoom still runs.
      EXPECT_EQ(Host().CurrentSelection().cls, deselectFails ? "text" : "");
      if (c.zoomsIn) {
        EXPECT_GT(Host().Zoom(), before);
      } else {
        EXPECT_LT(Host().Zoom(), before);
      }
    }
  }
}

TEST_F(ViewCommands, ZoomWithoutDeselectKeepsTheSelection) {
  Host().SetStory("Some text");
  // The selection {"text", 5, 4} covers characters 5 to 8 of "Some text", which are "text", the
  // value SelectedText must still return after zooming out.
  Host().Select({"text", 5, 4});
  InDesign::ZoomOut();
  EXPECT_EQ(Host().CurrentSelection().cls, "text");
  EXPECT_EQ(Host().SelectedText(), "text");
}

// First, with no document, neither a fit nor a show/hide run sends a script. Then, with the
// document back but the Finder process active, neither a fit nor a given show/hide script is sent,
// and guides stay hidden.
TEST_F(ViewCommands, NothingRunsWithoutADocumentOrWithTheHostBehind) {
  Host().CloseDocument();
  const size_t received = Host().Scripts().size();
  InDesign::ZoomFitPage();
  SetGrids::Run();
  EXPECT_EQ(Host().Scripts().size(), received);  // the template tests for a document first

  Host().OpenDocument("Book");
  Desk().Activate(desk::Desk::kFinderPid);
  InDesign::ZoomFitPage();
  InDesign::GlidShowHide("app.menuActions.itemByID(24325).invoke();");
  EXPECT_EQ(Host().Scripts().size(), received);
  EXPECT_FALSE(Host().AidShown(layoutapp::kGuides));
}

TEST_F(ViewCommands, EmptyGivenScriptSendsNothing) {
  const size_t received = Host().Scripts().size();
  // Even with a document open and the host in front, an empty script sends nothing.
  InDesign::GlidShowHide("");
  EXPECT_EQ(Host().Scripts().size(), received);
}

TEST_F(ViewCommands, AFailingToggleEndsTheShowHideScriptAndKeepsEarlierToggles) {
  Settings(kDefaults);
  // The frame-edges menu action is made to fail while the defaults are selected, so the show/hide
  // script stops partway through.
  Host().FailMenuAction(layoutapp::AidMenuAction(layoutapp::kFrameEdges));
  SetGrids::Run();
  // Layout grids and frame grids come before frame edges in the script; guides after.
  EXPECT_EQ(Shown(), (Aids{true, true, false, false, false, false, false, false}));
}

}  // namespace
