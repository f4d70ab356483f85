// The paste command: cleaning the clipboard's text, the warning for uncompositable characters
// with its three answers, the dimming around the set-text, and the inspection window it opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/Paste.h"
#include "engine/forPlefs.h"
#include "inspector/ViewTextWindow.h"
#include "platform/framework/EncodedString.h"
#include "platform/layoutapp/LayoutApp.h"
#include "tests/unit/support/World.h"

namespace {

using testing_support::World;

// Fixture for every paste test. SetUp leaves a layout application running with a document open.
// The helpers fill the clipboard, run a paste the way its hot key does, and read back the fades,
// the front process and the desk transcript.
class PasteFlow : public World {
 protected:
  void SetUp() override {
    World::SetUp();
    // The own application is launched before the layout application. RunUntilIdle then lets every
    // posted launch and open event finish, so each test starts from a settled desk.
    Launch();
    LaunchLayoutApplication();
    Desk().RunUntilIdle();
  }

  void LaunchLayoutApplication() {
    // Host and HostPid both go through this stored id, so every test addresses this one process.
    hostPid_ = layoutapp::Launch("/Applications/Adobe InDesign 2024/Adobe InDesign 2024.app");
    Host().OpenDocument("Story");
  }
  int64_t HostPid() const { return hostPid_; }
  // The result of ModelOf is dereferenced directly, so this may only be called while the host
  // process exists. The tests that end the host do not call Host, or any helper that uses it,
  // afterwards.
  layoutapp::LayoutApp& Host() { return *layoutapp::ModelOf(hostPid_); }

  void PutText(const std::string& utf8, const std::string& encoding = "UTF-8") {
    // The UTF-8 test text is converted into the named encoding, and those bytes go on the
    // clipboard labelled with that encoding, so the paste has to decode them back. For example,
    // "UTF-16LE" gives two bytes for each BMP character.
    PutBytes(framework::EncodedString(utf8, "UTF-8").ConvertEncoding(encoding).Bytes(), encoding);
  }
  void PutBytes(const std::string& bytes, const std::string& encoding) {
    // The whole clipboard is replaced, so no earlier text, picture or encoding is left behind.
    Desk().clipboard = desk::Clipboard{desk::Clipboard::Kind::Text, bytes, encoding};
  }

  // The paste as its hot key runs it, in an event of its own, into an empty story with the
  // insertion point in it. Returns the story afterwards: the text that was set.
  std::string Paste(bool trim = false) {
    // Emptying the story and putting the insertion point at 0 before each paste means the returned
    // story is exactly what this paste set. This holds even when a test pastes several times.
    Host().SetStory("");
    Host().Select(layoutapp::Selection{"insertion point", 0, 0});
    // The paste is posted as an event of its own and then run until idle. This lets the dialogs,
    // activations and fades it posts finish before the story is read.
    Desk().Post("paste", [trim] { Paste::RunPaste(trim); });
    Desk().RunUntilIdle();
    return Host().Story();
  }
  // The story was changed by the last paste.
  bool StoryTouched() { return Host().UndoCount() > 0; }

  // Returns the intensity of each recorded gamma fade, in order. One dim and restore reads {850,
  // 1000}; a paste that never dims gives an empty vector.
  std::vector<int64_t> Fades() const {
    std::vector<int64_t> out;
    for (const auto& f : desk::desk().gammaFades) out.push_back(f.intensity);
    return out;
  }

  std::string FrontName() {
    const desk::Process* p = Desk().Front();
    // Gives an empty name when no process is in front, so a comparison with a real name fails
    // instead of dereferencing null.
    return p ? p->name : "";
  }
  std::string OwnName() { return Desk().Find(Desk().OwnPid())->name; }

  // Position of the first transcript line from `from` on that starts with `prefix`, or the
  // transcript's size.
  size_t At(const std::string& prefix, size_t from = 0) const {
    // The check rfind(prefix, 0) == 0 only matches at position 0, which makes it a prefix test.
    // When nothing matches, At returns the transcript size, so EXPECT_LT(At(x), size) works as a
    // presence check. For example, with 10 lines and the only match at index 4, At(prefix, 5)
    // returns 10.
    const auto& log = desk::desk().Transcript();
    return std::find_if(log.begin() + static_cast<std::ptrdiff_t>(from), log.end(),
                        [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }) -
           log.begin();
  }

