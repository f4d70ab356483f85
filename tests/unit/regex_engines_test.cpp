// The two regular-expression engines the system runs on: options, offsets in bytes and
// characters, errors, and text that is not UTF-8.
#include <gtest/gtest.h>

#include <string>

#include "platform/framework/RegEx.h"
#include "platform/kit/RegExMBS.h"

namespace {

struct KitCase {
  const char* name;
  const char* pattern;
  std::string text;
  bool caseless, multiline, ungreedy, newlineAny;
  const char* match;  // null: no match
};

TEST(RegExMBS, CompileOptionsShapeTheMatch) {
  const KitCase cases[] = {
      {"case kept", "a", "A", false, true, false, true, nullptr},
      {"caseless", "a", "A", true, true, false, true, "A"},
      {"caseless beyond ASCII", "\u00e9", "\u00c9", true, false, false, false, "\u00c9"},
      {"one line", "^b", "a\nb", false, false, false, false, nullptr},
      {"multiline", "^b$", "a\nb\nc", false, true, false, false, "b"},
      {"line separator only with newline-any", "^b", "a\u2028b", false, true, false, false,
       nullptr},
      {"newline-any", "^b", "a\u2028b", false, true, false, true, "b"},
      {"greedy", "a+", "aaa", false, false, false, false, "aaa"},
      {"ungreedy", "a+", "aaa", false, false, true, false, "a"},
      {"property class", "\\p{M}", "e\u0301", false, false, false, false, "\u0301"},
      {"code-point escape", "\\x{1F1EF}", "\U0001F1EF\U0001F1F5", false, false, false, false,
       "\U0001F1EF"},
      {"dot is one code point", ".", "\u3042", false, false, false, false, "\u3042"},
  };
  // Compiled patterns are kept and shared: the second pass meets each pattern already compiled
  // under the other cases' options.
  for (int pass = 0; pass < 2; ++pass) {
    for (const KitCase& c : cases) {
      SCOPED_TRACE(c.name);
      kit::RegExMBS r;
      r.CompileOptionCaseLess = c.caseless;
      r.CompileOptionMultiline = c.multiline;
      r.CompileOptionUngreedy = c.ungreedy;
      r.CompileOptionNewLineAny = c.newlineAny;
      ASSERT_TRUE(r.Compile(c.pattern)) << r.ErrorMessage();
      const int64_t found = r.Execute(c.text, 0);
      if (c.match == nullptr) {
        EXPECT_LE(found, 0);
      } else {
        EXPECT_GT(found, 0);
        EXPECT_EQ(r.Substring(0), c.match);
      }
    }
  }
}

// More patterns than are kept, each searched twice, and a pattern whose machine code was made
// for a long text searched again on a short one by a new object.
TEST(RegExMBS, KeptPatternsAnswerAsFreshOnes) {
  for (int pass = 0; pass < 2; ++pass) {
    for (int n = 0; n < 40; ++n) {
      kit::RegExMBS r;
      ASSERT_TRUE(r.Compile("x" + std::to_string(n) + "y"));
      EXPECT_GT(r.Execute("ax" + std::to_string(n) + "yb", 0), 0) << n;
      EXPECT_LE(r.Execute("ax" + std::to_string(n + 1) + "yb", 0), 0) << n;
    }
  }
  const std::string longText = std::string(64 * 1024, 'a') + "\u3099";
  for (const std::string& text : {longText, std::string("b\u3099"), std::string("bc")}) {
    kit::RegExMBS r;
    r.CompileOptionMultiline = true;
    ASSERT_TRUE(r.Compile("\\p{M}"));
    const int64_t found = r.Execute(text, 0);
    if (text == "bc") {
      EXPECT_LE(found, 0);
    } else {
      EXPECT_GT(found, 0);
      EXPECT_EQ(r.Offset(0), static_cast<int64_t>(text.size()) - 3);
    }
  }
}

TEST(RegExMBS, OffsetsInBytesAndCharacters) {
  // a (1 byte), hiragana a (3), regional indicator J (4), x, regional indicator P (4).
  const std::string text = "a\u3042\U0001F1EFx\U0001F1F5";
  kit::RegExMBS r;
  ASSERT_TRUE(r.Compile("[\\x{1F1E6}-\\x{1F1FF}]"));

  ASSERT_GT(r.Execute(text, 0), 0);
  EXPECT_EQ(r.Offset(0), 4);
  EXPECT_EQ(r.Offset(1), 8);
  EXPECT_EQ(r.OffsetCharacters(0), 2);
  EXPECT_EQ(r.OffsetCharacters(1), 3);

  // From the byte offset where the first match ended: the second one.
  ASSERT_GT(r.Execute(text, 8), 0);
  EXPECT_EQ(r.OffsetCharacters(0), 4);
  EXPECT_EQ(r.OffsetCharacters(1), 5);

  // A match that starts exactly at the offset counts.
  ASSERT_GT(r.Execute(text, 9), 0);
  EXPECT_EQ(r.Offset(0), 9);

  // Nothing after the last one; the offsets then tell nothing.
  EXPECT_LE(r.Execute(text, 13), 0);
  EXPECT_EQ(r.OffsetCharacters(0), -1);
}

TEST(RegExMBS, SubExpressionOffsets) {
  kit::RegExMBS r;
  ASSERT_TRUE(r.Compile("(x)?(\u3042)"));
  ASSERT_EQ(r.Execute("ab\u3042", 0), 3);
  EXPECT_EQ(r.Offset(2), -1);  // (x)? did not take part
  EXPECT_EQ(r.Substring(1), "");
  EXPECT_EQ(r.OffsetCharacters(4), 2);
  EXPECT_EQ(r.Substring(2), "\u3042");
  EXPECT_EQ(r.Offset(6), -1);  // past the pattern's sub-expressions
}

TEST(RegExMBS, PatternThatDoesNotCompile) {
  kit::RegExMBS r;
  EXPECT_FALSE(r.Compile("[a-"));
  EXPECT_NE(r.ErrorMessage().find("missing terminating ]"), std::string::npos) << r.ErrorMessage();
  EXPECT_LE(r.Execute("a", 0), 0);

  EXPECT_FALSE(r.Compile("\\x{110000}"));  // beyond Unicode
  EXPECT_FALSE(r.ErrorMessage().empty());
  EXPECT_FALSE(r.Compile("a\xff"));  // the pattern itself is not UTF-8
  EXPECT_FALSE(r.ErrorMessage().empty());

  EXPECT_TRUE(r.Compile("a"));
  EXPECT_TRUE(r.ErrorMessage().empty());
}

TEST(RegExMBS, OffsetsOutsideTheTextAndMalformedText) {
  kit::RegExMBS r;
  ASSERT_TRUE(r.Compile("."));
  EXPECT_LE(r.Execute("abc", 4), 0);
  EXPECT_LE(r.Execute("abc", -1), 0);
  EXPECT_LE(r.Execute("", 0), 0);

  // A start inside a character goes on at the next one.
  ASSERT_GT(r.Execute("\u3042b", 1), 0);
  EXPECT_EQ(r.Substring(0), "b");

  struct Malformed {
    std::string text;
    int64_t startOfMatch;  // -1: no match
  } cases[] = {
      {"\xff", -1},
      {"\xe3\x81", -1},  // truncated at the end
      {"\x80\x80z", 2},  // stray continuation bytes
      {"\xc0\xaf"
       "z",
       2},                       // overlong
      {"\xed\xa0\x80z", 3},      // surrogate
      {"\xf4\x90\x80\x80z", 4},  // above U+10FFFF
      {"\xe3\x81\xff\xe3\x81\x82", 3},
  };
  for (const Malformed& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    const int64_t found = r.Execute(c.text, 0);
    if (c.startOfMatch < 0) {
      EXPECT_LE(found, 0);
    } else {
      ASSERT_GT(found, 0);
      EXPECT_EQ(r.Offset(0), c.startOfMatch);
    }
  }
}

TEST(FrameworkRegEx, OptionsStartPositionAndSubExpressions) {
  framework::RegEx re;
  re.SearchPattern = "^b";
  EXPECT_NE(re.Search("a\nB"), nullptr) << "case-insensitive and multi-line by default";
  re.Options.CaseSensitive = true;
  EXPECT_EQ(re.Search("a\nB"), nullptr);
  re.Options.TreatTargetAsOneLine = true;
  EXPECT_EQ(re.Search("a\nb"), nullptr);
  EXPECT_NE(re.Search("b\na"), nullptr);

  framework::RegEx groups;
  groups.Options.CaseSensitive = true;
  groups.SearchPattern = "(a)(x)?(\u3042)";
  groups.SearchStartPosition = 1;  // bytes: skips the first a
  auto match = groups.Search("a\u3042a\u3042");
  ASSERT_NE(match, nullptr);
  EXPECT_EQ(match->SubExpressionStartB(0), 4);
  EXPECT_EQ(match->SubExpressionString(0), "a\u3042");
  EXPECT_EQ(match->SubExpressionString(1), "a");
  EXPECT_EQ(match->SubExpressionString(2), "");
  EXPECT_EQ(match->SubExpressionStartB(2), -1);
  EXPECT_EQ(match->SubExpressionString(3), "\u3042");
  EXPECT_EQ(match->SubExpressionString(9), "");
}

// A search may backtrack in proportion to the text: a pattern that backtracks once a character
// answers on a text of any length, one that backtracks exponentially still stops with an error.
TEST(FrameworkRegEx, BacktrackingIsBoundedInProportionToTheText) {
  framework::RegEx re;
  re.Options.TreatTargetAsOneLine = true;
  re.SearchPattern = "^[\\w\\s]+$";
  const std::string run(12000000, 'a');  // past the library's fixed ten million
  EXPECT_EQ(re.Search(run + "!"), nullptr);
  EXPECT_NE(re.Search(run + "\n"), nullptr);
  re.SearchStartPosition = 6000000;
  EXPECT_EQ(re.Search(run + "!"), nullptr);

  re.SearchStartPosition = 0;
  re.SearchPattern = "^(a+)+$";
  try {
    re.Search(std::string(64, 'a') + "!");
    FAIL() << "no exception";
  } catch (const framework::RegExException& e) {
    EXPECT_EQ(e.Message(), "match limit exceeded");
  }
}

TEST(FrameworkRegEx, ErrorsRaiseTheRegularExpressionException) {
  framework::RegEx re;
  re.SearchPattern = "(a";
  try {
    re.Search("a");
    FAIL() << "no exception";
  } catch (const framework::RegExException& e) {
    EXPECT_NE(e.Message().find("missing closing parenthesis"), std::string::npos) << e.Message();
  }

  re.SearchPattern = "a";
  re.SearchStartPosition = 2;
  EXPECT_THROW(re.Search("a"), framework::RegExException);
  re.SearchStartPosition = -1;
  EXPECT_THROW(re.Search("a"), framework::RegExException);

  // Malformed text is no error: it matches nothing, and no match runs across it.
  re.SearchStartPosition = 0;
  re.SearchPattern = "^[\\w\\s]+$";
  re.Options.TreatTargetAsOneLine = true;
  EXPECT_EQ(re.Search("abc\xff"
                      "def"),
            nullptr);
  re.SearchPattern = "d\\w+";
  auto match = re.Search(
      "abc\xff"
      "def");
  ASSERT_NE(match, nullptr);
  EXPECT_EQ(match->SubExpressionString(0), "def");
}

}  // namespace
