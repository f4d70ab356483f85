// The inspection window's Next button: the next uncompositable character after the selection,
// wrapping to the start, selected in UTF-16 units and shown with its code point.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Paste.h"
#include "inspector/ViewTextWindow.h"
#include "platform/appkit/Utf16.h"
#include "platform/kit/TextAreaNSTextExtensionMBS.h"
#include "tests/unit/support/World.h"

// Reaches the window's private searches.
class ViewTextWindowSearch {
 public:
  // The tests show the answer: -2 when the pattern does not compile, -1 when nothing matches
  // anywhere, and 0 when a match is found and selected.
  static int64_t LoopSearch(ViewTextWindow& w, const std::string& pattern) {
    auto view = kit::TextAreaNSTextExtensionMBS::NSTextViewMBS(w.EditField1());
    return w.RegExMBS_LoopSearch(*view, pattern, true);
  }
};

namespace {

using appkit::NSRange;

class SteppingSearch : public testing_support::World {
 protected:
  // Launches before each test, so the inspection window can be opened.
  void SetUp() override {
    World::SetUp();
    Launch();
  }
  ViewTextWindow& Open(const std::string& text) {
    ViewTextWindow::openWithText(text);
    return viewTextWindow();
  }
  static NSRange Selection(ViewTextWindow& w) { return w.EditField1().TextView()->selectedRange(); }
  static void Select(ViewTextWindow& w, NSRange r) {
    w.EditField1().TextView()->setSelectedRange(r);
  }
};

// Location and length are in UTF-16 units; label is the code point expected in Label1.
struct Press {
  uint64_t location, length;
  const char* label;
};

// Each character outside the Basic Multilingual Plane takes two units. For example, in "A" plus
// two regional indicators plus "B", the indicators sit at 1 and 3, and the third press wraps back
// to 1.
TEST_F(SteppingSearch, EachPressSelectsTheNextCharacterAndWraps) {
  const struct {
    const char* name;
    const char* text;
    NSRange start;
    std::vector<Press> presses;
  } cases[] = {
      {"flag one indicator at a time",
       "\U0001F1EF\U0001F1F5",
       {0, 0},
       {{0, 2, "U+1F1EF"}, {2, 2, "U+1F1F5"}, {0, 2, "U+1F1EF"}}},
      {"letters around a flag",
       "A\U0001F1EF\U0001F1F5B",
       {0, 0},
       {{1, 2, "U+1F1EF"}, {3, 2, "U+1F1F5"}, {1, 2, "U+1F1EF"}}},
      {"decomposed e: the mark alone", "e\u0301x", {0, 0}, {{1, 1, "U+0301"}, {1, 1, "U+0301"}}},
      {"a match at the start position counts", "\u0301abc", {0, 0}, {{0, 1, "U+0301"}}},
      {"private use", "a\uE000", {0, 0}, {{1, 1, "U+E000"}}},
      {"supplementary private use", "\U000F0000z", {0, 0}, {{0, 2, "U+F0000"}}},
      {"last private use", "x\U0010FFFD", {0, 0}, {{1, 2, "U+10FFFD"}}},
      {"skin tone after an emoji", "\U0001F44D\U0001F3FB", {0, 0}, {{2, 2, "U+1F3FB"}}},
      {"caret at the end wraps", "a\u0301b", {3, 0}, {{1, 1, "U+0301"}}},
      {"a selected range: the search starts at its end",
       "\u0301ab\u0302cd\u0303",
       {0, 5},
       {{6, 1, "U+0303"}, {0, 1, "U+0301"}, {3, 1, "U+0302"}}},
      {"Japanese with CR line ends",
       "\u3042\r\u3044\u3099\r\u3046",
       {0, 0},
       {{3, 1, "U+3099"}, {3, 1, "U+3099"}}},
      {"variation selector after a kanji", "\u845B\U000E0100\u845B", {1, 0}, {{1, 2, "U+E0100"}}},
  };
  // Each case opens the window again with its own text before it sets the starting selection.
  for (const auto& c : cases) {
    ViewTextWindow& w = Open(c.text);
    Select(w, c.start);
    for (size_t i = 0; i < c.presses.size(); ++i) {
      const Press& p = c.presses[i];
      w.PushButton3().Press();
      const std::string at = std::string(c.name) + ", press " + std::to_string(i + 1);
      EXPECT_EQ(Selection(w), (NSRange{p.location, p.length})) << at;
      EXPECT_EQ(w.Label1().Text, p.label) << at;
      // StaticText3 shows the selected UTF-16 units converted to UTF-8, and StaticText1 stays
      // empty after each successful press.
      EXPECT_EQ(w.StaticText3().Text,
                appkit::ToUTF8(w.EditField1().TextView()->string().substr(p.location, p.length)))
          << at;
      EXPECT_EQ(w.StaticText1().Text, "") << at;
      EXPECT_EQ(w.EditField1().TextView()->lastFindIndicator(), (NSRange{p.location, p.length}))
          << at;
    }
  }
  // No message box appears across all the cases, including the presses that wrap.
  EXPECT_TRUE(Desk().MessageBoxes().empty());  // wrapping is silent
}

TEST_F(SteppingSearch, StatusLineForAnEmptyTextAndForNoMatch) {
  ViewTextWindow& w = Open("x\u0301");
  w.PushButton3().Press();
  ASSERT_EQ(w.Label1().Text, "U+0301");

  // The user removes the mark: the next press empties the labels and says there is none.
  w.EditField1().SetText("plain \u3042 text");
  // The selection is moved before the press, so the check below can show that a failed search
  // leaves it as it was.
  Select(w, NSRange{3, 2});
  w.PushButton3().Press();
  EXPECT_EQ(w.StaticText1().Text, "合成できないは見つかりませんでした。");
  EXPECT_EQ(w.StaticText3().Text, "");
  EXPECT_EQ(w.Label1().Text, "");
  EXPECT_EQ(Selection(w), (NSRange{3, 2}));  // the selection stays

  w.EditField1().SetText("");
  w.PushButton3().Press();
  // An empty text gets a different message from a text with no match, again without a message box.
  EXPECT_EQ(w.StaticText1().Text, "文字がひとつもありません。");
  EXPECT_TRUE(Desk().MessageBoxes().empty());
}

TEST_F(SteppingSearch, ReturnPressesNextWhenTheTextDoesNotHaveTheFocus) {
  ViewTextWindow& w = Open("ab\uE000");
  w.SetFocusTo(&w.PushButton3());
  // KeyDown reports that the key was handled; the selection {2,1} is the private-use character, as
  // if Next had been pressed.
  EXPECT_TRUE(w.KeyDown("Return"));
  EXPECT_EQ(Selection(w), (NSRange{2, 1}));
}

TEST_F(SteppingSearch, APatternThatDoesNotCompileShowsTheMessageBox) {
  ViewTextWindow& w = Open("abc");
  EXPECT_EQ(ViewTextWindowSearch::LoopSearch(w, "[a-"), -2);
  ASSERT_EQ(Desk().MessageBoxes().size(), 1u);
  // The message must start with the error prefix and carry more text after it.
  EXPECT_EQ(Desk().MessageBoxes()[0].rfind("RegEx Error: \n", 0), 0u);
  EXPECT_GT(Desk().MessageBoxes()[0].size(), std::string("RegEx Error: \n").size());
  // A pattern that is found only before the caret wraps; one found nowhere answers -1.
  Select(w, NSRange{3, 0});
  // With the caret at the end, the only match is the b at 1, so the search wraps; the upper-case
  // pattern matching it shows that case is ignored here.
  EXPECT_EQ(ViewTextWindowSearch::LoopSearch(w, "B"), 0);
  EXPECT_EQ(Selection(w), (NSRange{1, 1}));
  EXPECT_EQ(ViewTextWindowSearch::LoopSearch(w, "z"), -1);
}

TEST_F(SteppingSearch, ThePressScrollsTheMatchIntoSight) {
  std::string text;
  // Each line is three kana plus CR, four units, so 60 lines end at unit 240, where the lone
  // indicator starts.
  for (int i = 0; i < 60; ++i) text += "\u3042\u3044\u3046\r";
  text += "\U0001F1EF";
  ViewTextWindow& w = Open(text);
  w.PushButton3().Press();
  auto view = w.EditField1().TextView();
  EXPECT_EQ(Selection(w), (NSRange{240, 2}));
  const uint64_t first = view->firstLineInSight();
  EXPECT_LE(first, 60u);
  EXPECT_GE(first + view->linesInSight(), 61u);
}

}  // namespace