  static ViewTextWindow* OpenInspector() {
    // dynamic_cast gives null when no window has that name. The tests read null as "no inspection
    // window".
    return dynamic_cast<ViewTextWindow*>(framework::FindWindow("ViewTextWindow"));
  }

 private:
  // Stays 0 until LaunchLayoutApplication stores the launched process id.
  int64_t hostPid_ = 0;
};

// The intensities that one dim and restore leave in the fade record: down before the set, then
// back up.
const std::vector<int64_t> kDimAndRestore = {850, 1000};

TEST_F(PasteFlow, EveryLineEndArrivesAsAParagraphBreak) {
  // Each of CRLF, LF and a lone CR becomes one CR. The blank line inside "\r\n\r\n" stays as two
  // CRs, so empty paragraphs survive the cleaning.
  PutText("a\r\nb\nc\rd\r\n\r\ne");
  EXPECT_EQ(Paste(), "a\rb\rc\rd\r\re");
  EXPECT_EQ(Fades(), kDimAndRestore);
  EXPECT_TRUE(Desk().Dialogs().empty());
}

TEST_F(PasteFlow, PasteKeepsSurroundingSpacesAndPasteAndTrimRemovesThem) {
  PutText("  \t two words \r\n");
  // Without trim only the line end is normalised, so the final CRLF arrives as one CR with the
  // spaces kept. With trim, the leading spaces and tab and the trailing space and line end are all
  // removed.
  EXPECT_EQ(Paste(false), "  \t two words \r");
  EXPECT_EQ(Paste(true), "two words");
}

TEST_F(PasteFlow, SpacesOnlyWithTrimDimsAndRestoresButSetsNothing) {
  // Trimming leaves nothing to set, yet the screen still dims and comes back to 1000, and no
  // dialog appears.
  PutText(" \t\r\n ");
  EXPECT_EQ(Paste(true), "");
  EXPECT_FALSE(StoryTouched());
  EXPECT_EQ(Fades(), kDimAndRestore);
  EXPECT_EQ(Desk().gammaIntensity, 1000);
  EXPECT_TRUE(Desk().Dialogs().empty());
}

TEST_F(PasteFlow, NothingHappensWithoutClipboardText) {
  struct Case {
    const char* name;
    desk::Clipboard clipboard;
    bool goNext;  // text of zero bytes still counts as text
  };
  // Only clipboard text of kind Text lets the paste go on, even text of zero bytes. An empty
  // clipboard and a picture both leave GoNext false.
  const Case cases[] = {
      {"empty", desk::Clipboard{}, false},
      {"picture", desk::Clipboard{desk::Clipboard::Kind::Picture, "", ""}, false},
      {"zero bytes", desk::Clipboard{desk::Clipboard::Kind::Text, "", "UTF-16LE"}, true},
  };
  const size_t scripts = Host().Scripts().size();
  for (const Case& c : cases) {
    // GoNext is reset before each case, so the expectation below reflects this paste alone.
    Paste::GoNext = false;
    Desk().clipboard = c.clipboard;
    Paste();
    EXPECT_FALSE(StoryTouched()) << c.name;
    EXPECT_TRUE(Fades().empty()) << c.name;
    EXPECT_TRUE(Desk().Dialogs().empty()) << c.name;
    EXPECT_EQ(Paste::GoNext, c.goNext) << c.name;
  }
  // The script count is unchanged, so no case sent anything to the layout application.
  EXPECT_EQ(Host().Scripts().size(), scripts);
}

// Bytes that hold only a byte-order mark are text, of bytes, that converts to nothing: the paste
// goes on with an empty text, dims and restores the screen, and sets nothing.
TEST_F(PasteFlow, ClipboardOfOnlyAByteOrderMarkDimsAndSetsNothing) {
  for (const std::string bom : {"\xFF\xFE", "\xFE\xFF"}) {
    // The record is cleared each round, so Fades shows only this round's dim and restore.
    Desk().gammaFades.clear();
    PutBytes(bom, "UTF-16");
    EXPECT_EQ(Paste(), "");
    EXPECT_FALSE(StoryTouched());
    EXPECT_EQ(Fades(), kDimAndRestore);
    EXPECT_TRUE(Desk().Dialogs().empty());
  }
}

TEST_F(PasteFlow, DecomposedAccentIsComposedAndNotWarnedAbout) {
  // e followed by a combining acute composes to é, and only uncompositable characters raise the
  // warning, so no dialog appears.
  PutText("e\u0301.");
  EXPECT_EQ(Paste(), "\u00e9.");
  EXPECT_TRUE(Desk().Dialogs().empty());
}

// Texts whose word characters run on for longer than a search may backtrack at a fixed limit:
// the check for a text to leave as it is answers without an error, and the text arrives right.
TEST_F(PasteFlow, LongRunsOfWordCharactersPasteWithoutAnError) {
  // Each case is built on a run longer than the limit named in the comment above.
  const std::string run(10000001, 'a');
  struct Case {
    const char* name;
    std::string clipboard;
    std::string story;
  };
  const Case cases[] = {
      {"another character after the run", run + "!", run + "!"},
      {"a decomposed accent after the run", run + "e\u0301.", run + "\u00E9."},
      // Only word characters: left as it is, so the jamo stay uncomposed.
      {"the run ends the text", "\u1100\u1161 " + run, "\u1100\u1161 " + run},
  };
  for (const Case& c : cases) {
    const size_t boxes = Desk().MessageBoxes().size();
    PutText(c.clipboard);
    // EXPECT_TRUE is used rather than EXPECT_EQ so that a failure does not print strings of ten
    // million characters.
    EXPECT_TRUE(Paste() == c.story) << c.name;
    // An error from the check would show up as a new message box. The streamed back() names that
    // box when the count grows.
    EXPECT_EQ(Desk().MessageBoxes().size(), boxes)
        << c.name << ": " << Desk().MessageBoxes().back();
    EXPECT_TRUE(Desk().Dialogs().empty()) << c.name;
  }
}

TEST_F(PasteFlow, ClipboardEncodingsAreConvertedToUTF8) {
  const std::string cjk = "日本語\u3000かな";
  struct Case {
    const char* encoding;
    std::string sent, set;
  };
  const Case cases[] = {
      {"UTF-8", cjk + "\U0001F600\r\n", cjk + "\U0001F600\r"},
      {"UTF-16LE", cjk + "\U0001F600\r\n", cjk + "\U0001F600\r"},
      {"UTF-16BE", cjk + "\U0001F600\r\n", cjk + "\U0001F600\r"},
      {"Shift_JIS", cjk + "\r\n", cjk + "\r"},
  };
  for (const Case& c : cases) {
    PutText(c.sent, c.encoding);
    EXPECT_EQ(Paste(), c.set) << c.encoding;
  }
}

TEST_F(PasteFlow, InvalidBytesArriveAsReplacementCharacters) {
  struct Case {
    std::string bytes;
    const char* encoding;
    std::string set;
  };
  // "a\xFF" has a byte that can start no sequence, and "\xE3\x81" is a three-byte sequence cut
  // short. Each becomes one U+FFFD.
  const Case cases[] = {
      {"a\xFF"
       "b\xE3\x81",
       "UTF-8", "a\uFFFDb\uFFFD"},
      {std::string("a\0\x00\xD8", 4), "UTF-16LE", "a\uFFFD"},
      {"\x82\xA0\x82", "Shift_JIS", "\u3042\uFFFD"},
  };
  for (const Case& c : cases) {
    PutBytes(c.bytes, c.encoding);
    EXPECT_EQ(Paste(), c.set) << c.encoding;
  }
  EXPECT_TRUE(Desk().Dialogs().empty());
}

TEST_F(PasteFlow, EachUncompositableCharacterRaisesTheWarning) {
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"variation selector 16", "\u2764\uFE0F"},
      {"ideographic variation selector", "\u845B\U000E0100"},
      {"private use", "a\uE000"},
      {"regional indicator pair", "\U0001F1EF\U0001F1F5"},
      {"skin-tone modifier", "\U0001F44D\U0001F3FB"},
      {"combining mark that does not compose", "q\u0301"},
      {"semi-voiced mark that does not compose", "\u30A2\u309A"},
  };
  for (const Case& c : cases) {
    // Every case is answered with the cancel caption, so the story stays untouched.
    // HasBadCharacter is also checked directly on the same text.
    Desk().AnswerNextDialog("中止");
    PutText(c.text);
    Paste();
    EXPECT_FALSE(StoryTouched()) << c.name;
    EXPECT_TRUE(Paste::HasBadCharacter(c.text)) << c.name;
  }
  // Exactly one dialog per case shows that no case was skipped and none was merged with another.
  EXPECT_EQ(Desk().Dialogs().size(), std::size(cases));
  EXPECT_FALSE(Paste::HasBadCharacter(""));
  EXPECT_FALSE(Paste::HasBadCharacter("plain \u00e9 \u65e5\u672c \U0001F600"));
}

