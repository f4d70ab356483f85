// The helpers that work with a native text view in UTF-16 units, and code points as hexadecimal.
#include <gtest/gtest.h>

#include <string>

#include "inspector/forCodePoint.h"
#include "inspector/forNSTextView.h"
#include "platform/appkit/Utf16.h"
#include "tests/unit/support/World.h"

namespace {

class TextViewHelpers : public testing_support::World {
 protected:
  static kit::NSTextViewMBS View(const std::string& text) {
    auto native = std::make_shared<appkit::NSTextView>(appkit::NSSize{335, 196});
    native->setString(appkit::ToUTF16(text));
    return kit::NSTextViewMBS(native);
  }
};

TEST_F(TextViewHelpers, GetTextWithPosition) {
  const std::string text = "A\U0001F1EF\U0001F1F5B\u3042";  // 7 UTF-16 units
  auto view = View(text);
  const struct {
    int64_t start, length;
    const char* expected;
  } cases[] = {
      {0, 0, ""},       {0, 7, text.c_str()}, {0, 8, ""},  // one past the length
      {-1, 2, ""},                                         // negative start: the view is not asked
      {0, -3, ""},      {1, 2, "\U0001F1EF"}, {5, 2, "B\u3042"},
      {6, 2, ""},        // within the length, but past the text's end: the native refusal is caught
      {2, 1, "\uFFFD"},  // half a pair
  };
  for (const auto& c : cases)
    EXPECT_EQ(forNSTextView::getTextWithPosition(view, c.start, c.length), c.expected)
        << c.start << "+" << c.length;
  auto empty = View("");
  EXPECT_EQ(forNSTextView::getTextWithPosition(empty, 0, 0), "");
  EXPECT_EQ(forNSTextView::getTextWithPosition(empty, 0, 1), "");
}

TEST_F(TextViewHelpers, LenUTF16) {
  const struct {
    const char* text;
    int64_t units;
  } cases[] = {
      {"", 0},           {"a", 1},
      {"\u3042", 1},     {"\U0001F1EF", 2},  // regional indicator
      {"\U0001F3FB", 2},                     // skin-tone modifier
      {"\U000F0000", 2},                     // supplementary private use
      {"e\u0301", 2},    {"A\U0001F1EF\U0001F1F5B", 6},
      {"\xff", 1},  // an invalid byte counts as one replacement character
  };
  for (const auto& c : cases) EXPECT_EQ(forNSTextView::LenUTF16(c.text), c.units) << c.text;
}

TEST_F(TextViewHelpers, SelectionScrollsSelectsAndShowsTheFindIndicator) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += "\u3042\n";
  auto view = View(text);
  forNSTextView::selection(view, 60, 1);
  EXPECT_EQ(view.selectedRange().Location, 60);
  EXPECT_EQ(view.selectedRange().Length, 1);
  EXPECT_GT(view.Handle()->firstLineInSight(), 0u);
  EXPECT_EQ(view.Handle()->lastFindIndicator(), (appkit::NSRange{60, 1}));

  forNSTextView::selection(view, 3, 0);  // a caret: nothing selected, the indicator on it
  EXPECT_EQ(view.selectedRange().Location, 3);
  EXPECT_EQ(view.selectedRange().Length, 0);
  EXPECT_EQ(view.Handle()->firstLineInSight(), 1u);
  EXPECT_EQ(view.Handle()->lastFindIndicator(), (appkit::NSRange{3, 0}));
  EXPECT_EQ(Desk().Transcript().back(), "textview: find indicator on 3+0");

  // No checks of its own: a range past the text raises the kit's exception.
  EXPECT_THROW(forNSTextView::selection(view, 79, 5), kit::NSExceptionMBS);
}

TEST(CodePoint, CharacterToCodepoint) {
  const struct {
    const char* text;
    const char* hex;
  } cases[] = {
      {"", ""},
      {"A", "0041"},
      {"\u0301", "0301"},
      {"\uE000", "E000"},
      {"\uFFFF", "FFFF"},
      {"\U0001F1EF\U0001F1F5", "1F1EF"},  // the first character only
      {"\U0001F3FB", "1F3FB"},
      {"\U000F0000", "F0000"},
      {"\U0010FFFD", "10FFFD"},
      {"\u3042x", "3042"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(forCodePoint::CharacterToCodepoint(c.text), c.hex) << c.text;
}

}  // namespace
