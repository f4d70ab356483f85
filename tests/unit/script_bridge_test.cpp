// The script bridge to the layout application: front test, bundle path, selection test and the
// two ways of setting the selection's text, run through the AppleScript service against the
// model of the application on the desk.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/InDesign.h"
#include "platform/kit/ProcessMBS.h"
#include "platform/layoutapp/LayoutApp.h"
#include "tests/unit/support/World.h"

namespace {

using layoutapp::LayoutApp;
using layoutapp::Selection;

// Fixture helpers put processes on the simulated desk and count script runs; loops call
// Desk().Reset() before each case so that no earlier launch stays in front.
class ScriptBridge : public testing_support::World {
 protected:
  // Launches the layout application in front with a document holding `story`.
  LayoutApp& LaunchLayoutApp(const std::string& bundlePath, const std::string& story = "") {
    // The pid from the launch is the only handle to the application model that the later script
    // runs act on.
    const int64_t pid = layoutapp::Launch(bundlePath, "Adobe InDesign");
    LayoutApp& app = *layoutapp::ModelOf(pid);
    app.OpenDocument("Book");
    app.SetStory(story);
    return app;
  }
  // The executable sits in the usual bundle layout, so the bundle path derived from it is
  // /Applications/<name>.app; front decides whether the new process becomes frontmost.
  int64_t LaunchOther(const std::string& bundleID, const std::string& name, bool front = true) {
    desk::Process p;
    p.bundleID = bundleID;
    p.name = name;
    p.executablePath = "/Applications/" + name + ".app/Contents/MacOS/" + name;
    return Desk().Launch(p, front);
  }
  // Counts only transcript lines exactly equal to the run marker, so a result of zero proves that
  // no script reached the AppleScript service.
  size_t ScriptRuns() const {
    const auto& t = desk::desk().Transcript();
    return static_cast<size_t>(std::count(t.begin(), t.end(), "applescript: run script"));
  }
};

// Bundle paths that need escaping, and the escaped forms of the hardest one.
TEST_F(ScriptBridge, EscapingDoublesBackslashesBeforeQuotingQuotes) {
  // The C++ literals hold a"b\c, which becomes a\"b\\c: the backslash is doubled first, so the one
  // added before the quote is not doubled again.
  EXPECT_EQ(InDesign::EscapeForScript("a\"b\\c"), "a\\\"b\\\\c");
  // The template holds the placeholder three times: inside quotes, inside escaped quotes, and
  // bare.
  const std::string spliced =
      InDesign::SpliceAppPath("tell application \"XXX\" \\\"XXX\\\" XXX", "/A \"B\"\\");
  EXPECT_EQ(spliced,
            "tell application \"/A \\\"B\\\"\\\\\" "
            "\\\"/A \\\\\\\"B\\\\\\\"\\\\\\\\\\\" /A \\\"B\\\"\\\\");
}

// The last path holds the placeholder names themselves, so a splice that re-scanned its own output
// would corrupt it.
TEST_F(ScriptBridge, EveryTemplateReachesTheApplicationWhateverItsBundlePath) {
  const char* paths[] = {
      "/Applications/Adobe InDesign 2024/Adobe InDesign 2024.app",
      "/Applications/Adobe \"InDesign\".app",
      "/Applications/Back\\slash.app",
      "/Applications/\"Quote\" and \\back\\slash\\.app",
      // The templates' own placeholders in the path, with quotes and backslashes around them.
      "/Applications/XXX \"ZZZ\" \\XXX\\ ZZZ.app",
  };
  for (const std::string path : paths) {
    SCOPED_TRACE(path);
    Desk().Reset();
    LayoutApp& app = LaunchLayoutApp(path, "Hello world");
    // A decoy in the bundle that an inner script escaped one time too many would address.
    layoutapp::Launch(InDesign::EscapeForScript(path), "Adobe InDesign", false);
    // The decoy is the last process launched, so it is at the back of the process list.
    LayoutApp& decoy = *layoutapp::ModelOf(Desk().Processes().back().pid);
    decoy.OpenDocument("Decoy");
    decoy.SetStory("decoy");
    // An insertion point in the decoy could take text, so a misaddressed SetText would show up in
    // its story.
    decoy.Select(Selection{"insertion point", 0, 0});

    // The front path comes back unescaped, exactly as launched.
    EXPECT_EQ(InDesign::frontmostAppPath(), path);
    // Start 0 and length 5 cover "Hello" in "Hello world".
    app.Select(Selection{"word", 0, 5});
    EXPECT_TRUE(InDesign::IsSetCursor());

    InDesign::SetText("Goodbye");
    EXPECT_EQ(app.Story(), "Goodbye world");
    ASSERT_EQ(app.Scripts().size(), 1u);  // the inner script arrived here, and did the work
    EXPECT_EQ(app.Scripts()[0].language, "applescript");

    // In "Goodbye world", offset 8 (counted from 0) and length 5 is "world".
    app.Select(Selection{"text", 8, 5});
    InDesign::SetText_OLD("moon");
    EXPECT_EQ(app.Story(), "Goodbye moon");
    InDesign::ZoomFitSpread();
    EXPECT_EQ(app.Fit(), "spread");
    // The decoy must be untouched by every call above, including the zoom.
    EXPECT_EQ(decoy.Story(), "decoy");
    EXPECT_EQ(decoy.Fit(), "");
    EXPECT_TRUE(decoy.Scripts().empty());
  }
}

TEST_F(ScriptBridge, TextLandsUnchangedByEitherMethod) {
  // Quotes, backslashes, bare returns, text beyond the BMP, the placeholder names and strings that
  // try to close the script's literal must all arrive verbatim.
  const char* texts[] = {
      "He said \"hello\"",
      "C:\\path\\to\\file \\\" \\\\",
      "line one\rline two\r\rline four\r",
      "\tindented\tand tabbed",
      "\xF0\x9F\x98\x80 \xF0\xA0\x80\x8B \xF0\x9F\x87\xAF\xF0\x9F\x87\xB5",  // beyond the BMP
      "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE6\x96\x87\xE7\xAB\xA0",
      "ZZZ",
      "XXX",
      "\" & \"injected\" & \"",
      "end tell\"\ndisplay dialog \"x",
  };
  for (const bool older : {false, true}) {
    for (const std::string text : texts) {
      SCOPED_TRACE((older ? "older method: " : "default method: ") + text);
      Desk().Reset();
      // Selecting start 2 and length 3 covers "old", so the expected story shows any change to the
      // text, including lost or added characters at its edges.
      LayoutApp& app = LaunchLayoutApp("/Applications/Adobe InDesign.app", "<<old>>");
      app.Select(Selection{"text", 2, 3});
      if (older)
        InDesign::SetText_OLD(text);
      else
        InDesign::SetText(text);
      EXPECT_EQ(app.Story(), "<<" + text + ">>");
    }
  }
}

// Start 4 and length 3 select "two" in both halves.
TEST_F(ScriptBridge, DefaultMethodIsOneUndoStepTheOlderMethodTwo) {
  LayoutApp& app = LaunchLayoutApp("/Applications/Adobe InDesign.app", "one two three");
  app.Select(Selection{"word", 4, 3});
  InDesign::SetText("2");
  EXPECT_EQ(app.Story(), "one 2 three");
  EXPECT_EQ(app.UndoCount(), 1u);
  ASSERT_TRUE(app.Undo());
  EXPECT_EQ(app.Story(), "one two three");

  app.Select(Selection{"word", 4, 3});
  InDesign::SetText_OLD("2");
  EXPECT_EQ(app.Story(), "one 2 three");
  // Two undo steps; the single undo below leaves an empty gap, so the first step emptied the
  // selection and the second inserted the text.
  EXPECT_EQ(app.UndoCount(), 2u);
  ASSERT_TRUE(app.Undo());
  EXPECT_EQ(app.Story(), "one  three");  // only the insertion is undone
}

// Insertion point 1 lies between "a" and "b".
TEST_F(ScriptBridge, AtAnInsertionPointTheTextIsInserted) {
  LayoutApp& app = LaunchLayoutApp("/Applications/Adobe InDesign.app", "ab");
  app.Select(Selection{"insertion point", 1, 0});
  InDesign::SetText("XY");
  EXPECT_EQ(app.Story(), "aXYb");
  EXPECT_EQ(app.CurrentSelection().cls, "insertion point");
  // The caret ends after the inserted text: 1 + 2 = 3.
  EXPECT_EQ(app.CurrentSelection().start, 3);
}

// Empty text goes nowhere near the service: the selection keeps its length of 4 and no undo step
// appears.
TEST_F(ScriptBridge, EmptyTextRunsNothing) {
  LayoutApp& app = LaunchLayoutApp("/Applications/Adobe InDesign.app", "keep");
  app.Select(Selection{"text", 0, 4});
  InDesign::SetText("");
  InDesign::SetText_OLD("");
  EXPECT_EQ(ScriptRuns(), 0u);
  EXPECT_EQ(app.Story(), "keep");
  EXPECT_EQ(app.CurrentSelection().length, 4);
  EXPECT_EQ(app.UndoCount(), 0u);
}

TEST_F(ScriptBridge, SelectionTestAnswersForEachKindOfSelection) {
  struct Case {
    // Text selections of every kind can take text, while frames and graphics cannot.
    const char* cls;  // nullptr: no document open; "": nothing selected
    bool canTakeText;
  } cases[] = {
      {nullptr, false},
      {"", false},
      {"text", true},
      {"insertion point", true},
      {"character", true},
      {"word", true},
      {"line", true},
      {"paragraph", true},
      {"text style range", true},
      {"text column", true},
      {"text frame", false},
      {"graphic", false},
      {"rectangle", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls ? c.cls : "(no document)");
    Desk().Reset();
    LayoutApp& app = LaunchLayoutApp("/Applications/Adobe InDesign.app", "some text");
    if (!c.cls)
      app.CloseDocument();
    else if (*c.cls)
      app.Select(Selection{c.cls, 0, std::string(c.cls) == "insertion point" ? 0 : 4});
    EXPECT_EQ(InDesign::IsSetCursor(), c.canTakeText);
  }
}

// Any result but a literal true, including a failure to compile or run, reads as false.
TEST_F(ScriptBridge, BooleanRunnerAnswersFalseUnlessTheScriptReturnsTrue) {
  LaunchLayoutApp("/Applications/Adobe InDesign.app");
  struct Case {
    const char* source;
    bool answer;
  } cases[] = {
      {"return true", true},
      {"return false", false},
      {"", false},          // nothing runs
      {"return (", false},  // does not compile
      {"tell application \"/Applications/Gone.app\"\nreturn true\nend tell", false},  // error
      {"return item 2 of {true}", false},                                             // error
      {"tell application \"/Applications/Adobe InDesign.app\"\nend tell", false},     // no result
  };
  for (const Case& c : cases)
    EXPECT_EQ(AppleScript::makeRunResultBoolean(c.source), c.answer) << c.source;
}

TEST_F(ScriptBridge, NothingRunsWhenTheFrontProcessIsNotTheLayoutApplication) {
  LayoutApp& app = LaunchLayoutApp("/Applications/Adobe InDesign.app", "keep");
  app.Select(Selection{"text", 0, 4});
  Desk().Activate(desk::Desk::kFinderPid);
  // Snapshot of the transcript, so the check below proves that none of these calls logged anything
  // at all.
  const size_t logged = Desk().Transcript().size();

  EXPECT_FALSE(InDesign::IsFrontmost());
  EXPECT_EQ(InDesign::frontmostAppPath(), "");
  EXPECT_FALSE(InDesign::IsSetCursor());
  EXPECT_FALSE(AppleScript::makeRunResultBoolean("return true"));
  InDesign::SetText("new");
  InDesign::SetText_OLD("new");
  // Called directly with a valid template, the property script is still refused while another
  // process is in front.
  InDesign::RunPropertyScript(InDesign::kSetTextOldScript, "myText", "new",
                              InDesign::ExecuteForm::Plain);
  EXPECT_EQ(ScriptRuns(), 0u);
  EXPECT_EQ(Desk().Transcript().size(), logged);
  EXPECT_EQ(app.Story(), "keep");
}

// "com.adobe.InDesign2" fails, so the comparison is on the whole identifier, not on a prefix.
TEST_F(ScriptBridge, FrontTestComparesTheBundleIdentifierIgnoringCase) {
  struct Case {
    const char* bundleID;
    bool isLayoutApp;
  } cases[] = {{"com.adobe.InDesign", true},     {"COM.ADOBE.INDESIGN", true},
               {"com.adobe.indesign", true},     {"com.adobe.InDesign2", false},
               {"com.adobe.Illustrator", false}, {"", false}};
  for (const Case& c : cases) {
    Desk().Reset();
    LaunchOther(c.bundleID, "Something");
    EXPECT_EQ(InDesign::IsFrontmost(), c.isLayoutApp) << c.bundleID;
  }
  // After a reset no process is in front, and the test answers false.
  Desk().Reset();
  EXPECT_FALSE(InDesign::IsFrontmost());  // nobody in front
}

// The cut is at the first "/Contents/MacOS/", so the nested case keeps only "/Apps/Odd"; a path
// without it is returned whole.
TEST_F(ScriptBridge, BundlePathIsTheExecutablePathUpToTheMacOSFolder) {
  struct Case {
    const char* executable;
    const char* bundle;
  } cases[] = {
      {"/Applications/A.app/Contents/MacOS/A", "/Applications/A.app"},
      {"/Apps/Odd/Contents/MacOS/x/Contents/MacOS/y", "/Apps/Odd"},
      {"/usr/local/bin/indesign", "/usr/local/bin/indesign"},  // no bundle: the whole path
      {"", ""},
  };
  for (const Case& c : cases) {
    Desk().Reset();
    desk::Process p;
    p.bundleID = "com.adobe.InDesign";
    p.name = "InDesign";
    p.executablePath = c.executable;
    Desk().Launch(p, true);
    EXPECT_EQ(InDesign::frontmostAppPath(), c.bundle) << c.executable;
  }
}

// Story "keep" is selected in full, so any replacement would show.
TEST_F(ScriptBridge, PropertyScriptRunsNothingWhenItCannotHandTheValueOver) {
  LayoutApp& app = LaunchLayoutApp("/Applications/Adobe InDesign.app", "keep");
  app.Select(Selection{"text", 0, 4});
  // A template that does not compile, and one that declares no such property: the text would
  // otherwise be replaced by the placeholder value.
  InDesign::RunPropertyScript("tell application \"XXX\"\n\tset contents of selection to (",
                              "myText", "new", InDesign::ExecuteForm::Plain);
  // kSetTextOldScript declares myText (as used above), not myScript, so the value has nowhere to
  // go.
  InDesign::RunPropertyScript(InDesign::kSetTextOldScript, "myScript", "new",
                              InDesign::ExecuteForm::WithErrorInfo);
  EXPECT_EQ(ScriptRuns(), 0u);
  EXPECT_EQ(app.Story(), "keep");
}

// Both methods run against each non-text selection on the same application, so the story and undo
// count must stay as launched.
TEST_F(ScriptBridge, SetTextIntoASelectionThatCannotTakeTextChangesNothing) {
  LayoutApp& app = LaunchLayoutApp("/Applications/Adobe InDesign.app", "keep");
  for (const char* cls : {"text frame", "graphic"}) {
    app.Select(Selection{cls, 0, 0});
    InDesign::SetText("new");
    InDesign::SetText_OLD("new");
    EXPECT_EQ(app.Story(), "keep") << cls;
    EXPECT_EQ(app.UndoCount(), 0u) << cls;
  }
}

// Finder is on the desk before these launches; the daemon is launched behind, not in front.
TEST_F(ScriptBridge, ProcessWalkVisitsTheListInOrderAndEnds) {
  LaunchOther("com.adobe.InDesign", "InDesign", true);
  LaunchOther("", "daemon", false);
  kit::ProcessMBS p;
  std::vector<std::string> names;
  // GetFirstProcess starts the walk and GetNextProcess advances it; each returns false once no
  // process is left.
  for (bool more = p.GetFirstProcess(); more; more = p.GetNextProcess()) names.push_back(p.Name());
  EXPECT_EQ(names, (std::vector<std::string>{"Finder", "InDesign", "daemon"}));
  // Once the walk has ended, a further GetNextProcess still answers false.
  EXPECT_FALSE(p.GetNextProcess());

  // Restarting the walk puts it on Finder, the first process, which is then brought to the front.
  ASSERT_TRUE(p.GetFirstProcess());
  p.SetFrontProcessWithOptions(0);
  // Activation takes effect only after the desk runs, so the front query must follow this call.
  Desk().RunUntilIdle();
  ASSERT_TRUE(p.GetFrontProcess());
  EXPECT_EQ(p.BundleID(), "com.apple.finder");
}

}  // namespace
