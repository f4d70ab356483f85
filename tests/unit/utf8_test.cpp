// The well-formedness check that guards the system's strings, in each of its forms, against
// ICU's decoder.
#include <gtest/gtest.h>
#include <unicode/utf8.h>

#include <random>
#include <string>

#include "platform/text/Utf8.h"
#include "platform/text/VectorForm.h"
#include "tests/unit/support/VectorForms.h"

namespace {

// Reference walks the bytes with ICU's U8_NEXT, which moves i past one code point or past an
// ill-formed run and sets c negative for the ill-formed case. The first negative result ends the
// walk with false. Empty input never enters the loop, so it counts as well-formed.
bool Reference(const std::string& bytes) {
  const auto* s = reinterpret_cast<const uint8_t*>(bytes.data());
  const int32_t n = static_cast<int32_t>(bytes.size());
  for (int32_t i = 0; i < n;) {
    UChar32 c;
    U8_NEXT(s, i, n, c);
    if (c < 0) return false;
  }
  return true;
}

// Under each form of the check this processor has.
void ExpectAllAgree(const std::string& bytes) {
  // The reference answer is computed once, and every form of the check plus the portable entry
  // point must match it.
  const bool expected = Reference(bytes);
  for (text::VectorForm form :
       {text::VectorForm::kScalar, text::VectorForm::kVector, text::VectorForm::kWideVector}) {
    // A form this processor lacks makes ChooseVectorForm return false and is skipped, so a machine
    // without the wide form still tests the others; the failure message carries the bytes and the
    // form's number.
    if (!testing_support::ChooseVectorForm(form)) continue;
    EXPECT_EQ(text::IsWellFormedUTF8(bytes), expected)
        << testing::PrintToString(bytes) << " form " << static_cast<int>(form);
  }
  // RestoreVectorForm runs once after the loop, whichever form was chosen last, before the
  // portable call is checked.
  testing_support::RestoreVectorForm();
  EXPECT_EQ(text::IsWellFormedUTF8Portable(bytes), expected) << testing::PrintToString(bytes);
}

TEST(Utf8, EdgeSequencesAtEveryPlaceInABlock) {
  const std::string sequences[] = {
      "\x7f",
      "\xc2\x80",
      "\xdf\xbf",
      "\xe0\xa0\x80",
      "\xef\xbf\xbf",
      "\xed\x9f\xbf",
      "\xee\x80\x80",
      "\xf0\x90\x80\x80",
      "\xf4\x8f\xbf\xbf",
      "\xc0\x80",
      "\xc1\xbf",
      "\xe0\x9f\xbf",
      "\xed\xa0\x80",
      "\xed\xbf\xbf",
      "\xf0\x8f\xbf\xbf",
      "\xf4\x90\x80\x80",
      "\xf5\x80\x80\x80",
      "\xf8\x88\x80\x80",
      "\xff",
      "\x80",
      "\xbf\xbf",
      "\xc2",
      "\xe3\x81",
      "\xf0\x9f\x98",
      "\xc2\x41",
      "\xe3\x41\x82",
      "\xe3\x81\x41",
      "\xf0\x9f\x41\x80",
  };
  for (const std::string& sequence : sequences) {
    // The 66 prefix lengths put the sequence's first byte at every offset from 0 to 65. A
    // multi-byte sequence therefore lands split across any block boundary of up to 64 bytes.
    for (size_t before = 0; before < 66; ++before) {
      ExpectAllAgree(std::string(before, 'a') + sequence);
      // There are three tails: the sequence ending the input, so truncated sequences are judged at
      // the very end; one ASCII byte after it; and a multi-byte character with 20 more bytes, so
      // the check must carry on past the sequence.
      ExpectAllAgree(std::string(before, 'a') + sequence + "z");
      ExpectAllAgree(std::string(before, 'a') + sequence + "\u3042" + std::string(20, 'b'));
    }
  }
  ExpectAllAgree("");
}

TEST(Utf8, RandomTextsAgreeWithTheReference) {
  // The fixed seed 7 makes every run draw the same texts, so a failure can be reproduced.
  std::mt19937 random(7);
  const std::string pieces[] = {"a",    "\u00e9", "\u3042",       "\U0001F1EF",       "\xe3\x81",
                                "\x80", "\xff",   "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xc0\x80",
                                "\n"};
  for (int round = 0; round < 3000; ++round) {
    std::string bytes;
    const size_t count = random() % 80;
    // In even rounds every piece but the middle one (i == count / 2) is drawn from the first four
    // pieces, which are well-formed. With count 9, only i = 4 may be any of the 11 pieces. Odd
    // rounds draw from all pieces everywhere.
    const bool clean = round % 2 == 0;  // half of them well-formed but for at most one piece
    for (size_t i = 0; i < count; ++i)
      bytes += pieces[random() % (clean && i != count / 2 ? 4 : std::size(pieces))];
    ExpectAllAgree(bytes);
    // The test stops at the first failing text instead of repeating the failure for thousands of
    // rounds.
    if (HasFailure()) return;
  }
  for (int round = 0; round < 2000; ++round) {
    std::string bytes(random() % 70, '\0');
    // Half the bytes get the high bit set (0x80 | 0..0x7f), so lead and continuation bytes are
    // common. The other half take any value. random() is called once for the coin and again for
    // the value.
    for (char& c : bytes) c = static_cast<char>(random() % 2 ? 0x80 | (random() % 0x80) : random());
    ExpectAllAgree(bytes);
    if (HasFailure()) return;
  }
}

}  // namespace
