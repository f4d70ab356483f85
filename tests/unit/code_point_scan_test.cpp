// The scan for code points of a set in UTF-8 text, in each of its forms, against ICU's own
// decoding of the text and the set's own answer, for sets of several shapes.
#include <gtest/gtest.h>
#include <unicode/uniset.h>
#include <unicode/utf8.h>

#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/text/CodePointScan.h"
#include "platform/text/VectorForm.h"

namespace {

icu::UnicodeSet SetOf(const char* pattern) {
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeSet set(icu::UnicodeString::fromUTF8(pattern), status);
  EXPECT_TRUE(U_SUCCESS(status)) << pattern;
  set.freeze();
  return set;
}

// Whether ICU, decoding the text code point by code point (malformed bytes as no code point),
// meets one in the set.
bool Oracle(const icu::UnicodeSet& set, const std::string& text) {
  const auto* s = reinterpret_cast<const uint8_t*>(text.data());
  const auto length = static_cast<int32_t>(text.size());
  for (int32_t at = 0; at < length;) {
    UChar32 cp = 0;
    U8_NEXT(s, at, length, cp);
    if (cp >= 0 && set.contains(cp)) return true;
  }
  return false;
}

// Sets that make the filter take each of its shapes: ASCII members, lead bytes all of whose
// code points are members, exact rules for a few code points under a common lead byte, more
// rules and ranges than it holds, and none at all.
const char* const kPatterns[] = {
    "[\\p{M}\\p{Co}\\x{1F1E6}-\\x{1F1FF}\\x{1F3FB}-\\x{1F3FF}]",
    "[\\u3099\\u309A\\u302A-\\u302F]",
    "[a-z\\u00E9]",
    "[\\uE000-\\uF8FF]",
    "[\\p{Greek}\\p{Cyrillic}\\p{Arabic}\\p{Devanagari}\\p{Han}]",
    "[\\x{10000}-\\x{10FFFF}]",
    "[\\u0800\\u0FFF\\u1000\\uD7FF\\uE000\\uFFFF\\u3099\\u4E00\\u9FFF\\uAC00\\uFF01\\u0080]",
    "[]",
};

// The 32-byte form runs only where the processor has it.
const bool wide = text::ProcessorHas(text::VectorForm::kWideVector);

// One set's every code point, alone and inside texts.
class EveryCodePoint : public testing::TestWithParam<const char*> {};

TEST_P(EveryCodePoint, IsAnsweredAsTheSetDoesAtEveryPlaceInABlock) {
  const char* const pattern = GetParam();
  const icu::UnicodeSet set = SetOf(pattern);
  const text::CodePointScan scan(set);
  ASSERT_TRUE(scan.Usable());
  // Kept from one code point to the next: a million texts need no million allocations.
  std::string alone, inText, twice;
  for (UChar32 cp = 0; cp <= 0x10FFFF; ++cp) {
    if (U_IS_SURROGATE(cp)) continue;
    const bool expected = set.contains(cp);
    char bytes[U8_MAX_LENGTH];
    int32_t length = 0;
    U8_APPEND_UNSAFE(bytes, length, cp);
    alone.assign(bytes, static_cast<size_t>(length));
    // At each place in a block of 16 or 32 bytes, among kana that share their first two bytes
    // with the voicing marks.
    inText.assign(static_cast<size_t>(cp % 33), '\x01');
    inText.append("\u3080").append(alone).append("\u3080\u30A2\u3080\u30A2\u3080\u30A2\x01");
    const bool answers[] = {
        scan.AnyInScalar(alone), scan.AnyInVector(alone), scan.AnyInVector(inText),
        wide ? scan.AnyInWideVector(twice.assign(inText).append(inText)) : expected};
    // A plain comparison first: a million assertions would cost more than the scans.
    for (size_t form = 0; form < std::size(answers); ++form) {
      if (answers[form] != expected)
        FAIL() << pattern << std::hex << " U+" << cp << ": answer " << form << " is "
               << answers[form];
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sets, EveryCodePoint, testing::ValuesIn(kPatterns));

TEST(CodePointScan, EveryFormAnswersAsICUOnRandomAndMalformedTexts) {
  // Members and near-members of the sets above, pieces of code points, and bytes that never
  // begin one.
  const std::vector<std::string> pieces = {
      "a",
      "z",
      "\x01",
      "\u00E9",
      "\u0301",
      "\u3042",
      "\u3080",
      "\u3099",
      "\u309B",
      "\u302A",
      "\u30A2",
      "\u4E00",
      "\uAC00",
      "\uE000",
      "\uF8FF",
      "\uFF01",
      "\U0001F1EF",
      "\U0001F600",
      "\U000F0000",
      "\xFF",
      "\xC0\x80",
      "\xE3\x82",
      "\x82\x99",
      "\xED\xA0\x80",
      "\xE0\x80\x80",
      "\xF4\x90\x80\x80",
      "\x80",
      std::string(1, '\0'),
  };
  std::mt19937 random(2026);
  for (const char* pattern : kPatterns) {
    const icu::UnicodeSet set = SetOf(pattern);
    const text::CodePointScan scan(set);
    for (int round = 0; round < 4000; ++round) {
      std::string text;
      for (size_t n = random() % 60; n > 0; --n) text += pieces[random() % pieces.size()];
      const bool expected = Oracle(set, text);
      ASSERT_EQ(scan.AnyInScalar(text), expected) << pattern << " round " << round;
      ASSERT_EQ(scan.AnyInVector(text), expected) << pattern << " round " << round;
      if (wide) {
        ASSERT_EQ(scan.AnyInWideVector(text), expected) << pattern << " round " << round;
      }
    }
  }
}

TEST(CodePointScan, OneMemberDeepInALongTextIsFound) {
  const icu::UnicodeSet set = SetOf("[\\u3099\\U0001F3FB]");
  const text::CodePointScan scan(set);
  std::string prose;
  while (prose.size() < 100000) prose += "\u3042\u3080\u30A2\u6F22 abc\u3002\n";
  EXPECT_FALSE(scan.AnyInVector(prose));
  if (wide) {
    EXPECT_FALSE(scan.AnyInWideVector(prose));
  }
  for (size_t at :
       {size_t{0}, size_t{15}, size_t{16}, size_t{17}, prose.size() / 2, prose.size()}) {
    for (const char* member : {"\u3099", "\U0001F3FB"}) {
      const std::string text = prose.substr(0, at) + member + prose.substr(at);
      EXPECT_TRUE(scan.AnyInVector(text)) << at;
      EXPECT_TRUE(scan.AnyInScalar(text)) << at;
      if (wide) {
        EXPECT_TRUE(scan.AnyInWideVector(text)) << at;
      }
    }
  }
}

}  // namespace
