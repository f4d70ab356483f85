// The scenario console's input: reading a scenario file, the escapes of quoted words, and the
// numeric arguments, one checked reading for every step, so that a number out of range stops the
// scenario with a clear error instead of reaching the desktop.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "app/console/Scenario.h"
#include "platform/text/Utf8.h"
#include "tests/unit/support/World.h"

namespace {

using testing_support::World;

TEST(ConsoleInteger, ReadsDecimalIntegersWithinTheirBoundsOnly) {
  struct Case {
    const char* word;
    int64_t min, max;
    const char* error;  // nullptr: read
    int64_t value;
  };
  const Case cases[] = {
      {"0", 0, 10, nullptr, 0},
      {"10", 0, 10, nullptr, 10},
      {"-10", -10, 10, nullptr, -10},
      {"007", 0, 10, nullptr, 7},
      {"-9223372036854775808", INT64_MIN, INT64_MAX, nullptr, INT64_MIN},
      {"9223372036854775807", INT64_MIN, INT64_MAX, nullptr, INT64_MAX},
      {"11", 0, 10, "N must be between 0 and 10: 11", 0},
      {"-1", 0, 10, "N must be between 0 and 10: -1", 0},
      {"9223372036854775808", INT64_MIN, INT64_MAX,
       "N must be between -9223372036854775808 and 9223372036854775807: 9223372036854775808", 0},
      {"-99999999999999999999", 0, 10, "N must be between 0 and 10: -99999999999999999999", 0},
      {"", 0, 10, "N must be an integer: ", 0},
      {"-", 0, 10, "N must be an integer: -", 0},
      {"+5", 0, 10, "N must be an integer: +5", 0},
      {" 5", 0, 10, "N must be an integer:  5", 0},
      {"5x", 0, 10, "N must be an integer: 5x", 0},
      {"0x5", 0, 10, "N must be an integer: 0x5", 0},
  };
  for (const Case& c : cases) {
    if (!c.error) {
      EXPECT_EQ(console::ParseInteger(c.word, c.min, c.max, "N"), c.value) << c.word;
      continue;
    }
    try {
      console::ParseInteger(c.word, c.min, c.max, "N");
      ADD_FAILURE() << c.word << " was read";
    } catch (const console::StepError& e) {
      EXPECT_EQ(std::string(e.what()), c.error);
    }
  }
}

class ConsoleArguments : public World {};

// Each scenario ends with a step whose number is out of range: the scenario fails at that line
// with the argument's bounds, and nothing of the step reaches the desktop.
TEST_F(ConsoleArguments, ANumberOutOfRangeStopsTheScenarioAtItsLine) {
  const std::string book =
      "layoutapp launch \"/Applications/Adobe InDesign 2024/Adobe InDesign 2024.app\"\n"
      "layoutapp open Book\n"
      "layoutapp story \"Hello world\"\n";
  const std::string inspector = "launch\n" + book +
                                "layoutapp select insertion 0\n"
                                "clipboard text \"A\\u{E000}B\"\n"
                                "answer-warning review\n"
                                "run-paste\n";
  struct Case {
    std::string scenario;
    std::string error;
    std::string absent;  // what the step would have done
  };
  const Case cases[] = {
      {inspector + "text-select 1 9223372036854775807\n",
       "! line 9: LENGTH must be between 0 and 1000000000: 9223372036854775807", ""},
      {inspector + "text-select 9223372036854775807 1\n",
       "! line 9: START must be between 0 and 1000000000: 9223372036854775807", ""},
      {inspector + "text-click EditField1 -1\n",
       "! line 9: POSITION must be between 0 and 1000000000: -1", "click in EditField1"},
      {book + "layoutapp select text 9223372036854775807 9223372036854775807\n",
       "! line 4: START must be between 0 and 1000000000: 9223372036854775807", "selected"},
      {book + "layoutapp select text 2 1000000001\n",
       "! line 4: LENGTH must be between 0 and 1000000000: 1000000001", "selected"},
      {book + "layoutapp select insertion -3\n",
       "! line 4: POS must be between 0 and 1000000000: -3", "selected"},
      {book + "layoutapp limits 1024 9223372036854775807\n",
       "! line 4: MS must be between 1 and 3600000: 9223372036854775807", ""},
      {book + "layoutapp fail 99999999999999999999\n",
       "! line 4: ID must be between 1 and 2147483647: 99999999999999999999", ""},
      {"key-settings FkeyIndex=99999999999999999999\n",
       "! line 1: FkeyIndex must be between -9223372036854775808 and 9223372036854775807: "
       "99999999999999999999",
       ""},
      {"screen 1e3 900\n", "! line 1: WIDTH must be an integer: 1e3", "main screen"},
      {"screen 1440 -900\n", "! line 1: HEIGHT must be between 0 and 1000000: -900", "main screen"},
      {"launch\nmenu-choose Vantrel \"Preferences...\"\nclick ShowHide 9223372036854775807\n",
       "! line 3: INDEX must be between 0 and 1000000: 9223372036854775807", "click on"},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.scenario);
    std::ostringstream out;
    EXPECT_EQ(console::Run(in, out), 1) << out.str();
    EXPECT_NE(out.str().find(c.error + "\n"), std::string::npos) << out.str();
    if (!c.absent.empty()) {
      const std::string after = out.str().substr(out.str().rfind("\n> ") + 1);
      EXPECT_EQ(after.find(c.absent), std::string::npos) << out.str();
    }
  }
}

