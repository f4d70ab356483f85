// The native text view: UTF-16 storage and its range exception, editing with undo, the clipboard
// commands, layout and scrolling, the keyboard, and the automatic text changes while typing.
#include <gtest/gtest.h>

#include <set>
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

// A flag (two regional indicators), e with a combining acute, a ZWJ emoji sequence, and a
// second line whose columns fall inside them when the caret goes up.
const char16_t kComposed[] = u"a\U0001F1EF\U0001F1F5e\u0301\U0001F469\u200D\U0001F4BB\nbcdefghijkl";
const std::set<uint64_t> kComposedBoundaries = {0,  1,  5,  7,  12, 13, 14, 15, 16,
                                                17, 18, 19, 20, 21, 22, 23, 24};

TEST_F(NativeTextView, ComposedCharacterSequencesAreGraphemeClusters) {
  auto v = View();
  v->setString(kComposed);
  const std::pair<uint64_t, NSRange> cases[] = {
      {0, {0, 1}}, {1, {1, 4}}, {2, {1, 4}}, {3, {1, 4}},  {4, {1, 4}},   {5, {5, 2}},  {6, {5, 2}},
      {7, {7, 5}}, {8, {7, 5}}, {9, {7, 5}}, {11, {7, 5}}, {12, {12, 1}}, {23, {23, 1}}};
  for (const auto& [index, range] : cases)
    EXPECT_EQ(v->textStorage().rangeOfComposedCharacterSequenceAtIndex(index), range) << index;
  EXPECT_THROW(v->textStorage().rangeOfComposedCharacterSequenceAtIndex(24), appkit::NSException);
  // Two flags side by side are two characters, not one of four indicators and a stray.
  v->setString(u"\U0001F1EF\U0001F1F5\U0001F1FA\U0001F1F8");
  EXPECT_EQ(v->textStorage().rangeOfComposedCharacterSequenceAtIndex(5), (NSRange{4, 4}));
}

// What each user action does around the three kinds of composed characters, from selections
// that code made (some of them inside a character, as the stepping search makes them).
TEST_F(NativeTextView, UserActionsStepOverWholeComposedCharacters) {
  struct Case {
    NSRange before;
    const char* action;  // a key, or "click N"
    NSRange after;
    const char16_t* text;  // the text after, or nullptr: unchanged
  };
  const Case cases[] = {
      {{5, 0}, "Left", {1, 0}, nullptr},  // from the end of the flag to its start
      {{1, 0}, "Right", {5, 0}, nullptr},
      {{3, 0}, "Left", {1, 0}, nullptr},  // a caret that code put between the indicators
      {{3, 0}, "Right", {5, 0}, nullptr},
      {{3, 2}, "Left", {1, 0}, nullptr},  // the second indicator alone, as Next selects it
      {{1, 2}, "Right", {5, 0}, nullptr},
      {{7, 0}, "Left", {5, 0}, nullptr},    // e and its accent
      {{7, 0}, "Right", {12, 0}, nullptr},  // the whole ZWJ sequence
      {{5, 0}, "Shift+Right", {5, 2}, nullptr},
      {{12, 0}, "Shift+Left", {7, 5}, nullptr},
      {{3, 2}, "Shift+Left", {1, 4}, nullptr},
      {{3, 2}, "Shift+Right", {1, 6}, nullptr},
      {{15, 0}, "Up", {1, 0}, nullptr},  // "bc" ends at the flag's middle: before it
      {{16, 0}, "Up", {5, 0}, nullptr},  // "bcd" ends where the flag does
      {{15, 0}, "Shift+Up", {1, 14}, nullptr},
      {{5, 0}, "Delete", {1, 0}, u"ae\u0301\U0001F469\u200D\U0001F4BB\nbcdefghijkl"},
      {{3, 0}, "Delete", {1, 0}, u"ae\u0301\U0001F469\u200D\U0001F4BB\nbcdefghijkl"},
      {{7, 0}, "Delete", {5, 0}, u"a\U0001F1EF\U0001F1F5\U0001F469\u200D\U0001F4BB\nbcdefghijkl"},
      {{7, 0}, "ForwardDelete", {7, 0}, u"a\U0001F1EF\U0001F1F5e\u0301\nbcdefghijkl"},
      {{9, 0}, "ForwardDelete", {7, 0}, u"a\U0001F1EF\U0001F1F5e\u0301\nbcdefghijkl"},
      {{0, 0}, "click 2", {1, 0}, nullptr},
      {{0, 0}, "click 6", {5, 0}, nullptr},
      {{0, 0}, "click 10", {7, 0}, nullptr},
  };
  for (const Case& c : cases) {
    auto v = View();
    v->setString(kComposed);
    v->setSelectedRange(c.before);
    const std::string action = c.action;
    if (action.rfind("click ", 0) == 0)
      v->clickAtPosition(std::stoull(action.substr(6)));
    else
      ASSERT_TRUE(v->pressKey(action)) << action;
    const std::string label = action + " from " + std::to_string(c.before.location) + "+" +
                              std::to_string(c.before.length);
    EXPECT_EQ(v->selectedRange(), c.after) << label;
    EXPECT_EQ(v->string(), c.text ? c.text : kComposed) << label;
  }
}