TEST_F(PasteFlow, WarningHasItsCaptionsIconAndNoTitle) {
  Desk().AnswerNextDialog("中止");
  PutText("\uE000");
  Paste();
  ASSERT_EQ(Desk().Dialogs().size(), 1u);
  const auto& f = Desk().Dialogs()[0].fields;
  EXPECT_EQ(f.at("icon"), "1");
  EXPECT_EQ(f.at("action"), "確認する");
  EXPECT_EQ(f.at("cancel"), "中止");
  EXPECT_EQ(f.at("alternate"), "ペースト");
  EXPECT_EQ(f.at("message"), "ペーストする文字に合成できない文字があります。");
  EXPECT_EQ(f.at("explanation"), "合成できない文字は使用を避けた方がよいでしょう。");
  // The warning must have no title field at all, not merely an empty one.
  EXPECT_EQ(f.count("title"), 0u);
}

TEST_F(PasteFlow, TheSettingChoosesTheSetTextMethodAtEachPaste) {
  PutText("one");
  forPlefs::prefsUseOldPaste = false;
  EXPECT_EQ(Paste(), "one");
  EXPECT_EQ(Host().UndoCount(), 1u);  // one step: cleared and set inside one script
  const size_t scripts = Host().Scripts().size();
  forPlefs::prefsUseOldPaste = true;
  EXPECT_EQ(Paste(), "one");
  EXPECT_EQ(Host().UndoCount(), 2u);            // set directly: clearing and setting are two steps
  EXPECT_EQ(Host().Scripts().size(), scripts);  // no do script
  forPlefs::prefsUseOldPaste = false;
  EXPECT_EQ(Paste(), "one");
  EXPECT_EQ(Host().UndoCount(), 1u);
}

