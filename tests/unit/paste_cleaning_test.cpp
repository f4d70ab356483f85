// The paste's cleaning and its check for uncompositable characters, each against the slow,
// literal form it replaces: the steps one whole text after another, and the regular-expression
// engine's search.
#include <gtest/gtest.h>
#include <unicode/utf8.h>

#include <random>
#include <string>
#include <vector>

#include "engine/Paste.h"
#include "engine/forRegExMBSGeneral.h"
#include "platform/framework/EncodedString.h"
#include "platform/kit/RegExMBS.h"
#include "tests/unit/support/VectorForms.h"
#include "tests/unit/support/World.h"
#include "tests/unit/text_cleaning_reference.h"

namespace {

using framework::EncodedString;
using text_cleaning_reference::StepByStep;

std::string Hex(const std::string& bytes) {
  static const char* const kDigits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
    out += ' ';
  }
  return out;
}

std::string Utf8(UChar32 cp) {
  char bytes[U8_MAX_LENGTH];
  int32_t length = 0;
  U8_APPEND_UNSAFE(bytes, length, cp);
  return std::string(bytes, static_cast<size_t>(length));
}

// Runs under each form of the vector scans (protected code points, uncompositable characters),
// and puts the processor's choice back afterwards.
class InEachScanForm : public testing_support::World,
                       public testing::WithParamInterface<text::VectorForm> {
 protected:
  void SetUp() override {
    World::SetUp();
    if (!testing_support::ChooseVectorForm(GetParam())) GTEST_SKIP() << "not on this processor";
  }
  void TearDown() override {
    testing_support::RestoreVectorForm();
    World::TearDown();
  }
};

class PasteCleaning : public InEachScanForm {
 protected:
  void ExpectAsStepByStep(const EncodedString& clipboardText, const std::string& what) {
    for (bool trim : {false, true}) {
      const std::string expected = StepByStep(clipboardText, trim);
      const std::string out = Paste::CleanText(clipboardText, trim);
      ASSERT_EQ(out, expected) << what << (trim ? ", trimmed" : "")
                               << "\n in: " << Hex(clipboardText.Bytes()) << "\nout: " << Hex(out)
                               << "\nwanted: " << Hex(expected);
    }
  }
};

TEST_P(PasteCleaning, EdgeTextsComeOutAsStepByStep) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"white space only", " \t\r\n \r\r\n\n\v\f "},
      {"words and line ends only: left as they are", "Page 12\r\nfit spread\rzoom\n"},
      {"CR LF line ends around a decomposed accent", "\r\ne\u0301.\r\n\r\n"},
      {"protected code points only", "\u2126\u212B\uF900\U0002F800\u0340\u0344\u1F71"},
      {"protected code points and line ends only", "\u2126\r\n\uF91D\r\u0341\n"},
      {"a protected code point every second character",
       "a\u2126\u0301\u212Be\u0341\u0316\uF900\u304B\u0340\u3099"},
      {"marks after a protected code point", "\u2126\u0316\u0301\u0323."},
      {"NUL bytes", std::string("a\0e\u0301\0\u2126", 9)},
      {"byte-order mark", "\xEF\xBB\xBF  e\u0301\r\n"},
      {"malformed UTF-8", "e\u0301\xFF\xE2\x84\u2126\xED\xA0\x80\xF0\x9F.\x80"},
      {"text shaped like a placeholder", "01234567-89AB-CDEF-0123-456789ABCDEF}\u2126\u0301"},
      {"placeholder-like text around a protected code point",
       "00000000-0000-4000-8000-000000000001}\u2126E\u0301}"},
      {"line separators are not line ends", "a\u2028b\u2029c\u0085e\u0301"},
      {"trim stops at ideographic space", "\u3000 e\u0301 \u3000"},
      {"mark at the very start", "\u0301\u0316a"},
      // NFC makes a grave a with a dot below one byte longer (U+1EA1 U+0300): the output
      // overtakes the text still to be read.
      {"a text that NFC lengthens at its start", "\u00E0\u0323\u00E0\u0323 \u2126x"},
      {"a text that NFC lengthens after a protected code point",
       "\u2126\u00E0\u0323.\u2126\u00E0\u0323\u00E0\u0323"},
      {"a text that NFC shortens, then lengthens", "e\u0301e\u0301.\u00E0\u0323\u2126\u00E0\u0323"},
  };
  for (const auto& c : cases) ExpectAsStepByStep(EncodedString(c.bytes, "UTF-8"), c.name);
  // Other clipboard encodings reach the cleaning through the converters.
  for (const char* encoding : {"UTF-16LE", "UTF-16BE", "Shift_JIS"}) {
    for (const auto& c : cases) {
      if (!text::IsWellFormedUTF8(c.bytes)) continue;
      ExpectAsStepByStep(EncodedString(c.bytes, "UTF-8").ConvertEncoding(encoding),
                         std::string(c.name) + " in " + encoding);
    }
  }
  ExpectAsStepByStep(EncodedString(std::string("\x00\xD8\x41\x00\x0D\x00", 6), "UTF-16LE"),
                     "an unpaired surrogate in UTF-16");
}

