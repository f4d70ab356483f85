// The framework's text encodings, line-end replacement and trim.
#include <gtest/gtest.h>
#include <unicode/utf8.h>

#include <string>

#include "platform/framework/EncodedString.h"
#include "platform/framework/TextFunctions.h"

namespace {

using framework::EncodedString;

// Stops at the first ill-formed sequence: ICU's U8_NEXT advances past it and sets c negative, so
// any invalid byte in the output fails the check.
bool IsValidUTF8(const std::string& text) {
  const auto* s = reinterpret_cast<const uint8_t*>(text.data());
  const auto length = static_cast<int32_t>(text.size());
  for (int32_t i = 0; i < length;) {
    UChar32 c = 0;
    U8_NEXT(s, i, length, c);
    if (c < 0) return false;
  }
  return true;
}

// One case: bytes in the named encoding and the UTF-8 expected from them; name also names the
// generated test.
struct Conversion {
  const char* name;
  std::string bytes;
  const char* encoding;
  std::string utf8;
};

// Lets gtest print a case by its name rather than its raw bytes.
void PrintTo(const Conversion& c, std::ostream* os) {
  *os << c.name;
}

class ToUTF8 : public ::testing::TestWithParam<Conversion> {};

TEST_P(ToUTF8, GivesValidUTF8WithReplacementForInvalidBytes) {
  const Conversion& c = GetParam();
  const std::string out = EncodedString(c.bytes, c.encoding).ToUTF8();
  EXPECT_EQ(out, c.utf8);
  // Checked apart from the equality, so the output must be well-formed UTF-8 whatever the expected
  // string holds.
  EXPECT_TRUE(IsValidUTF8(out));
}

const std::string kA = "\xE3\x81\x82";     // あ
const std::string kE = "\xC3\xA9";         // é
const std::string kFFFD = "\xEF\xBF\xBD";  // U+FFFD
// Two regional indicators, U+1F1EF then U+1F1F5, four bytes each.
const std::string kFlag = "\xF0\x9F\x87\xAF\xF0\x9F\x87\xB5";

// In utf16le the last four bytes are the surrogate pair D83C DDEF read little-endian, so the
// output ends with only the first indicator of kFlag. Invalid UTF-8 is replaced by sequence: E3 81
// at the end is one cut-short sequence and gives one U+FFFD, while C0 can never start a sequence,
// so C0 AF gives two.
INSTANTIATE_TEST_SUITE_P(
    Encodings, ToUTF8,
    ::testing::Values(
        Conversion{"utf8", "a" + kE + kA + kFlag, "UTF-8", "a" + kE + kA + kFlag},
        Conversion{"utf16le", std::string("a\0\xE9\0\x42\x30\x3C\xD8\xEF\xDD", 10), "UTF-16LE",
                   "a" + kE + kA + "\xF0\x9F\x87\xAF"},
        Conversion{"utf16be", std::string("\0a\0\xE9\x30\x42", 6), "UTF-16BE", "a" + kE + kA},
        Conversion{"utf16_bom_le",
                   std::string("\xFF\xFE"
                               "a\0",
                               4),
                   "UTF-16", "a"},
        // Bytes that hold only a byte-order mark are a text of nothing.
        Conversion{"utf16_only_bom_le", std::string("\xFF\xFE", 2), "UTF-16", ""},
        Conversion{"utf16_only_bom_be", std::string("\xFE\xFF", 2), "UTF-16", ""},
        Conversion{"shift_jis",
                   "\x82\xA0"
                   "A\x93\xFA",
                   "Shift_JIS", kA + "A\xE6\x97\xA5"},
        Conversion{"utf8_edges_of_the_valid_ranges", "\xF4\x8F\xBF\xBF\xEF\xBF\xBF\xED\x9F\xBF",
                   "UTF-8", "\xF4\x8F\xBF\xBF\xEF\xBF\xBF\xED\x9F\xBF"},
        Conversion{"nul_kept", std::string("a\0b", 3), "UTF-8", std::string("a\0b", 3)},
        // Invalid input: each bad sequence becomes U+FFFD, the rest is kept.
        Conversion{"utf8_lone_continuation", "a\x80z", "UTF-8", "a" + kFFFD + "z"},
        Conversion{"utf8_truncated_at_end", "a\xE3\x81", "UTF-8", "a" + kFFFD},
        Conversion{"utf8_overlong", "\xC0\xAF", "UTF-8", kFFFD + kFFFD},
        Conversion{"utf8_surrogate", "\xED\xA0\x80", "UTF-8", kFFFD + kFFFD + kFFFD},
        Conversion{"utf8_beyond_unicode", "\xF5\x80", "UTF-8", kFFFD + kFFFD},
        Conversion{"utf8_above_10FFFF", "\xF4\x90\x80\x80", "UTF-8", kFFFD + kFFFD + kFFFD + kFFFD},
        Conversion{"utf8_overlong_three_bytes", "ab\xE0\x80\x80", "UTF-8",
                   "ab" + kFFFD + kFFFD + kFFFD},
        Conversion{"utf16le_odd_length", std::string("a\0b", 3), "UTF-16LE", "a" + kFFFD},
        Conversion{"utf16le_unpaired_surrogate",
                   std::string("\x3C\xD8"
                               "a\0",
                               4),
                   "UTF-16LE", kFFFD + "a"},
        Conversion{"shift_jis_bad_trail_byte", "\x82\xA0\x82\x20\xFF", "Shift_JIS",
                   kA + kFFFD + " " + kFFFD}),
    [](const ::testing::TestParamInfo<Conversion>& info) { return info.param.name; });

TEST(EncodedString, ConvertsBetweenEncodingsAndRefusesUnknownNames) {
  // Shift_JIS stores あ as 82 A0, so the converted text is three bytes and LenB counts bytes.
  const EncodedString sjis = EncodedString("a" + kA, "UTF-8").ConvertEncoding("Shift_JIS");
  EXPECT_EQ(sjis.Bytes(), "a\x82\xA0");
  EXPECT_EQ(sjis.Encoding(), "Shift_JIS");
  EXPECT_EQ(sjis.LenB(), 3);
  EXPECT_EQ(sjis.ToUTF8(), "a" + kA);
  // Empty input converts to empty text rather than failing.
  EXPECT_EQ(EncodedString("", "UTF-16LE").ToUTF8(), "");

  EXPECT_FALSE(framework::IsKnownEncoding("no-such-encoding"));
  EXPECT_THROW(EncodedString("a", "no-such-encoding").ToUTF8(),
               framework::UnsupportedEncodingError);
}

TEST(ReplaceLineEndings, TakesCRLFCRAndLFAsOneLineEndEach) {
  struct Case {
    std::string in, lf, cr;
  };
  // In the second case the first CR stands alone, CR LF is one end and the last LF another, giving
  // three.
  const Case cases[] = {
      {"a\r\nb\rc\nd", "a\nb\nc\nd", "a\rb\rc\rd"},
      {"\r\r\n\n", "\n\n\n", "\r\r\r"},
      {"\n\r", "\n\n", "\r\r"},  // LF then CR is two line ends
      {"a\r\n", "a\n", "a\r"},
      {"", "", ""},
      {"no line end", "no line end", "no line end"},
      // Unicode separators and NEL are text here.
      {"a\xE2\x80\xA8"
       "b\xE2\x80\xA9"
       "c\xC2\x85",
       "a\xE2\x80\xA8"
       "b\xE2\x80\xA9"
       "c\xC2\x85",
       "a\xE2\x80\xA8"
       "b\xE2\x80\xA9"
       "c\xC2\x85"},
  };
  for (const Case& c : cases) {
    // Each input is streamed on failure to show which case failed.
    EXPECT_EQ(framework::ReplaceLineEndings(c.in, framework::EndOfLine::UNIX), c.lf) << c.in;
    EXPECT_EQ(framework::ReplaceLineEndings(c.in, framework::EndOfLine::Macintosh), c.cr) << c.in;
  }
}

TEST(Trim, RemovesASCIIWhiteSpaceAtBothEndsOnly) {
  const std::string ideographicSpace = "\xE3\x80\x80";
  const std::string noBreakSpace = "\xC2\xA0";
  struct Case {
    std::string in, out;
  };
  // Only ASCII white space goes: in the last case the plain space is trimmed but the no-break
  // space behind it stays.
  const Case cases[] = {
      {"  a b  ", "a b"},
      {"\t\r\n\v\f a \r\r", "a"},
      {" \t \r ", ""},
      {"", ""},
      {"a", "a"},
      // Japanese paragraphs are indented with U+3000; no-break spaces are meant.
      {ideographicSpace + "a" + ideographicSpace, ideographicSpace + "a" + ideographicSpace},
      {" " + noBreakSpace + "a ", noBreakSpace + "a"},
  };
  for (const Case& c : cases) EXPECT_EQ(framework::Trim(c.in), c.out) << c.in;
}

}  // namespace
