// The search for the first byte of a text in a small set, in both its forms.
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>

#include "platform/text/ByteSearch.h"
#include "platform/text/VectorForm.h"
#include "tests/unit/support/VectorForms.h"

namespace {

using text::ByteSet;

// Runs every case under each form the search can take, and puts back the processor's choice.
class ByteSearch : public testing::TestWithParam<text::VectorForm> {
 protected:
  // A form this processor lacks makes the case skip rather than fail, so each instantiated form
  // reports only where it can actually run.
  void SetUp() override {
    if (!testing_support::ChooseVectorForm(GetParam())) GTEST_SKIP() << "not on this processor";
  }
  // Runs after every case, skipped or not, so a forced form never carries over into the next case
  // or into the plain ByteSet test below.
  void TearDown() override { testing_support::RestoreVectorForm(); }
};

TEST_P(ByteSearch, FindsTheFirstMemberFromTheStart) {
  // All three members are above 0x7F, so none of the filler bytes 'a', 'b', 'x', 'y' or NUL can
  // match by accident.
  const ByteSet set("\xCD\xE2\xEF");
  const struct {
    const char* name;
    std::string text;
    size_t from, expected;
  } cases[] = {
      {"empty", "", 0, 0},
      {"none", std::string(100, 'a'), 0, 100},
      {"first byte", "\xE2\x84\xA6" + std::string(40, 'a'), 0, 0},
      {"last byte of a long text", std::string(47, 'a') + "\xEF", 0, 47},
      {"in the tail after whole blocks", std::string(35, 'a') + "\xCD\x81", 0, 35},
      {"second member wins by position", std::string(20, 'a') + "\xEF" + "\xCD", 0, 20},
      {"from past a member", "\xCD" + std::string(30, 'b') + "\xCD", 1, 31},
      {"from the end", "abc", 3, 3},
      {"NUL bytes are no members", std::string(40, '\0') + "\xE2", 0, 40},
      {"member in the second half of a block", std::string(9, 'x') + "\xE2", 0, 9},
      {"member in the last quarter of a wide block",
       std::string(27, 'x') + "\xE2" + std::string(10, 'y'), 0, 27},
  };
  // FindFirst gives the index of the first member at or after from, or the text's size when there
  // is none. For "from past a member", from 1 skips the member at 0 and lands on the one at 1 + 30
  // = 31.
  for (const auto& c : cases) EXPECT_EQ(set.FindFirst(c.text, c.from), c.expected) << c.name;
}

TEST_P(ByteSearch, AgreesWithAPlainLoopOnRandomBytes) {
  // A fixed seed makes every run draw the same texts, so the round number in a failure message
  // reproduces it.
  std::mt19937 random(5);
  for (int round = 0; round < 2000; ++round) {
    std::string values;
    // Draws zero to kMaxValues values, repeats allowed; an empty set makes every search run to the
    // text's end.
    for (size_t k = random() % (ByteSet::kMaxValues + 1); k > 0; --k)
      values += static_cast<char>(random() % 256);
    const ByteSet set(values);
    std::string bytes(random() % 100, '\0');
    // About a quarter of the bytes are random and the rest 'a', so members are sparse and runs of
    // non-members cross block edges.
    for (char& b : bytes) b = static_cast<char>(random() % 4 == 0 ? random() % 256 : 'a');
    const size_t from = bytes.empty() ? 0 : random() % bytes.size();
    // The reference answer is a byte-by-byte walk from from.
    size_t expected = from;
    while (expected < bytes.size() && values.find(bytes[expected]) == std::string::npos) ++expected;
    ASSERT_EQ(set.FindFirst(bytes, from), expected) << round;
    // Each form on its own too: the search looks at the first bytes one at a time itself.
    ASSERT_EQ(set.FindFirstScalar(bytes, from), expected) << round;
    ASSERT_EQ(set.FindFirstVector(bytes, from), expected) << round;
    // The wide form is called directly only where the processor reports it; the other direct calls
    // run everywhere.
    if (text::ProcessorHas(text::VectorForm::kWideVector)) {
      ASSERT_EQ(set.FindFirstWideVector(bytes, from), expected) << round;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, ByteSearch, testing_support::AllVectorForms(),
                         testing_support::VectorFormName);

TEST(ByteSet, HoldsAtMostEightValues) {
  // Only distinct values count toward the limit of eight: twelve bytes with eight distinct values
  // are accepted, and a ninth distinct value throws std::length_error.
  EXPECT_NO_THROW(ByteSet("abcdefghaaaa"));
  EXPECT_THROW(ByteSet("abcdefghi"), std::length_error);
  const ByteSet set("ab");
  EXPECT_TRUE(set.Contains('a'));
  EXPECT_FALSE(set.Contains('c'));
}

}  // namespace