// ---- Quoted words and their escapes

TEST(ConsoleEscapes, TakeExactlyTheirFormAndNameTheEscapeOtherwise) {
  using namespace std::string_literals;
  struct Case {
    std::string line;
    std::string word;   // the word read, when it is read
    const char* error;  // nullptr: read
  };
  const Case cases[] = {
      {R"("a\nb\r\t\\\"")", "a\nb\r\t\\\"", nullptr},
      {R"("\u{41}\u{3042}\u{1F1EF}")", "A\u3042\U0001F1EF", nullptr},
      {R"("\u{0}\u{10FFFF}\u{00004a}")", "\0\U0010FFFFJ"s, nullptr},
      {R"("\x41\xff\xED\xA0\x80")", "A\xff\xED\xA0\x80", nullptr},  // raw bytes, a surrogate too
      {R"("\u{+41}")", "",
       R"(bad escape \u{+41}: \u takes one to six hexadecimal digits in braces, as \u{3042})"},
      {R"("\u{ 3042}")", "",
       R"(bad escape \u{ 3042}: \u takes one to six hexadecimal digits in braces, as \u{3042})"},
      {R"("\u{0x41}")", "",
       R"(bad escape \u{0x41}: \u takes one to six hexadecimal digits in braces, as \u{3042})"},
      {R"("\u{-1}")", "",
       R"(bad escape \u{-1}: \u takes one to six hexadecimal digits in braces, as \u{3042})"},
      {R"("\u{}")", "",
       R"(bad escape \u{}: \u takes one to six hexadecimal digits in braces, as \u{3042})"},
      {R"("\u{0000041}")", "",
       R"(bad escape \u{0000041}: \u takes one to six hexadecimal digits in braces, as \u{3042})"},
      {R"("\u{41")", "",
       R"(bad escape \u{41: \u takes one to six hexadecimal digits in braces, as \u{3042})"},
      {R"("\u0041")", "",
       R"(bad escape \u0041: \u takes one to six hexadecimal digits in braces, as \u{3042})"},
      {R"("\u{D800}")", "", R"(bad escape \u{D800}: not a Unicode scalar value)"},
      {R"("\u{DFFF}")", "", R"(bad escape \u{DFFF}: not a Unicode scalar value)"},
      {R"("\u{110000}")", "", R"(bad escape \u{110000}: not a Unicode scalar value)"},
      {R"("\x-1")", "", R"(bad escape \x-1: \x takes two hexadecimal digits)"},
      {R"("\x+1")", "", R"(bad escape \x+1: \x takes two hexadecimal digits)"},
      {R"("\x 1")", "", R"(bad escape \x 1: \x takes two hexadecimal digits)"},
      {R"("\x4")", "", R"(bad escape \x4: \x takes two hexadecimal digits)"},
      {R"("\x4g")", "", R"(bad escape \x4g: \x takes two hexadecimal digits)"},
      {R"("\q")", "", R"(unknown escape \q)"},
      {"\"\\\u3042\"", "", "unknown escape \\\u3042"},  // the whole character
      {R"("\)", "", "a backslash ends the line"},
  };
  for (const Case& c : cases) {
    try {
      const std::vector<std::string> words = console::SplitWords(c.line);
      ASSERT_EQ(c.error, nullptr) << c.line << " was read";
      ASSERT_EQ(words.size(), 1u) << c.line;
      EXPECT_EQ(words[0], c.word) << c.line;
    } catch (const console::StepError& e) {
      EXPECT_NE(c.error, nullptr) << c.line << ": " << e.what();
      EXPECT_EQ(std::string(e.what()), c.error ? c.error : "") << c.line;
    }
  }
}

// A long line of escapes reads whole, each escape in its place, and a wrong one at its end is
// still shown as written (only its first 16 bytes), however many came before it.
TEST(ConsoleEscapes, ALineOfManyEscapesReadsWholeAndAWrongOneAtItsEndIsShown) {
  const char32_t cycle[] = {U'A', U'\u3042', U'\U0001F1EF', U'\u00E9', U'\U0010FFFF', U'0'};
  std::string line = "\"";
  std::string expected;
  for (size_t n = 0; n < 400000; ++n) {
    char hex[16];
    const char32_t c = cycle[n % std::size(cycle)];
    // Every count of digits from one to six, zeros in front.
    std::snprintf(hex, sizeof hex, "\\u{%0*X}", static_cast<int>(1 + n % 6),
                  static_cast<unsigned>(c));
    line += hex;
    text::AppendUTF8(expected, c);
  }
  const std::vector<std::string> words = console::SplitWords(line + "\"");
  ASSERT_EQ(words.size(), 1u);
  EXPECT_EQ(words[0], expected);

  try {
    console::SplitWords(line + "\\u{00000000000000000041}\"");
    FAIL() << "an escape of twenty digits was read";
  } catch (const console::StepError& e) {
    EXPECT_EQ(
        std::string(e.what()),
        R"(bad escape \u{0000000000000: \u takes one to six hexadecimal digits in braces, as \u{3042})");
  }
}

