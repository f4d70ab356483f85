// The system's strings (normalisation forms, malformed UTF-8) and UUIDs.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/appkit/NSString.h"
#include "platform/appkit/NSUUID.h"
#include "platform/desk/desk.h"

namespace {

TEST(NSString, NormalisationForms) {
  // U+212B is only canonically equivalent to U+00C5, while U+FB01 splits into f and i only under
  // compatibility, so each of the four forms gives a different result.
  const appkit::NSString text("\u212B\uFB01e\u0301");  // angstrom sign, fi ligature, e + acute
  EXPECT_EQ(text.precomposedStringWithCanonicalMapping().UTF8String(), "\u00C5\uFB01\u00E9");
  EXPECT_EQ(text.decomposedStringWithCanonicalMapping().UTF8String(), "A\u030A\uFB01e\u0301");
  EXPECT_EQ(text.precomposedStringWithCompatibilityMapping().UTF8String(), "\u00C5fi\u00E9");
  EXPECT_EQ(text.decomposedStringWithCompatibilityMapping().UTF8String(), "A\u030Afie\u0301");
}

TEST(NSString, MalformedSequencesBecomeReplacementCharacters) {
  // A truncated E3 81 must give one U+FFFD, but the surrogate ED A0 80 and the overlong C0 80 give
  // one per byte.
  const struct {
    std::string in, out;
  } cases[] = {
      {"a\xff"
       "b",
       "a\uFFFD"
       "b"},
      {"\xe3\x81", "\uFFFD"},
      {"\xed\xa0\x80", "\uFFFD\uFFFD\uFFFD"},
      {"e\xc0\x80\u0301", "e\uFFFD\uFFFD\u0301"},
  };
  for (const auto& c : cases) {
    const appkit::NSString s(c.in);
    EXPECT_EQ(s.UTF8String(), c.out) << testing::PrintToString(c.in);
    // Normalising the decoded string must match normalising its expected text; in the last case
    // the acute accent must not compose with the e across the two U+FFFD.
    EXPECT_EQ(s.precomposedStringWithCanonicalMapping().UTF8String(),
              appkit::NSString(c.out).precomposedStringWithCanonicalMapping().UTF8String());
  }
}

TEST(NSUUID, RandomVersionFourInUpperCase) {
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    const std::string uuid = appkit::NSUUID().UUIDString();
    ASSERT_EQ(uuid.size(), 36u);
    for (size_t k = 0; k < uuid.size(); ++k) {
      // Offsets 8, 13, 18 and 23 are the hyphens between the groups; offset 14 holds the version
      // digit and 19 the variant digit.
      if (k == 8 || k == 13 || k == 18 || k == 23)
        EXPECT_EQ(uuid[k], '-') << uuid;
      else
        EXPECT_TRUE((uuid[k] >= '0' && uuid[k] <= '9') || (uuid[k] >= 'A' && uuid[k] <= 'F'))
            << uuid;
    }
    EXPECT_EQ(uuid[14], '4') << uuid;
    EXPECT_NE(std::string("89AB").find(uuid[19]), std::string::npos) << uuid;
    seen.insert(uuid);
  }
  // A repeated UUID would leave the set smaller than 200.
  EXPECT_EQ(seen.size(), 200u);
}

TEST(NSUUID, ScriptedGeneratorLastsUntilTheDeskIsReset) {
  appkit::NSUUID::SetGeneratorForTesting([] { return std::string("FIXED"); });
  EXPECT_EQ(appkit::NSUUID().UUIDString(), "FIXED");
  // Resetting the desk drops the scripted generator, so the next UUID is a random 36-character
  // string again.
  desk::desk().Reset();
  EXPECT_EQ(appkit::NSUUID().UUIDString().size(), 36u);
}

}  // namespace
