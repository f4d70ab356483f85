// The layout application's JavaScript: its menu actions, documents, version and tools as
// scripts see them, the show/hide script of the layout aids, and the bounds of a run.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/applescript/Value.h"
#include "platform/layoutapp/LayoutApp.h"
#include "tests/unit/support/World.h"

namespace {

using layoutapp::LayoutApp;

class LayoutAppJavaScript : public testing_support::World {
 protected:
  void SetUp() override {
    World::SetUp();
    // app_ points into the model of the launched application and is not owned here; App()
    // dereferences it without a check, so the helpers below work only after SetUp.
    app_ = layoutapp::ModelOf(layoutapp::Launch("/Applications/Adobe InDesign.app"));
    // An open document is needed by app.activeDocument and by the menu actions, which the tests
    // without a document expect to fail.
    app_->OpenDocument("Book");
  }
  LayoutApp& App() { return *app_; }

  // Runs a body as `do script ... language javascript` does; answers the error, empty when none.
  std::string Run(const std::string& body) {
    applescript::Target::DoScriptRequest request;
    request.script = body;
    request.language = applescript::Target::Language::JavaScript;
    // Only applescript::ScriptError becomes a returned text; any other exception leaves Run and
    // fails the test, and the "error: " prefix keeps even an empty message from reading as
    // success.
    try {
      App().DoScript(request);
      return "";
    } catch (const applescript::ScriptError& e) {
      return std::string("error: ") + e.what();
    }
  }
  std::string Aids() {
    // One character per aid in index order, '1' when shown; with eight aids and only aid 4 shown
    // this gives "00001000".
    std::string s;
    for (int i = 0; i < layoutapp::kAidCount; ++i) s += App().AidShown(i) ? '1' : '0';
    return s;
  }
  void SetAids(const std::string& bits) {
    // bits must hold at least kAidCount characters; any character other than '1' hides that aid.
    for (int i = 0; i < layoutapp::kAidCount; ++i) App().SetAidShown(i, bits[i] == '1');
  }
  // The show/hide script of the layout aids after its data line.
  static std::string ShowHide(const std::string& wanted) {
    std::string words;
    // Turns the bits into a JavaScript array, for example "101" into "arr = new
    // Array(true,false,true);", which is put in front of the script so it reads its wishes from
    // arr.
    for (char c : wanted)
      words += std::string(words.empty() ? "" : ",") + (c == '1' ? "true" : "false");
    // A missing file gives an empty body, which the expectation below reports while the data line
    // alone still runs.
    std::ifstream in(std::string(VANTREL_SOURCE_DIR) + "/tests/unit/fixtures/show_hide_aids.js",
                     std::ios::binary);
    const std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_FALSE(body.empty());
    return "arr = new Array(" + words + ");" + body;
  }