// The review answer opens the inspection window. Nothing is set and nothing fades, and GoNext is
// left false.
TEST_F(PasteFlow, ReviewOpensTheInspectionWindowAndSetsNothing) {
  Desk().AnswerNextDialog("確認する");
  PutText("\r\nflag \U0001F1EF\U0001F1F5\r\n");
  Paste();
  EXPECT_FALSE(StoryTouched());
  EXPECT_TRUE(Fades().empty());
  EXPECT_FALSE(Paste::GoNext);
  ViewTextWindow* w = OpenInspector();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->Visible());
  // The window holds the text after line-end cleaning: each CRLF has become one CR.
  EXPECT_EQ(w->EditField1().Text(), "\rflag \U0001F1EF\U0001F1F5\r");  // the cleaned text
  EXPECT_EQ(w->EditField1().SelStart(), 0);
  EXPECT_EQ(w->EditField1().SelLength(), 0);
  // pText mirrors the field's text, and the own application is in front so the user can read it.
  EXPECT_EQ(w->pText, w->EditField1().Text());
  EXPECT_EQ(FrontName(), OwnName());
  EXPECT_TRUE(app().IsShowViewTextWindow);
}

TEST_F(PasteFlow, CancelSetsNothingAndBringsTheLayoutApplicationBack) {
  Desk().AnswerNextDialog("中止");
  PutText("a\uE000");
  Paste();
  EXPECT_FALSE(StoryTouched());
  EXPECT_TRUE(Fades().empty());
  EXPECT_FALSE(Paste::GoNext);
  // After a cancel, the layout application is brought back to the front and no inspection window
  // exists.
  EXPECT_EQ(Desk().FrontPid(), HostPid());
  EXPECT_EQ(OpenInspector(), nullptr);
}

TEST_F(PasteFlow, CancelBringsTheFinderWhenTheLayoutApplicationIsGone) {
  // The host is ended first, so the alert is called directly. The Paste helper would call Host on
  // a process that has ended.
  Desk().Terminate(HostPid());
  Desk().RunUntilIdle();
  Desk().AnswerNextDialog("中止");
  Paste::GoNext = true;
  Paste::ShowAlertHasCombining("a\uE000");
  Desk().RunUntilIdle();
  EXPECT_EQ(FrontName(), "Finder");
  EXPECT_FALSE(Paste::GoNext);
}