TEST_P(PasteCleaning, RandomTextsComeOutAsStepByStep) {
  const std::vector<std::string> pieces = {
      "a",
      "E",
      " ",
      "\t",
      "\n",
      "\r",
      "\r\n",
      "\r\n",
      ".",
      "-",
      "}",
      "\u3042",
      "\u304B",
      "\u6F22",
      "\u3002",
      "\u3000",
      "\u0301",
      "\u0316",
      "\u0323",
      "\u3099",
      "\u309A",
      "\u1100",
      "\u1161",
      "\u00C5",
      "\u2126",
      "\u212B",
      "\u0340",
      "\u0341",
      "\u0344",
      "\u0F73",
      "\uF900",
      "\uFA0E",
      "\U0002F800",
      "\U0001D15E",
      "\u1F71",
      "\uFE0F",
      "\uE000",
      std::string(1, '\0'),
      "\xEF\xBB\xBF",
      "\xFF",
      "\xE2\x84",
      "\xCD",
      "00000000-0000-4000-8000-00000000000E}",
  };
  std::mt19937 random(2718);
  for (int round = 0; round < 1500; ++round) {
    std::string bytes;
    for (size_t n = random() % 40; n > 0; --n) bytes += pieces[random() % pieces.size()];
    ExpectAsStepByStep(EncodedString(bytes, "UTF-8"), "round " + std::to_string(round));
  }
  EXPECT_TRUE(Desk().MessageBoxes().empty());
}

TEST_P(PasteCleaning, LongTextsComeOutAsStepByStep) {
  // Long enough for the vector scan's blocks and the regular expressions' compiled code, with
  // protected code points, marks and line ends at every kind of position.
  std::mt19937 random(161);
  const std::vector<std::string> pieces = {"\u3042\u304B\u6F22", "e\u0301", "\r\n",   "\n",
                                           "\u2126\u0301",       "\uF91D",  "\u3002", "abc "};
  std::string bytes;
  while (bytes.size() < 256 * 1024) bytes += pieces[random() % pieces.size()];
  ExpectAsStepByStep(EncodedString(bytes, "UTF-8"), "long text");
}

INSTANTIATE_TEST_SUITE_P(ScanForms, PasteCleaning, testing_support::AllVectorForms(),
                         testing_support::VectorFormName);

class PasteCleaningPreCheck : public testing_support::World {};

TEST_F(PasteCleaningPreCheck, ALongRunOfWordCharactersIsCheckedWithoutAnError) {
  // Word characters for longer than the engine's fixed allowance for backtracking, then a full
  // stop: the pre-check answers no without an error, and the text is normalised and trimmed.
  const std::string run(16 << 20, 'a');
  const std::string out =
      Paste::CleanText(EncodedString(" \r\n" + run + "e\u0301. ", "UTF-8"), true);
  EXPECT_TRUE(Desk().MessageBoxes().empty()) << Desk().MessageBoxes()[0];
  EXPECT_TRUE(out == run + "\u00E9.");
}

// The check as the paste made it before: the regular-expression engine's search of the pattern,
// compiled once with the check's settings.
class EngineSearch {
 public:
  EngineSearch() {
    engine_.CompileOptionMultiline = true;
    engine_.CompileOptionNewLineAny = true;
    EXPECT_TRUE(engine_.Compile(Paste::kUncompositablePattern));
  }
  bool Finds(const std::string& text) { return !text.empty() && engine_.Execute(text, 0) > 0; }

 private:
  kit::RegExMBS engine_{0};
};

class UncompositableCheck : public InEachScanForm {};

TEST_P(UncompositableCheck, AnswersAsTheEngineForEveryCodePoint) {
  EngineSearch engine;
  size_t found = 0;
  for (UChar32 cp = 0; cp <= 0x10FFFF; ++cp) {
    // A surrogate never reaches the check as a code point: a clipboard's surrogate bytes are
    // malformed UTF-8, and the conversion makes them U+FFFD.
    const std::string text = U_IS_SURROGATE(cp)
                                 ? std::string{'\xED', static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                                               static_cast<char>(0x80 | (cp & 0x3F))}
                                 : Utf8(cp);
    const bool expected = engine.Finds(text);
    found += expected ? 1 : 0;
    ASSERT_EQ(Paste::HasBadCharacter(text), expected) << std::hex << "U+" << cp;
    // The same inside a longer text, at each place in a block of sixteen bytes, between kana
    // that share the voicing marks' first two bytes.
    const std::string inText = std::string(static_cast<size_t>(cp % 17), 'a') + "\u3080" + text +
                               "\u3080\u30A2\u3080\u30A2\u3080\u30A2 b";
    ASSERT_EQ(Paste::HasBadCharacter(inText), expected) << std::hex << "in a text, U+" << cp;
  }
  // Marks, private use (three areas) and the two emoji ranges.
  EXPECT_GT(found, 137000u);
  EXPECT_TRUE(Desk().MessageBoxes().empty());
}

TEST_P(UncompositableCheck, AnswersAsTheEngineOnMixedAndMalformedTexts) {
  const std::vector<std::string> pieces = {
      "a",          "\u3042",     "\u00E9",       "\n",           "\u2028",
      "\xFF",       "\xE2\x84",   "\xED\xA0\x80", "\xEF\xBF\xBD", "\u0301",
      "\U0001F1EF", "\U0001F3FB", "\uE000",       "\U000F0000",   "\U0001F600",
      "\u30A2",     "\u3099",     "\u302A",       "\uFF01",       std::string(1, '\0'),
  };
  std::mt19937 random(77);
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    for (size_t n = random() % (round % 2 == 0 ? 12 : 40); n > 0; --n)
      text += pieces[random() % pieces.size()];
    // Against the engine as the check has always asked it, freshly compiled each time.
    ASSERT_EQ(Paste::HasBadCharacter(text),
              forRegExMBSGeneral::RegExMBS_Match(text, Paste::kUncompositablePattern, false))
        << Hex(text);
  }
  EXPECT_TRUE(Desk().MessageBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(ScanForms, UncompositableCheck, testing_support::AllVectorForms(),
                         testing_support::VectorFormName);

}  // namespace