 private:
  LayoutApp* app_ = nullptr;
};

// Ends with a semicolon so several calls can be joined into one script; Invoke(278) gives
// "app.menuActions.itemByID(278).invoke();".
std::string Invoke(int64_t id) {
  return "app.menuActions.itemByID(" + std::to_string(id) + ").invoke();";
}

TEST_F(LayoutAppJavaScript, MenuActionsChangeTheViewTheAidsAndTheSelection) {
  App().SetStory("text");
  App().Select(layoutapp::Selection{"text", 0, 4});
  ASSERT_EQ(Run(Invoke(118788)), "");
  EXPECT_EQ(App().Fit(), "page");
  ASSERT_EQ(Run(Invoke(118785)), "");
  EXPECT_EQ(App().Fit(), "");
  EXPECT_GT(App().Zoom(), 81);
  ASSERT_EQ(Run(Invoke(118787) + Invoke(118786)), "");
  EXPECT_LT(App().Zoom(), 40);
  ASSERT_EQ(Run(Invoke(118787)), "");
  EXPECT_EQ(App().Fit(), "spread");
  ASSERT_EQ(Run(Invoke(278)), "");
  EXPECT_EQ(App().CurrentSelection().cls, "");

  // toggles[i] is the action expected to flip aid i alone, so the array needs at least kAidCount
  // entries; each action runs twice from all hidden, showing only its aid and then hiding it
  // again.
  const int64_t toggles[] = {49922, 50179, 50178, 24331, 24325, 24329, 24327, 119553};
  for (int aid = 0; aid < layoutapp::kAidCount; ++aid) {
    std::string once(layoutapp::kAidCount, '0');
    once[aid] = '1';
    ASSERT_EQ(Run(Invoke(toggles[aid])), "");
    EXPECT_EQ(Aids(), once) << toggles[aid];
    ASSERT_EQ(Run(Invoke(toggles[aid])), "");
    EXPECT_EQ(Aids(), "00000000") << toggles[aid];
  }
}

TEST_F(LayoutAppJavaScript, DocumentPreferencesReadTheAids) {
  // Aids 0, 3 and 7 shown; the script checks the preferences in aid order, so layout grids, frame
  // edges and invisibles must read true and the other five false, else it throws and Run answers
  // an error.
  SetAids("10010001");
  ASSERT_EQ(
      Run("var d = app.activeDocument;\n"
          "if (!(d.cjkGridPreferences.showAllLayoutGrids && !d.cjkGridPreferences.showAllFrameGrids"
          " && !d.cjkGridPreferences.showCharacterCount && d.viewPreferences.showFrameEdges"
          " && !d.guidePreferences.guidesShown && !d.gridPreferences.documentGridShown"
          " && !d.gridPreferences.baselineGridShown && d.textPreferences.showInvisibles))"
          " throw new Error('wrong aids');"),
      "");
}

TEST_F(LayoutAppJavaScript, ScriptErrorsEndTheScriptAndKeepWhatWentBefore) {
  struct Case {
    const char* name;
    std::string body;
    const char* message;
  } cases[] = {
      {"unknown menu action", Invoke(24325) + Invoke(12345) + Invoke(24331),
       "no menu action 12345"},
      {"thrown by the script", Invoke(24325) + "throw new Error('stop');" + Invoke(24331), "stop"},
      {"syntax error", "app.menuActions.itemByID(", "SyntaxError"},
      {"unknown host object", Invoke(24325) + "app.documents.add();" + Invoke(24331), "TypeError"},
  };
  for (const Case& c : cases) {
    SetAids("00000000");
    const std::string error = Run(c.body);
    EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    // Cases that begin with action 24325 (aid 4 in toggles) must keep its effect while the
    // trailing 24331 (aid 3) never runs, giving "00001000"; the syntax error runs nothing.
    const bool ranFirstLine = c.body.rfind(Invoke(24325), 0) == 0;
    EXPECT_EQ(Aids(), ranFirstLine ? "00001000" : "00000000") << c.name;
  }
}

TEST_F(LayoutAppJavaScript, WithoutADocumentTheActiveDocumentAndTheMenuActionsThrow) {
  App().CloseDocument();
  EXPECT_NE(Run("app.activeDocument;").find("No documents are open"), std::string::npos);
  EXPECT_NE(Run(Invoke(118788)).find("not enabled"), std::string::npos);
  // No version is set in this test, so this is the version the launched application reports by
  // default, readable without a document.
  EXPECT_EQ(Run("if (app.version != '19.0.1') throw new Error('version');"), "");
}

TEST_F(LayoutAppJavaScript, AFailedDeselectDoesNotStopTheZoomThatFollows) {
  App().FailMenuAction(278);
  App().SetStory("text");
  App().Select(layoutapp::Selection{"text", 0, 4});
  const double before = App().Zoom();
  // Both catches swallow errors, so Run answers empty either way; only the zoom and selection
  // checks below show that 118785 ran after 278 failed.
  ASSERT_EQ(Run("try {\n\ttry {\n\t\t" + Invoke(278) + "\n\t} catch (e) {}\n\t" + Invoke(118785) +
                "\n} catch (e) {}"),
            "");
  EXPECT_GT(App().Zoom(), before);
  EXPECT_EQ(App().CurrentSelection().cls, "text");  // the deselect did not happen
  // Uncaught, the same failure reaches Run with "failed" in its message.
  EXPECT_NE(Run(Invoke(278)).find("failed"), std::string::npos);
}

TEST_F(LayoutAppJavaScript, CurrentToolTakesTheToolBoxValues) {
  ASSERT_EQ(
      Run("app.toolBoxTools.currentTool = UITools.SELECTION_TOOL;"
          "if (app.toolBoxTools.currentTool !== UITools.SELECTION_TOOL) throw new Error('x');"),
      "");
  EXPECT_EQ(App().CurrentTool(), "SELECTION_TOOL");
  // A plain string and an undefined UITools member are both refused with an error naming
  // currentTool, and the tool set before stays.
  EXPECT_NE(Run("app.toolBoxTools.currentTool = 'hammer';").find("currentTool"), std::string::npos);
  EXPECT_NE(Run("app.toolBoxTools.currentTool = UITools.NO_SUCH_TOOL;").find("currentTool"),
            std::string::npos);
  EXPECT_EQ(App().CurrentTool(), "SELECTION_TOOL");
}

// Presses of the show/hide key: with the aids as they are (bits in aid order), the settings'
// wish, and the aids after the press.
TEST_F(LayoutAppJavaScript, ShowHideScriptHidesAllShownAidsElseShowsTheWantedOnes) {
  struct Case {
    const char* before;
    const char* wanted;
    const char* after;
  } cases[] = {
      {"00000000", "11011000", "11011000"},  // default settings, everything hidden: show four
      {"11011000", "11011000", "00000000"},  // the next press hides them
      {"00000010", "11011000", "00000000"},  // only an unwanted aid shown: hidden
      {"00000000", "00000000", "00000000"},  // nothing wanted, nothing shown: no change
      {"11111111", "00000000", "00000000"}, {"00000000", "11111111", "11111111"},
      {"00000001", "10000000", "00000000"},
  };
  // For example "00000010" with "11011000" wanted: aid 6 is shown though not wanted, yet any shown
  // aid makes the press hide, so all end hidden; "00000001" with "10000000" likewise hides rather
  // than switching.
  for (const Case& c : cases) {
    SetAids(c.before);
    ASSERT_EQ(Run(ShowHide(c.wanted)), "") << c.before << " " << c.wanted;
    EXPECT_EQ(Aids(), c.after) << c.before << " " << c.wanted;
  }
}

TEST_F(LayoutAppJavaScript, ShowHideScriptChoosesTheSelectionToolInVersions18And19Only) {
  struct Case {
    const char* version;
    bool selectionTool;
  } cases[] = {{"17.0", false}, {"18.5", true}, {"19.0.1", true}, {"20.0", false}};
  for (const Case& c : cases) {
    App().SetCurrentTool("TYPE_TOOL");
    App().SetVersion(c.version);
    ASSERT_EQ(Run(ShowHide("11011000")), "") << c.version;
    EXPECT_EQ(App().CurrentTool(), c.selectionTool ? "SELECTION_TOOL" : "TYPE_TOOL") << c.version;
  }
}

TEST_F(LayoutAppJavaScript, ShowHideScriptWithoutADocumentChangesNothing) {
  App().CloseDocument();
  App().SetCurrentTool("TYPE_TOOL");
  // The error must come before any tool change, since the tool is expected to stay the type tool.
  EXPECT_NE(Run(ShowHide("11011000")).find("No documents are open"), std::string::npos);
  EXPECT_EQ(App().CurrentTool(), "TYPE_TOOL");
}

TEST_F(LayoutAppJavaScript, RunawayScriptsAreStoppedAndKeepTheirEarlierEffects) {
  layoutapp::JavaScriptLimits limits;
  // 1 MiB of memory, 300 ms of running time and 1000 calls into the host per run.
  limits.memoryBytes = 1u << 20;
  limits.milliseconds = 300;
  limits.hostCalls = 1000;
  App().SetJavaScriptLimits(limits);
  struct Case {
    const char* name;
    std::string body;
    const char* message;
  } cases[] = {
      {"endless loop", Invoke(24325) + "while (true) {}", "stopped after 300 ms"},
      {"endless loop that catches", Invoke(24325) + "for (;;) { try { x.y; } catch (e) {} }",
       "stopped after 300 ms"},
      {"growing text", Invoke(24325) + "var s = 'x'; while (true) { s = s + s; }", "out of memory"},
      {"growing array", Invoke(24325) + "var a = []; for (;;) { a.push({n: a.length}); }",
       "out of memory"},
      {"host calls without end", Invoke(24325) + "for (;;) { app.version; }", "too many calls"},
  };
  for (const Case& c : cases) {
    SetAids("00000000");
    const auto started = std::chrono::steady_clock::now();
    // Each case first toggles aid 4 and then runs without end; the stop must reach Run even
    // through the script's own try, end the run well inside five seconds, and keep the toggle.
    const std::string error = Run(c.body);
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    EXPECT_LT(took, std::chrono::seconds(5)) << c.name;
    EXPECT_EQ(Aids(), "00001000") << c.name;
  }
  // The application still runs scripts afterwards.
  EXPECT_EQ(Run(Invoke(24325)), "");
  // Running 24325 again toggles aid 4 back off, so the stopped runs left the application able to
  // run scripts.
  EXPECT_EQ(Aids(), "00000000");
}

TEST_F(LayoutAppJavaScript, ScriptsAreRecordedAsReceived) {
  // Results are ignored here: only the recording of both the working and the broken script is
  // checked, in order and with the text as sent.
  Run(Invoke(118788));
  Run("broken(");
  ASSERT_EQ(App().Scripts().size(), 2u);
  EXPECT_EQ(App().Scripts()[0].language, "javascript");
  EXPECT_EQ(App().Scripts()[0].text, Invoke(118788));
  EXPECT_EQ(App().Scripts()[1].text, "broken(");
}

}  // namespace
