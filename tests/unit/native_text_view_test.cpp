// The native text view: UTF-16 storage and its range exception, editing with undo, the clipboard
// commands, layout and scrolling, the keyboard, and the automatic text changes while typing.
#include <gtest/gtest.h>

#include <string>

#include "platform/appkit/Application.h"
#include "platform/appkit/NSTextView.h"
#include "platform/appkit/Utf16.h"
#include "platform/desk/KeyboardPreferences.h"
#include "tests/unit/support/World.h"

namespace {

using appkit::NSRange;
using appkit::NSTextView;

// A menu item as far as validation asks it: its action.
class Item : public appkit::Object {
 public:
  Item() {
    Answer("action", [this](const std::vector<appkit::Arg>&) {
      return appkit::StringWithUTF8String(action);
    });
  }
  std::string ClassName() const override { return "NSMenuItem"; }
  std::string action;
};

class NativeTextView : public testing_support::World {
 protected:
  // A view as a window would place it: 350 points wide, 196 high, System 16.
  static std::shared_ptr<NSTextView> View(const std::string& text = "") {
    auto view = std::make_shared<NSTextView>(appkit::NSSize{335, 196});
    view->setFont("System", 16);
    view->setString(appkit::ToUTF16(text));
    return view;
  }
  static void TurnOffAutomatic(NSTextView& v) {
    for (const char* s :
         {"setSmartInsertDeleteEnabled:", "setContinuousSpellCheckingEnabled:",
          "setAutomaticDashSubstitutionEnabled:", "setAutomaticQuoteSubstitutionEnabled:",
          "setAutomaticSpellingCorrectionEnabled:", "setAutomaticTextReplacementEnabled:"})
      v.Perform(s, {appkit::NO});
  }
};

TEST_F(NativeTextView, RangesPastTheTextRaiseTheNativeRangeException) {
  auto v = View("A\U0001F1EF\U0001F1F5B");  // 6 UTF-16 units
  EXPECT_EQ(v->textLength(), 6u);
  EXPECT_EQ(v->textStorage().attributedSubstringFromRange({1, 4}), u"\U0001F1EF\U0001F1F5");
  EXPECT_EQ(v->textStorage().attributedSubstringFromRange({6, 0}), u"");
  for (NSRange bad : {NSRange{0, 7}, NSRange{7, 0}, NSRange{5, 2}, NSRange{~0ull, 2}}) {
    try {
      v->textStorage().attributedSubstringFromRange(bad);
      ADD_FAILURE() << bad.location << "+" << bad.length << " did not raise";
    } catch (const appkit::NSException& e) {
      EXPECT_EQ(e.name(), "NSRangeException");
    }
    EXPECT_THROW(v->setSelectedRange(bad), appkit::NSException);
  }
  EXPECT_EQ(v->selectedRange(), (NSRange{6, 0}));  // unchanged by the refused ranges
}

TEST_F(NativeTextView, InsertTextReplacesTheSelectionAsOneUndoStep) {
  auto v = View("one two three");
  v->setSelectedRange({4, 3});
  v->Perform("insertText:", {std::string("2\u3042")});
  EXPECT_EQ(v->text(), "one 2\u3042 three");
  EXPECT_EQ(v->selectedRange(), (NSRange{6, 0}));
  v->Perform("insertText:", {std::string("!")});  // at the caret
  EXPECT_EQ(v->text(), "one 2\u3042! three");
  EXPECT_EQ(v->undoSteps(), 2u);
  v->Perform("undo:", {});
  EXPECT_EQ(v->text(), "one 2\u3042 three");
  v->undo();
  EXPECT_EQ(v->text(), "one two three");
  EXPECT_EQ(v->selectedRange(), (NSRange{4, 3}));
  EXPECT_FALSE(v->canUndo());
  v->undo();  // nothing left: nothing happens
  EXPECT_EQ(v->text(), "one two three");
}

TEST_F(NativeTextView, TypingIsOneUndoStepUntilTheCaretMoves) {
  auto v = View("x");
  TurnOffAutomatic(*v);
  v->clickAtPosition(1);
  v->typeText(u"abc");
  v->pressKey("Delete");
  v->typeText(u"d");
  EXPECT_EQ(v->text(), "xabd");
  EXPECT_EQ(v->undoSteps(), 1u);
  v->clickAtPosition(0);
  v->typeText(u"y");
  EXPECT_EQ(v->undoSteps(), 2u);
  v->undo();
  EXPECT_EQ(v->text(), "xabd");
  v->undo();
  EXPECT_EQ(v->text(), "x");
  EXPECT_EQ(v->selectedRange(), (NSRange{1, 0}));
}

TEST_F(NativeTextView, ClipboardCommands) {
  auto v = View("alpha beta gamma");
  TurnOffAutomatic(*v);
  v->Perform("copy:", {});  // nothing selected: the clipboard stays as it was
  EXPECT_EQ(Desk().clipboard.kind, desk::Clipboard::Kind::Empty);
  EXPECT_FALSE(v->validateAction("copy:"));
  EXPECT_FALSE(v->validateAction("paste:"));

  v->setSelectedRange({6, 5});
  EXPECT_TRUE(v->validateAction("cut:"));
  v->Perform("cut:", {appkit::Id()});
  EXPECT_EQ(v->text(), "alpha gamma");
  EXPECT_EQ(Desk().clipboard.bytes, "beta ");
  EXPECT_EQ(Desk().clipboard.encoding, "UTF-8");

  v->setSelectedRange({0, 0});
  v->Perform("paste:", {});
  EXPECT_EQ(v->text(), "beta alpha gamma");
  EXPECT_EQ(v->selectedRange(), (NSRange{5, 0}));

  // Text on the clipboard in another encoding is pasted as the characters it stands for.
  Desk().clipboard = desk::Clipboard{desk::Clipboard::Kind::Text, "\x82\xA0", "Shift_JIS"};
  v->Perform("paste:", {});
  EXPECT_EQ(v->text(), "beta \u3042alpha gamma");

  v->setSelectedRange({0, 4});
  v->Perform("delete:", {});
  EXPECT_EQ(v->text(), " \u3042alpha gamma");
  EXPECT_EQ(Desk().clipboard.bytes, "\x82\xA0");  // delete: leaves the clipboard alone

  v->Perform("selectAll:", {});
  EXPECT_EQ(v->selectedRange(), (NSRange{0, v->textLength()}));
  EXPECT_EQ(v->undoSteps(), 4u);  // cut, two pastes, delete
}

TEST_F(NativeTextView, KeysMoveAndDeleteWholeCharacters) {
  auto v = View("a\U0001F1EFb\nsecond line");
  TurnOffAutomatic(*v);
  v->clickAtPosition(2);  // inside the pair: the caret goes before it
  EXPECT_EQ(v->selectedRange(), (NSRange{1, 0}));
  v->pressKey("Right");
  EXPECT_EQ(v->selectedRange(), (NSRange{3, 0}));
  v->pressKey("Delete");
  EXPECT_EQ(v->text(), "ab\nsecond line");
  v->pressKey("Down");
  EXPECT_EQ(v->selectedRange(), (NSRange{4, 0}));  // same column on the next line
  v->pressKey("Up");
  v->pressKey("Left");
  EXPECT_EQ(v->selectedRange(), (NSRange{0, 0}));
  v->pressKey("ForwardDelete");
  v->pressKey("Return");
  v->pressKey("Tab");
  EXPECT_EQ(v->text(), "\n\tb\nsecond line");
  EXPECT_FALSE(v->pressKey("F13"));
}

TEST_F(NativeTextView, LinesInSightFollowSizeFontInsetAndLeading) {
  auto v = View();
  EXPECT_EQ(v->lineHeight(), 21);  // System 16 with the font's leading
  EXPECT_EQ(v->linesInSight(), 9u);
  v->layoutManager().setUsesFontLeading(false);
  EXPECT_EQ(v->lineHeight(), 20);
  EXPECT_EQ(v->linesInSight(), 9u);
  v->setTextContainerInset({3, 10});
  EXPECT_EQ(v->linesInSight(), 8u);
  v->setFrameSize({335, 100});
  EXPECT_EQ(v->linesInSight(), 4u);
  v->setFont("System", 9);
  EXPECT_EQ(v->linesInSight(), 7u);
}

TEST_F(NativeTextView, LongLinesWrapAtTheContainerWidth) {
  // 335 - 2 * 3 - 2 * 5 = 319 points: 19 kanji of 16 points, 39 Latin letters of 8.
  std::string kanji;
  for (int i = 0; i < 20; ++i) kanji += "\u6F22";
  auto v = View(std::string(40, 'a') + "\r\n" + kanji);
  v->setTextContainerInset({3, 10});
  EXPECT_EQ(v->lineCount(), 4u);
  EXPECT_EQ(v->lineRange(0), (NSRange{0, 39}));
  EXPECT_EQ(v->lineRange(1), (NSRange{39, 3}));  // "a" and CR LF
  EXPECT_EQ(v->lineRange(2), (NSRange{42, 19}));
  EXPECT_EQ(v->lineRange(3), (NSRange{61, 1}));
  // Editing re-lays the text from the edit on.
  v->setSelectedRange({0, 39});
  v->insertText(u"");
  EXPECT_EQ(v->lineCount(), 3u);
}

TEST_F(NativeTextView, ScrollingBringsARangeIntoSightAndNoFurther) {
  std::string text;
  for (int i = 0; i < 30; ++i) text += "line " + std::to_string(i) + "\n";
  auto v = View(text);  // lines of 7 or 8 units; 9 in sight
  auto lineStart = [&](uint64_t line) { return v->lineRange(line).location; };
  EXPECT_EQ(v->firstLineInSight(), 0u);
  v->scrollRangeToVisible({lineStart(5), 3});  // already in sight
  EXPECT_EQ(v->firstLineInSight(), 0u);
  v->scrollRangeToVisible({lineStart(20), 3});
  EXPECT_EQ(v->firstLineInSight(), 12u);  // line 20 is the last in sight
  v->scrollRangeToVisible({lineStart(3), 0});
  EXPECT_EQ(v->firstLineInSight(), 3u);  // line 3 is the first in sight
  v->scrollRangeToVisible({lineStart(2), lineStart(25) - lineStart(2)});
  EXPECT_EQ(v->firstLineInSight(), 2u);  // taller than the view: its start stays in sight
  v->scrollRangeToVisible({100000, 5});  // past the end: clamped to the text
  EXPECT_EQ(v->firstLineInSight(), 22u);
  EXPECT_NE(std::find(Desk().Transcript().begin(), Desk().Transcript().end(),
                      "textview: lines 13-21 in sight"),
            Desk().Transcript().end());
}

// Each automatic change, in a fresh view where all are on, and in a view where all were turned
// off, where the text stays as typed.
TEST_F(NativeTextView, AutomaticTextChangesWhileTyping) {
  struct Case {
    const char* name;
    const char* text;  // before the user acts
    NSRange selection;
    const char16_t* typed;  // typed text, or nullptr: the clipboard action below
    const char* action;
    const char* changed;  // the text after, with the change
    const char* asTyped;  // the text after, with the changes off
    size_t marks;         // words marked as unknown
  };
  const Case cases[] = {
      {"dash", "", {0, 0}, u"a--b", nullptr, "a\u2014b", "a--b", 0},
      {"quotes",
       "",
       {0, 0},
       u"\"hello\" 'a'",
       nullptr,
       "\u201Chello\u201D \u2018a\u2019",
       "\"hello\" 'a'",
       0},
      {"correction", "", {0, 0}, u"Teh cat.", nullptr, "The cat.", "Teh cat.", 1},
      {"replacement", "", {0, 0}, u"omw ", nullptr, "On my way! ", "omw ", 0},
      {"spell checking",
       "",
       {0, 0},
       u"hello wrlod and zzyzx ",
       nullptr,
       "hello wrlod and zzyzx ",
       "hello wrlod and zzyzx ",
       2},
      {"smart insert", "one three", {4, 0}, nullptr, "paste:", "one two three", "one twothree", 0},
      {"smart delete", "one two three", {4, 3}, nullptr, "delete:", "one three", "one  three", 0},
  };
  for (bool on : {true, false}) {
    for (const Case& c : cases) {
      auto v = View(c.text);
      if (!on) TurnOffAutomatic(*v);
      v->setSelectedRange(c.selection);
      Desk().clipboard = desk::Clipboard{desk::Clipboard::Kind::Text, "two", "UTF-8"};
      if (c.typed)
        v->typeText(c.typed);
      else
        v->Perform(c.action, {});
      EXPECT_EQ(v->text(), on ? c.changed : c.asTyped) << c.name << (on ? " on" : " off");
      EXPECT_EQ(v->misspelledRanges().size(), on ? c.marks : 0u) << c.name;
    }
  }
}

TEST_F(NativeTextView, TheDesksKeyboardPreferencesSayWhichChangesANewViewMakes) {
  desk::keyboardPreferences().dashSubstitution = false;
  desk::keyboardPreferences().textReplacements["sig"] = "Yours";
  auto v = View();
  EXPECT_FALSE(v->automaticDashSubstitutionEnabled());
  EXPECT_TRUE(v->automaticQuoteSubstitutionEnabled());
  v->typeText(u"-- sig ");
  EXPECT_EQ(v->text(), "-- Yours ");
  // A marked word that is edited loses its mark; later marks move with the text.
  auto w = View();
  w->typeText(u"qqq zzz ");
  ASSERT_EQ(w->misspelledRanges().size(), 2u);
  w->setSelectedRange({0, 0});
  w->insertText(u"ab ");
  EXPECT_EQ(w->misspelledRanges()[1], (NSRange{7, 3}));
  w->setSelectedRange({4, 0});
  w->insertText(u"x");
  EXPECT_EQ(w->misspelledRanges().size(), 1u);
}

TEST_F(NativeTextView, SelectAllReachesTheFocusedViewThroughTheResponderChain) {
  auto window = std::make_shared<appkit::NSWindow>();
  auto content = std::make_shared<appkit::NSView>();
  auto v = View("some text");
  window->SetContentView(content);
  content->AddSubview(v);
  appkit::SetKeyWindow(window);
  EXPECT_EQ(appkit::NSApp()->TargetForAction("selectAll:", nullptr, nullptr), nullptr);

  window->MakeFirstResponder(v);
  EXPECT_EQ(appkit::NSApp()->TargetForAction("selectAll:", nullptr, nullptr), v);
  EXPECT_TRUE(appkit::NSApp()->SendAction("selectAll:", nullptr, nullptr));
  EXPECT_EQ(v->selectedRange(), (NSRange{0, 9}));

  // Validation by the item's action: copy needs a selection, paste text on the clipboard.
  auto item = [](const std::string& action) {
    auto i = std::make_shared<Item>();
    i->action = action;
    return appkit::Id(i);
  };
  EXPECT_TRUE(appkit::SendBool(v, "validateMenuItem:", {item("copy:")}));
  EXPECT_FALSE(appkit::SendBool(v, "validateUserInterfaceItem:", {item("paste:")}));
  v->setSelectedRange({2, 0});
  EXPECT_FALSE(appkit::SendBool(v, "validateMenuItem:", {item("copy:")}));
  EXPECT_TRUE(appkit::SendBool(v, "validateMenuItem:", {item("selectAll:")}));
}

}  // namespace