// ---- Reading the scenario

class ConsoleInput : public World {};

// What the scenario's bytes hold around its steps: a byte-order mark before the first step is
// skipped (and only there), CR LF line ends are line ends, and a NUL byte stops the scenario at
// its line, shown as \0 with what follows it.
TEST_F(ConsoleInput, TakesAByteOrderMarkAndRejectsANulByteShowingIt) {
  using namespace std::string_literals;
  struct Case {
    std::string scenario;
    int status;
    std::string transcript;  // found in the transcript
  };
  const Case cases[] = {
      {"\xEF\xBB\xBFscreen 800 600\r\nscreen 640 480\r\n", 0,
       "> screen 800 600\n  desk: main screen 800 x 600\n> screen 640 480\n  desk: main screen 640 "
       "x 480\n"},
      {"screen 800 600\n\xEF\xBB\xBFscreen 640 480\n", 1,
       "! line 2: unknown step: \xEF\xBB\xBFscreen\n"},
      {"screen 800 600\nexpect \"a\0b\"\nscreen 640 480\n"s, 1,
       "> expect \"a\\0b\"\n! line 2: a NUL byte (\\0) at byte 10 of the line\n"},
      {"scr\0een 640 480\n"s, 1, "> scr\\0een 640 480\n! line 1: a NUL byte (\\0) at byte 4"},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.scenario);
    std::ostringstream out;
    EXPECT_EQ(console::Run(in, out), c.status) << out.str();
    EXPECT_NE(out.str().find(c.transcript), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find('\0'), std::string::npos) << out.str();
    if (c.status != 0) {  // the scenario stops at the line
      EXPECT_EQ(out.str().find("640 x 480"), std::string::npos) << out.str();
    }
  }
}

// Lines are read in pieces, so their length matters only at the bound: comments as long as a
// piece, a byte either side of it, and far longer, are skipped and the next step plays; a line
// past the bound stops the scenario at it before the rest is read.
TEST_F(ConsoleInput, ReadsLinesOfAnyLengthUpToTheBound) {
  for (const size_t length : {size_t{16382}, size_t{16383}, size_t{16384}, size_t{16385},
                              size_t{3 * 16383}, size_t{3 * 16383 + 1}, size_t{100000}}) {
    SCOPED_TRACE(length);
    std::istringstream in("#" + std::string(length - 1, 'x') + "\nscreen 640 480");
    std::ostringstream out;
    EXPECT_EQ(console::Run(in, out), 0) << out.str().substr(0, 200);
    EXPECT_EQ(out.str(), "> screen 640 480\n  desk: main screen 640 x 480\n");
  }
  std::istringstream in("screen 800 600\n#" + std::string(console::kLongestScenarioLine, 'x') +
                        "\nscreen 640 480\n");
  std::ostringstream out;
  EXPECT_EQ(console::Run(in, out), 1);
  EXPECT_NE(out.str().find("! line 2: the line is longer than 16 MiB\n"), std::string::npos)
      << out.str().substr(0, 200);
  EXPECT_EQ(out.str().find("640 x 480"), std::string::npos);
}

// Gives its text, then fails as a read from a broken disk does.
class FailingBuffer : public std::streambuf {
 public:
  explicit FailingBuffer(std::string text) : text_(std::move(text)) {
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }

 protected:
  int_type underflow() override { throw std::ios_base::failure("read error"); }

 private:
  std::string text_;
};

// A scenario that cannot be read to its end is no success, however much of it played: it fails
// with status 2 at the line it could not read, as one that cannot be opened does.
TEST_F(ConsoleInput, AScenarioThatCannotBeReadFailsWithStatusTwo) {
  {
    std::ifstream folder(PreferencesFolder());
    std::ostringstream out;
    EXPECT_EQ(console::Run(folder, out), 2) << out.str();
    EXPECT_EQ(out.str(), "! line 1: cannot read the scenario\n");
  }
  FailingBuffer broken("screen 800 600\nscreen 640 4");
  std::istream in(&broken);
  std::ostringstream out;
  EXPECT_EQ(console::Run(in, out), 2) << out.str();
  EXPECT_NE(out.str().find("> screen 800 600\n"), std::string::npos) << out.str();
  EXPECT_EQ(out.str().find("> screen 640"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("! line 2: cannot read the scenario\n"), std::string::npos) << out.str();
}

}  // namespace
