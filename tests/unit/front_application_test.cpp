// Bringing applications to the front by walking the process list, and the clipboard question.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Gloval.h"
#include "tests/unit/support/World.h"

namespace {

using testing_support::World;

// Start launches each process in front, so the last one started is in front before any request.
class FrontApplication : public World {
 protected:
  int64_t Start(const std::string& name, const std::string& bundleID) {
    desk::Process p;
    p.name = name;
    p.bundleID = bundleID;
    p.executablePath = "/Applications/" + name + ".app/Contents/MacOS/" + name;
    return Desk().Launch(p, true);
  }
  std::string FrontName() {
    const desk::Process* p = Desk().Front();
    // Returns "nobody" when the desktop has no front process.
    return p ? p->name : "nobody";
  }
};

// The Gloval request brings forward the first listed process whose bundle identifier matches the
// one in the first cases, ignoring letter case. Failing that it brings forward a process named
// Finder in any letter case; failing both, the front stays as it was.
TEST_F(FrontApplication, LayoutApplicationOrElseFinderComesForward) {
  struct Case {
    const char* name;
    bool finderRuns;  // the desktop's own Finder, first in the list
    std::vector<std::pair<std::string, std::string>> processes;  // after it; the last in front
    const char* expectedFront;
  };
  const Case cases[] = {
      {"behind others",
       true,
       {{"Layout", "com.adobe.InDesign"}, {"Mail", "com.apple.mail"}},
       "Layout"},
      {"identifier in other letter case",
       true,
       {{"Layout", "COM.ADOBE.INDESIGN"}, {"Mail", "com.apple.mail"}},
       "Layout"},
      {"running twice: the first in list order",
       true,
       {{"Layout A", "com.adobe.InDesign"}, {"Layout B", "com.adobe.InDesign"}, {"Mail", "m"}},
       "Layout A"},
      {"not running: the Finder", true, {{"Mail", "m"}}, "Finder"},
      {"Finder named in other letter case", false, {{"FINDER", "x"}, {"Mail", "m"}}, "FINDER"},
      {"neither: the front stays", false, {{"Notes", "n"}, {"Mail", "m"}}, "Mail"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh desktop. Terminating the built-in Finder lets the "FINDER"
    // case show that the name comparison ignores letter case.
    Desk().Reset();
    if (!c.finderRuns) Desk().Terminate(desk::Desk::kFinderPid);
    for (const auto& [name, id] : c.processes) Start(name, id);
    Gloval::SetInDesignFront();
    // The request takes effect when the desktop gets to it, not inside the call.
    EXPECT_EQ(FrontName(), "Mail");
    Desk().RunUntilIdle();
    EXPECT_EQ(FrontName(), c.expectedFront);
  }
}

TEST_F(FrontApplication, OwnApplicationComesForwardOverAnother) {
  // Launches the test's own process before the other one, so the other one is in front.
  Launch();
  Start("Layout", "com.adobe.InDesign");
  ASSERT_EQ(FrontName(), "Layout");
  Gloval::SetMyFront();
  // As with the other request, the switch only happens once the loop runs.
  EXPECT_EQ(FrontName(), "Layout");
  Desk().RunUntilIdle();
  EXPECT_EQ(Desk().FrontPid(), Desk().OwnPid());
}

// Only the clipboard's kind decides the answer. Empty Text bytes still count as text, and bytes
// under another kind do not.
TEST_F(FrontApplication, ClipboardTextQuestionLooksAtTheKindOnly) {
  struct Case {
    desk::Clipboard::Kind kind;
    std::string bytes;
    bool text;
  };
  const Case cases[] = {
      {desk::Clipboard::Kind::Text, "hello", true},
      {desk::Clipboard::Kind::Text, "", true},
      {desk::Clipboard::Kind::Picture, "\x89PNG", false},
      {desk::Clipboard::Kind::Empty, "", false},
  };
  for (const Case& c : cases) {
    Desk().clipboard.kind = c.kind;
    Desk().clipboard.bytes = c.bytes;
    EXPECT_EQ(Gloval::IsTextInClipboard(), c.text);
  }
}

}  // namespace