// Whatever caret or selection code left, whatever the user then does with the keys or the mouse
// leaves the selection's ends between composed characters; a deletion at a caret takes a whole
// composed character, and one of a selection takes the selection as it is.
TEST_F(NativeTextView, NoUserActionEndsInsideAComposedCharacter) {
  const std::u16string text = kComposed;
  const char* keys[] = {"Left",        "Right",    "Up",         "Down",   "Shift+Left",
                        "Shift+Right", "Shift+Up", "Shift+Down", "Delete", "ForwardDelete"};
  auto onBoundary = [](const NSRange& r) {
    return kComposedBoundaries.count(r.location) && kComposedBoundaries.count(r.max());
  };
  for (uint64_t start = 0; start <= text.size(); ++start) {
    for (uint64_t length = 0; start + length <= text.size(); length += 3) {
      for (const char* key : keys) {
        auto v = View();
        v->setString(text);
        v->setSelectedRange({start, length});
        v->pressKey(key);
        const NSRange after = v->selectedRange();
        const std::string label =
            std::string(key) + " from " + std::to_string(start) + "+" + std::to_string(length);
        if (v->string() == text) {
          EXPECT_TRUE(onBoundary(after)) << label;
          continue;
        }
        // A deletion took out the selection, or around a caret a whole composed character, and
        // the caret stands where it was.
        const size_t removed = text.size() - v->string().size();
        EXPECT_EQ(text.substr(0, after.location) + text.substr(after.location + removed),
                  v->string())
            << label;
        if (length > 0)
          EXPECT_EQ((NSRange{after.location, removed}), (NSRange{start, length})) << label;
        else
          EXPECT_TRUE(onBoundary({after.location, removed})) << label;
      }
      auto v = View();
      v->setString(text);
      const NSRange proposed = v->selectionRangeForProposedRange({start, length});
      EXPECT_TRUE(onBoundary(proposed)) << start << "+" << length;
      EXPECT_LE(proposed.location, start);
      EXPECT_GE(proposed.max(), length ? start + length : proposed.location);
    }
    auto v = View();
    v->setString(text);
    v->clickAtPosition(start);
    EXPECT_TRUE(onBoundary(v->selectedRange())) << "click at " << start;
  }
}

// Keys that reach the view: characters are typed, combinations it has no key binding for are
// not (a beep), whatever modifiers they hold.
TEST_F(NativeTextView, KeyCombinationsWithoutABindingTypeNothing) {
  const std::pair<const char*, const char*> cases[] = {{"x", "x"},
                                                       {"+", "+"},
                                                       {"Shift+A", "A"},
                                                       {"Command+C", ""},
                                                       {"Command+V", ""},
                                                       {"Control+A", ""},
                                                       {"Command+Shift+Z", ""},
                                                       {"Option+V", ""},
                                                       {"Shift+F5", ""},
                                                       {"V", "v"},
                                                       {"Space", " "},
                                                       {"Shift+Space", " "},
                                                       {"Shift+Keypad7", "7"},
                                                       {"Keypad7", "7"},
                                                       {"KeypadMinus", "-"},
                                                       {"Escape", ""},
                                                       {"F5", ""},
                                                       {"Help", ""},
                                                       {"Shift+1", "!"},
                                                       {"Shift+0", ")"},
                                                       {"Shift+,", "<"},
                                                       {"Shift+Return", "\n"}};
  for (const auto& [key, typed] : cases) {
    auto v = View("ab");
    TurnOffAutomatic(*v);
    v->setSelectedRange({1, 0});
    v->keyDown(key);
    EXPECT_EQ(v->text(), "a" + std::string(typed) + "b") << key;
    const std::vector<std::string>& log = Desk().Transcript();
    const bool beeped =
        !log.empty() && log.back() == std::string("textview: ") + key + " has no key binding: beep";
    EXPECT_EQ(beeped, *typed == 0) << key;
  }
}