TEST_F(PasteFlow, PasteAnywayBringsTheLayoutApplicationBackDimsSetsAndRestores) {
  Desk().AnswerNextDialog("ペースト");
  PutText("a\uE000");
  EXPECT_EQ(Paste(), "a\uE000");
  EXPECT_EQ(Fades(), kDimAndRestore);
  EXPECT_TRUE(Paste::GoNext);
  // The own application is in front while the user is asked; then the layout application.
  const size_t ownFront = At("desk: front: " + OwnName(), At("dialog: message dialog"));
  const size_t dialog = At("dialog: user chose");
  // The host's activation is looked for only after the user's choice.
  const size_t hostFront = At("desk: front: Adobe InDesign", dialog);
  const size_t down = At("display: gamma to 850");
  const size_t set = At("layoutapp: set contents of selection to \"a");
  const size_t up = At("display: gamma to 1000");
  EXPECT_LT(At("dialog: message dialog"), dialog);
  EXPECT_LT(ownFront, dialog);
  // The request to bring the host forward is logged before the activation takes effect.
  EXPECT_LT(At("desk: asked to bring Adobe InDesign to the front", dialog), hostFront);
  EXPECT_LT(hostFront, down);
  EXPECT_LT(dialog, down);
  EXPECT_LT(down, set);
  EXPECT_LT(set, up);
  EXPECT_LT(up, Desk().Transcript().size());
  EXPECT_EQ(Desk().FrontPid(), HostPid());
  for (const auto& f : Desk().gammaFades) {
    // Every fade goes toward black and lasts 80 ticks.
    EXPECT_EQ(f.red + f.green + f.blue, 0);  // toward black
    EXPECT_EQ(f.ticks, 80);
  }
}

TEST_F(PasteFlow, NextWarningHidesTheOpenInspectionWindowFirst) {
  Desk().AnswerNextDialog("確認する");
  PutText("first \uE000");
  Paste();
  ViewTextWindow* first = OpenInspector();
  ASSERT_NE(first, nullptr);

  for (const std::string answer : {"中止", "ペースト"}) {
    Desk().AnswerNextDialog(answer);
    // Transcript lines are searched only from this paste's start, so lines from the first paste do
    // not count.
    const size_t before = Desk().Transcript().size();
    Paste();
    const auto& log = Desk().Transcript();
    const auto hidden = std::find(log.begin() + before, log.end(), "window: ViewTextWindow hidden");
    const auto dialog = std::find_if(log.begin() + before, log.end(), [](const std::string& l) {
      return l.rfind("dialog: message dialog", 0) == 0;
    });
    // In the cancel round, the window left open by the review must be hidden before the question.
    // In the paste round, the cancel round has already hidden it, so no second hide is logged.
    if (answer == "中止") {
      EXPECT_LT(hidden, dialog) << answer;  // hidden before the question
    } else {
      EXPECT_EQ(hidden, log.end()) << answer;  // already hidden
    }
    EXPECT_FALSE(first->Visible()) << answer;
    EXPECT_FALSE(app().IsShowViewTextWindow) << answer;
    // Hiding keeps the same window object; it is not destroyed.
    EXPECT_EQ(OpenInspector(), first) << answer;
  }

  // Reviewing again reuses the hidden window with the new text.
  Desk().AnswerNextDialog("確認する");
  PutText("second \uE000");
  Paste();
  EXPECT_EQ(OpenInspector(), first);
  EXPECT_TRUE(first->Visible());
  EXPECT_EQ(first->EditField1().Text(), "second \uE000");
  EXPECT_EQ(first->pText, "second \uE000");
  EXPECT_TRUE(app().IsShowViewTextWindow);
}

