// The simulated desktop itself: front-process bookkeeping, the event loop's handling of
// escaping exceptions, modal dialogs without an answer, and expectations.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/desk/desk.h"
#include "tests/unit/support/World.h"

namespace {

using testing_support::World;

class DeskTest : public World {
 protected:
  // Builds a process whose bundle ID is "test." plus its name, so Start("Layout") gives
  // "test.Layout", and returns the pid that Launch assigns; the tests rely on the process started
  // last being in front.
  int64_t Start(const std::string& name) {
    desk::Process p;
    p.name = name;
    p.bundleID = "test." + name;
    return Desk().Launch(p, true);
  }
};

// The desk remembers which process was active before, so hiding the front process gives the front
// back to that one rather than to the Finder.
TEST_F(DeskTest, HidingTheFrontProcessBringsBackTheOneActiveBefore) {
  const int64_t layout = Start("Layout");
  const int64_t own = Start("Own");
  EXPECT_EQ(Desk().FrontPid(), own);
  Desk().Hide(own);
  EXPECT_EQ(Desk().FrontPid(), layout);
  // Activating a hidden process shows it again.
  Desk().Activate(own);
  EXPECT_EQ(Desk().FrontPid(), own);
  EXPECT_FALSE(Desk().Find(own)->hidden);
}

// Observers are added before any launch so that the record holds only what these steps cause.
TEST_F(DeskTest, TerminatingTheFrontProcessActivatesThePreviousAndNotifiesInOrder) {
  std::vector<std::string> heard;
  for (const char* name :
       {desk::Desk::kDidActivate, desk::Desk::kDidLaunch, desk::Desk::kDidTerminate}) {
    Desk().AddObserver(name, [&heard](const std::string& n, int64_t) { heard.push_back(n); });
  }
  const int64_t a = Start("A");
  const int64_t b = Start("B");
  Desk().Terminate(b);
  Desk().RunUntilIdle();
  EXPECT_EQ(Desk().FrontPid(), a);
  // Each Start yields a launch and then an activation; terminating B yields its termination and
  // then A's activation.
  EXPECT_EQ(heard, (std::vector<std::string>{desk::Desk::kDidLaunch, desk::Desk::kDidActivate,
                                             desk::Desk::kDidLaunch, desk::Desk::kDidActivate,
                                             desk::Desk::kDidTerminate, desk::Desk::kDidActivate}));
}

TEST_F(DeskTest, TheFinderRunsFromTheStartAndComesForwardWhenNothingElseIsShown) {
  ASSERT_EQ(Desk().Front()->name, "Finder");
  EXPECT_EQ(Desk().Processes().front().pid, desk::Desk::kFinderPid);
  // leave points at either Hide or Terminate, so one loop body covers both ways of leaving Mail.
  struct Case {
    const char* name;
    bool finderHidden;
    void (desk::Desk::*leave)(int64_t);
  };
  const Case cases[] = {
      {"the last shown application hides", false, &desk::Desk::Hide},
      {"the last shown application quits", false, &desk::Desk::Terminate},
      {"it quits while the Finder is hidden", true, &desk::Desk::Terminate},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reset comes before the observer is added, so each case starts on a fresh desk and records
    // only its own activations.
    Desk().Reset();
    std::vector<int64_t> activated;
    Desk().AddObserver(desk::Desk::kDidActivate,
                       [&](const std::string&, int64_t pid) { activated.push_back(pid); });
    const int64_t hidden = Start("Hidden");
    const int64_t mail = Start("Mail");
    Desk().Hide(hidden);
    if (c.finderHidden) Desk().Hide(desk::Desk::kFinderPid);
    Desk().RunUntilIdle();
    // Clearing here keeps only the activations caused by Mail leaving; the expected result is
    // exactly one, the Finder's, even when the Finder was hidden and although Hidden is still
    // running.
    activated.clear();
    (Desk().*c.leave)(mail);
    Desk().RunUntilIdle();
    EXPECT_EQ(Desk().FrontPid(), desk::Desk::kFinderPid);
    EXPECT_FALSE(Desk().Find(desk::Desk::kFinderPid)->hidden);
    EXPECT_EQ(activated, std::vector<int64_t>{desk::Desk::kFinderPid});
  }
}

TEST_F(DeskTest, AProgramsActivationRequestTakesEffectWhenTheDeskGetsToIt) {
  std::vector<int64_t> activated;
  Desk().AddObserver(desk::Desk::kDidActivate,
                     [&](const std::string&, int64_t pid) { activated.push_back(pid); });
  const int64_t a = Start("A");
  const int64_t b = Start("B");
  Desk().Hide(a);
  Desk().RunUntilIdle();
  activated.clear();
  // The request is queued, so until the loop runs the front stays B and A stays hidden.
  Desk().RequestActivation(a);
  EXPECT_EQ(Desk().FrontPid(), b);
  EXPECT_TRUE(Desk().Find(a)->hidden);
  Desk().RunUntilIdle();
  EXPECT_EQ(Desk().FrontPid(), a);
  EXPECT_FALSE(Desk().Find(a)->hidden);
  EXPECT_EQ(activated, std::vector<int64_t>{a});
}

TEST_F(DeskTest, AnActivationRequestIsDroppedWhenOvertaken) {
  struct Case {
    const char* name;
    bool quit;  // else the user brings another application forward
    const char* logged;
  };
  const Case cases[] = {
      {"the process ended", true, "desk: activation of A dropped: it has ended"},
      {"the user chose another application", false,
       "desk: activation of A dropped: the user has chosen another application"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Desk().Reset();
    const int64_t a = Start("A");
    const int64_t b = Start("B");
    const int64_t other = Start("Other");
    // Other was launched last, so B is brought forward first, so that A's request is still pending
    // when the case overtakes it.
    Desk().Activate(b);
    Desk().RequestActivation(a);
    if (c.quit)
      Desk().Terminate(a);
    else
      Desk().Activate(other);
    // The front is taken after the overtaking step; running the queue afterwards must not change
    // it, and the transcript's last line names why the request was dropped.
    const int64_t front = Desk().FrontPid();
    Desk().RunUntilIdle();
    EXPECT_EQ(Desk().FrontPid(), front);
    EXPECT_EQ(Desk().Transcript().back(), c.logged);
  }
}

TEST_F(DeskTest, AnExceptionEscapingAHandlerIsReportedAndTheLoopGoesOn) {
  bool laterRan = false;
  // The exception escapes this handler; the transcript reports it with the name given to Post and
  // the exception's message.
  Desk().Post("faulty", [] { throw std::runtime_error("boom"); });
  Desk().Post("later", [&] { laterRan = true; });
  Desk().RunUntilIdle();
  EXPECT_TRUE(laterRan);
  EXPECT_EQ(Desk().Transcript().back(), "desk: unhandled exception in faulty: boom");
}

TEST_F(DeskTest, AModalDialogNobodyAnswersFailsInsteadOfWaiting) {
  // With no answer queued, ShowModal throws DeskError rather than blocking; AnswerNextDialog
  // supplies the answer for the next dialog.
  EXPECT_THROW(Desk().ShowModal("message dialog", {}, "question"), desk::DeskError);
  Desk().AnswerNextDialog("OK");
  EXPECT_EQ(Desk().ShowModal("message dialog", {}, "question"), "OK");
}

TEST_F(DeskTest, AModalDialogRunsWhatIsQueuedBeforeTheUserAnswers) {
  std::vector<std::string> order;
  Desk().Post("queued", [&] { order.push_back("queued event"); });
  Desk().AnswerNextDialog("OK", [&] { order.push_back("right after the answer"); });
  order.push_back(Desk().ShowModal("message dialog", {}, "question"));
  // Events queued before the dialog run first, then the callback passed with the answer, and only
  // then does ShowModal return the answer.
  EXPECT_EQ(order, (std::vector<std::string>{"queued event", "right after the answer", "OK"}));
}

TEST_F(DeskTest, ExpectationsAreMetOnlyInOrder) {
  // Expectations are matched in the order given, against lines of the form "source: text".
  Desk().Expect("x: first");
  Desk().Expect("x: second");
  Desk().Log("x", "second");
  Desk().Log("x", "first");
  // The first "second" came before "first" was met, so it does not count and "x: second" is still
  // unmet.
  EXPECT_EQ(Desk().Unmet(), std::vector<std::string>{"x: second"});
  Desk().Log("x", "second");
  EXPECT_TRUE(Desk().Unmet().empty());
}

TEST_F(DeskTest, HotKeyMatchesOnModifierKeysOnlyAndTakesThePress) {
  const int64_t front = Start("Front");
  int presses = 0;
  // The hot key is registered with modifiers 1 but pressed with 0 and still fires, and the press
  // never reaches the front process; once the hot key is unregistered, the same press is delivered
  // to the front process.
  const int64_t id = Desk().RegisterHotKey(114, 1, [&] { ++presses; });
  Desk().PressKey(114, 0, "Help");
  Desk().RunUntilIdle();
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(Desk().Find(front)->keysReceived.empty());
  Desk().UnregisterHotKey(id);
  Desk().PressKey(114, 0, "Help");
  EXPECT_EQ(Desk().Find(front)->keysReceived, std::vector<std::string>{"Help"});
}

}  // namespace