// The stepping search's selections are code's: they stay as given, even inside a flag, while the
// same range proposed by the user covers the whole flag.
TEST_F(NativeTextView, SelectionsMadeByCodeStayAsGivenAndTheUsersSnap) {
  auto v = View("A\U0001F1EF\U0001F1F5B");
  for (NSRange code : {NSRange{1, 2}, NSRange{3, 2}, NSRange{3, 0}}) {
    v->setSelectedRange(code);
    EXPECT_EQ(v->selectedRange(), code);
  }
  const std::pair<NSRange, NSRange> proposals[] = {
      {{2, 0}, {1, 0}}, {{3, 2}, {1, 4}}, {{1, 2}, {1, 4}},
      {{0, 2}, {0, 5}}, {{5, 1}, {5, 1}}, {{9, 3}, {6, 0}}};  // the last one clamped to the text
  for (const auto& [proposed, made] : proposals)
    EXPECT_EQ(v->selectionRangeForProposedRange(proposed), made)
        << proposed.location << "+" << proposed.length;
  // Typing where the user put the caret keeps the flag whole.
  v->setSelectedRange(v->selectionRangeForProposedRange({2, 0}));
  v->typeText(u"x");
  EXPECT_EQ(v->text(), "Ax\U0001F1EF\U0001F1F5B");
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

// A composed character that would pass the container's width goes whole to the next line. The
// container is 325 points: 39 letters take 312, 40 take 320.
TEST_F(NativeTextView, LinesWrapBetweenWholeCharacters) {
  const std::string a39(39, 'a');
  const std::pair<std::string, uint64_t> cases[] = {
      {a39 + "\U0001F1EF\U0001F1F5b", 39},                  // a flag: 16 points
      {a39.substr(1) + "\U0001F469\u200D\U0001F4BBb", 38},  // a ZWJ sequence: 32 points
      {a39 + "\u0915\u093E" + "b", 39},                     // ka with its spacing vowel sign
      {a39 + "e\u0301\u0301" + "b", 42},                    // marks take no room
      {a39 + "\U0001F1EF" + "bb", 41},                      // a lone indicator fits
  };
  for (const auto& [text, secondLine] : cases) {
    auto v = View(text);
    EXPECT_EQ(v->lineCount(), 2u) << text;
    EXPECT_EQ(v->lineRange(1).location, secondLine) << text;
  }
}

// An edit near a line's end lays the lines out as they would be for the new text from the start,
// also where it makes the composed character that begins a line narrower or wider.
TEST_F(NativeTextView, LinesAfterAnEditAreThoseOfTheNewText) {
  const std::string a38(38, 'a');
  struct Case {
    std::string text;
    NSRange edit;
    const char16_t* inserted;
  };
  const Case cases[] = {
      {a38 + "\U0001F469\u200D\U0001F4BB" + std::string(50, 'b'), {41, 2}, u""},  // 👩‍ fits
      {a38 + "a\U0001F1EF\U0001F1F5" + std::string(50, 'b'), {41, 2}, u""},       // one indicator
      {a38 + "a\U0001F1EF" + std::string(50, 'b'), {41, 0}, u"\U0001F1F5"},       // makes a flag
      {a38 + "a\U0001F469" + std::string(50, 'b'), {41, 0}, u"\u200D\U0001F4BB"},
      {a38 + "ae" + std::string(50, 'b'), {40, 0}, u"\u0301"},
  };
  for (const Case& c : cases) {
    auto v = View(c.text);
    const uint64_t before = v->lineCount();  // laid out through the text
    v->setSelectedRange(c.edit);
    v->insertText(c.inserted);
    auto fresh = View(v->text());
    ASSERT_EQ(v->lineCount(), fresh->lineCount()) << c.text << " had " << before;
    for (uint64_t line = 0; line < fresh->lineCount(); ++line)
      EXPECT_EQ(v->lineRange(line), fresh->lineRange(line)) << v->text() << " line " << line;
  }
}

// Up and Down: from which end of a selection, to which position on the next line (measured in
// the characters' widths, nearest the goal), and how long the goal is remembered. An action is a
// key, "click N", "select START LENGTH" (by code) or "type TEXT".
TEST_F(NativeTextView, UpAndDownKeepTheHorizontalPosition) {
  const std::string wrapped = std::string(40, 'a') + "\n" + [] {
    std::string kanji;  // 20 on a line: lines at 41, 61 and 81
    for (int i = 0; i < 45; ++i) kanji += "\u6F22";
    return kanji;
  }();
  const std::string shortMiddle = "abcdefgh\nab\nabcdefgh";  // lines at 0, 9 and 12
  const std::string four = "abcde\nfghij\nklmno\npqrst";     // lines at 0, 6, 12 and 18
  struct Case {
    std::string text;
    NSRange before;
    std::vector<std::string> actions;
    NSRange after;
  };
  const Case cases[] = {
      // Wide characters count twice: after two kana, Down lands after four letters.
      {"\u3042\u3044\nabcdefgh", {2, 0}, {"Down"}, {7, 0}},
      {"abcdefgh\n\u3042\u3044\u3046", {4, 0}, {"Down"}, {11, 0}},
      {"abcdefgh\n\u3042\u3044\u3046", {3, 0}, {"Down"}, {10, 0}},  // the middle of a kana
      {"abcdefgh\n\u3042\u3044\u3046", {10, 0}, {"Up"}, {2, 0}},
      {"a\tb\nabcdefgh", {2, 0}, {"Down"}, {7, 0}},  // a tab reaches the tab stop at 28 points
      // A selection: Down from its end, Up from its start.
      {four, {1, 10}, {"Down"}, {17, 0}},
      {four, {7, 8}, {"Down"}, {21, 0}},
      {four, {7, 8}, {"Up"}, {1, 0}},
      {four, {7, 8}, {"Shift+Down"}, {7, 14}},
      // The goal outlives a short line, through Up and Down and Shift with them.
      {shortMiddle, {6, 0}, {"Down"}, {11, 0}},
      {shortMiddle, {6, 0}, {"Down", "Down"}, {18, 0}},
      {shortMiddle, {6, 0}, {"Down", "Down", "Up", "Up"}, {6, 0}},
      {shortMiddle, {18, 0}, {"Up", "Up"}, {6, 0}},
      {shortMiddle, {6, 0}, {"Shift+Down", "Shift+Down"}, {6, 12}},
      // Any other action forgets it, even one that leaves the caret where it was.
      {shortMiddle, {6, 0}, {"Down", "Left", "Down"}, {13, 0}},
      {shortMiddle, {6, 0}, {"Down", "Left", "Right", "Down"}, {14, 0}},
      {shortMiddle, {6, 0}, {"Down", "click 11", "Down"}, {14, 0}},
      {shortMiddle, {6, 0}, {"Down", "select 11 0", "Down"}, {14, 0}},
      {shortMiddle, {6, 0}, {"Down", "type x", "Down"}, {16, 0}},
      {shortMiddle, {6, 0}, {"Down", "Delete", "type b", "Down"}, {14, 0}},
      // Wrapped lines are never skipped; on one, the caret stops before its last character.
      {wrapped, {30, 0}, {"Down"}, {56, 0}},
      {wrapped, {30, 0}, {"Down", "Down"}, {76, 0}},
      {wrapped, {40, 0}, {"Down"}, {60, 0}},
      {wrapped, {40, 0}, {"Down", "Down"}, {80, 0}},
      {wrapped, {40, 0}, {"Down", "Down", "Down"}, {86, 0}},
      {wrapped, {86, 0}, {"Up", "Up"}, {46, 0}},
      {wrapped, {56, 0}, {"Up"}, {30, 0}},
  };
  for (const Case& c : cases) {
    auto v = View(c.text);
    TurnOffAutomatic(*v);
    v->setSelectedRange(c.before);
    std::string label = c.text.substr(0, 12) + "... from " + std::to_string(c.before.location) +
                        "+" + std::to_string(c.before.length) + ":";
    for (const std::string& action : c.actions) {
      label += " " + action;
      if (action.rfind("click ", 0) == 0) {
        v->clickAtPosition(std::stoull(action.substr(6)));
      } else if (action.rfind("select ", 0) == 0) {
        const size_t space = action.find(' ', 7);
        v->setSelectedRange(
            {std::stoull(action.substr(7, space - 7)), std::stoull(action.substr(space + 1))});
      } else if (action.rfind("type ", 0) == 0) {
        v->typeText(appkit::ToUTF16(action.substr(5)));
      } else {
        ASSERT_TRUE(v->pressKey(action)) << label;
      }
    }
    EXPECT_EQ(v->selectedRange(), c.after)
        << label << " gave " << v->selectedRange().location << "+" << v->selectedRange().length;
  }
}

// A paste brings the caret into sight as typing the same text does, downwards and upwards.
TEST_F(NativeTextView, APasteScrollsTheCaretIntoSight) {
  std::string lines;
  for (int i = 0; i < 20; ++i) lines += "pasted " + std::to_string(i) + "\n";
  std::string text;
  for (int i = 0; i < 30; ++i) text += "line " + std::to_string(i) + "\n";
  struct Case {
    const char* scroll;  // a scroll key pressed first
    NSRange at;
    std::string pasted;
    uint64_t firstLine;
  };
  const Case cases[] = {
      {"Home", {0, 0}, lines, 12},  // the caret on line 21, the last of nine in sight
      {"End", {7, 0}, "x", 1},      // the caret on line 2, the first in sight
      {"Home", {7, 0}, lines, 13},
  };
  for (const Case& c : cases) {
    for (bool paste : {false, true}) {
      auto v = View(text);
      TurnOffAutomatic(*v);
      v->keyDown(c.scroll);
      v->setSelectedRange(c.at);
      if (paste) {
        Desk().clipboard = desk::Clipboard{desk::Clipboard::Kind::Text, c.pasted, "UTF-8"};
        v->Perform("paste:", {});
      } else {
        v->typeText(appkit::ToUTF16(c.pasted));
      }
      EXPECT_EQ(v->firstLineInSight(), c.firstLine)
          << c.scroll << " " << c.at.location << (paste ? " pasted" : " typed");
    }
  }
}

// Shift+Delete deletes backward as Delete does: the composed character before the caret, or the
// selection; it types nothing and does not beep.
TEST_F(NativeTextView, ShiftDeleteDeletesBackward) {
  const struct {
    NSRange before;
    const char16_t* text;
    NSRange after;
  } cases[] = {
      {{5, 0}, u"aB", {1, 0}},  // the whole flag
      {{3, 0}, u"aB", {1, 0}},  // a caret that code put inside the flag
      {{0, 5}, u"B", {0, 0}},
      {{0, 0}, u"a\U0001F1EF\U0001F1F5B", {0, 0}},
  };
  for (const char* key : {"Delete", "Shift+Delete"}) {
    for (const auto& c : cases) {
      auto v = View("a\U0001F1EF\U0001F1F5B");
      TurnOffAutomatic(*v);
      v->setSelectedRange(c.before);
      const size_t logged = Desk().Transcript().size();
      v->keyDown(key);
      EXPECT_EQ(v->string(), c.text) << key << " from " << c.before.location;
      EXPECT_EQ(v->selectedRange(), c.after) << key << " from " << c.before.location;
      EXPECT_EQ(Desk().Transcript().size(), logged) << key << ": " << Desk().Transcript().back();
    }
  }
}

// Home, End, Page Up and Page Down scroll the lines in sight and leave the caret and the text.
TEST_F(NativeTextView, ScrollKeysMoveTheLinesInSightNotTheCaret) {
  std::string text;
  for (int i = 0; i < 30; ++i) text += "line " + std::to_string(i) + "\n";
  auto v = View(text);  // 31 lines, 9 in sight; the last one in sight at the end is line 22
  v->setSelectedRange({3, 0});
  const std::pair<const char*, uint64_t> presses[] = {
      {"PageDown", 8}, {"PageDown", 16}, {"PageDown", 22}, {"PageUp", 14},
      {"Home", 0},     {"End", 22},      {"PageUp", 14}};
  for (const auto& [key, top] : presses) {
    v->keyDown(key);
    EXPECT_EQ(v->firstLineInSight(), top) << key;
  }
  EXPECT_EQ(v->selectedRange(), (NSRange{3, 0}));
  EXPECT_EQ(v->text(), text);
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
