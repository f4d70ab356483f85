// Does a pattern occur in a text: the helper on the plug-in kit's engine, and the pattern of
// characters the layout application cannot compose.
#include <gtest/gtest.h>

#include <string>

#include "engine/Paste.h"
#include "engine/forRegExMBSGeneral.h"
#include "tests/unit/support/World.h"

namespace {

using forRegExMBSGeneral::RegExMBS_Match;

class RegExMBSMatch : public testing_support::World {};

TEST_F(RegExMBSMatch, EmptyInputAnswersFalseAtOnce) {
  auto before = std::make_shared<kit::RegExMBS>();
  forRegExMBSGeneral::r = before;
  for (auto [text, pattern] : {std::pair{"", "a"}, {"a", ""}, {"", ""}}) {
    EXPECT_FALSE(RegExMBS_Match(text, pattern, false));
    EXPECT_FALSE(RegExMBS_Match(text, pattern, true));
  }
  EXPECT_EQ(forRegExMBSGeneral::r, before);
  EXPECT_TRUE(Desk().MessageBoxes().empty());
}

TEST_F(RegExMBSMatch, PatternThatDoesNotCompileShowsOneMessage) {
  EXPECT_FALSE(RegExMBS_Match("abc", "(abc", false));
  ASSERT_EQ(Desk().MessageBoxes().size(), 1u);
  ASSERT_NE(forRegExMBSGeneral::r, nullptr);
  const std::string& engineMessage = forRegExMBSGeneral::r->ErrorMessage();
  EXPECT_FALSE(engineMessage.empty());
  EXPECT_EQ(Desk().MessageBoxes()[0], "RegEx Error: \n" + engineMessage);

  EXPECT_FALSE(RegExMBS_Match("abc", "[", true));
  EXPECT_EQ(Desk().MessageBoxes().size(), 2u);
}

TEST_F(RegExMBSMatch, Answers) {
  const struct {
    const char* text;
    const char* pattern;
    bool caseless;
    bool expected;
  } cases[] = {
      {"abc", "x*", false, true},  // matches the empty string
      {"\u3042", "(?:)", false, true},
      {"A", "a", true, true},
      {"A", "a", false, false},
      {"xyz", "a", true, false},
      {"a\nb", "^b$", false, true},     // ^ and $ at every line
      {"a\u2028b", "^b", false, true},  // every Unicode line end counts
      {"a\r\nb", "^a$", false, true},
      {"\xff\xfe", "a", false, false},  // malformed text: no crash, no match
      {"\xe3\x81"
       "a",
       "a", false, true},  // a match after a truncated sequence
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + c.pattern);
    EXPECT_EQ(RegExMBS_Match(c.text, c.pattern, c.caseless), c.expected);
  }
  EXPECT_TRUE(Desk().MessageBoxes().empty());
}

TEST_F(RegExMBSMatch, UncompositableCharacters) {
  const struct {
    const char* text;
    bool expected;
  } cases[] = {
      {"e\u0301", true},           // combining acute, after a letter
      {"\u0301abc", true},         // ... and at the very start
      {"\u304B\u3099", true},      // combining voiced sound mark
      {"\u0915\u093F", true},      // spacing mark (Mc)
      {"\u20DD", true},            // enclosing mark (Me)
      {"\u845B\uFE00", true},      // variation selector
      {"\u845B\U000E0100", true},  // ideographic variation selector
      {"\uE000", true},            // private use
      {"\U000F0000", true},
      {"\U0010FFFD", true},
      {"\U0001F1E6", true},  // regional indicators, first and last
      {"\U0001F1EF", true},
      {"\U0001F1FF", true},
      {"\U0001F44B\U0001F3FB", true},  // skin-tone modifiers, first and last
      {"\U0001F3FF", true},
      {"Plain ASCII 123, \u6F22\u5B57\u304B\u306A\u30AB\u30CA\uFF21\uFF11.", false},
      {"\u00E9\u304C", false},                              // precomposed letters hold no mark
      {"\U0001F1E5\U0001F200\U0001F3FA\U0001F400", false},  // just outside the ranges
      {"\xed\xaf\xbf", false},  // an encoded surrogate is malformed, not a private-use mark
  };
  for (bool caseless : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::PrintToString(std::string(c.text)) + (caseless ? " caseless" : ""));
      EXPECT_EQ(RegExMBS_Match(c.text, Paste::kUncompositablePattern, caseless), c.expected);
    }
  }
  EXPECT_TRUE(Desk().MessageBoxes().empty());
}

TEST_F(RegExMBSMatch, ANewProcessStartsWithoutAnEngineObject) {
  EXPECT_TRUE(RegExMBS_Match("a", "a", false));
  ASSERT_NE(forRegExMBSGeneral::r, nullptr);
  Launch();
  EXPECT_EQ(forRegExMBSGeneral::r, nullptr);
  Quit();
}

}  // namespace