TEST_F(PasteFlow, ClosingTheInspectionWindowHidesTheApplicationAndForgetsTheWindow) {
  Desk().AnswerNextDialog("確認する");
  PutText("\uE000");
  Paste();
  ViewTextWindow* w = OpenInspector();
  ASSERT_NE(w, nullptr);
  // Closing is posted as its own event, as a user's click would be.
  Desk().Post("close", [w] { w->Close(); });
  Desk().RunUntilIdle();
  EXPECT_FALSE(app().IsShowViewTextWindow);
  EXPECT_TRUE(Desk().Find(Desk().OwnPid())->hidden);
  EXPECT_NE(FrontName(), OwnName());
  EXPECT_EQ(OpenInspector(), nullptr);

  // The next review builds a new window.
  Desk().AnswerNextDialog("確認する");
  Paste();
  ASSERT_NE(OpenInspector(), nullptr);
  EXPECT_TRUE(OpenInspector()->Visible());
  EXPECT_EQ(OpenInspector()->EditField1().Text(), "\uE000");
}

// The user answers "paste", and something happens before the layout application is back in
// front: the paste waits a bounded time for it, then sets nothing, anywhere, and does not dim.
struct Interruption {
  // There are three ways the host's return to the front can fail. The host ends while the warning
  // is up, it ends after the answer, or the user activates another application first.
  enum What { kLayoutQuitsAtOnce, kLayoutQuitsOnTheWay, kUserChoosesAnother };
  const char* name;
  What what;
  const char* front;   // in front afterwards
  const char* logged;  // what became of bringing the layout application back
};

// Gives gtest the case name in place of the struct's raw bytes.
void PrintTo(const Interruption& c, std::ostream* os) {
  *os << c.name;
}

class PasteAnywayInterrupted : public PasteFlow,
                               public ::testing::WithParamInterface<Interruption> {};

TEST_P(PasteAnywayInterrupted, SetsNothingAnywhere) {
  const Interruption& c = GetParam();
  desk::Process editor;
  editor.name = "TextEdit";
  editor.bundleID = "com.apple.TextEdit";
  const int64_t textEdit = Desk().Launch(editor, false);
  // The story is prepared here because the paste is posted directly; the Paste helper would read
  // the story from a host that may have ended.
  Host().SetStory("");
  Host().Select(layoutapp::Selection{"insertion point", 0, 0});
  const int64_t host = HostPid();
  // The callback runs when the answer is given. It ends the host at once, posts its end for after
  // the answer, or posts the user's click on the other application.
  Desk().AnswerNextDialog("ペースト", [&] {
    switch (c.what) {
      case Interruption::kLayoutQuitsAtOnce:
        Desk().Terminate(host);
        break;
      case Interruption::kLayoutQuitsOnTheWay:
        Desk().Post("quit", [host] { desk::desk().Terminate(host); });
        break;
      case Interruption::kUserChoosesAnother:
        Desk().Post("click", [textEdit] { desk::desk().Activate(textEdit); });
        break;
    }
  });
  PutText("a\uE000");
  Desk().Post("paste", [] { Paste::RunPaste(false); });
  Desk().RunUntilIdle();

  EXPECT_FALSE(Paste::GoNext);
  EXPECT_TRUE(Fades().empty());
  EXPECT_EQ(FrontName(), c.front);
  EXPECT_LT(At(c.logged), Desk().Transcript().size()) << c.logged;
  // No set-contents line appears anywhere in the transcript, so nothing was set in any
  // application.
  EXPECT_EQ(At("layoutapp: set contents"), Desk().Transcript().size());
  EXPECT_TRUE(Desk().Find(textEdit)->keysReceived.empty());
  // The story is checked only when the host is still alive to report it.
  if (c.what == Interruption::kUserChoosesAnother) {
    EXPECT_FALSE(StoryTouched());
  }
}

// Each test is named after its case's name field, through the lambda.
INSTANTIATE_TEST_SUITE_P(
    Cases, PasteAnywayInterrupted,
    ::testing::Values(
        Interruption{"layoutQuitsWhileTheWarningIsUp", Interruption::kLayoutQuitsAtOnce, "Finder",
                     "desk: asked to bring Finder to the front"},
        Interruption{"layoutQuitsBeforeItIsBack", Interruption::kLayoutQuitsOnTheWay, "Vantrel",
                     "desk: activation of Adobe InDesign dropped: it has ended"},
        Interruption{"userBringsAnotherApplicationForward", Interruption::kUserChoosesAnother,
                     "TextEdit",
                     "desk: activation of Adobe InDesign dropped: the user has chosen another "
                     "application"}),
    [](const ::testing::TestParamInfo<Interruption>& info) { return info.param.name; });

}  // namespace
