// NFC that leaves the protected code points alone, the normalisation forms, and the framework
// searches the module makes.
#include <gtest/gtest.h>
#include <unicode/normalizer2.h>
#include <unicode/uniset.h>
#include <unicode/unistr.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/UnicodeNormalization.h"
#include "platform/appkit/NSString.h"
#include "platform/appkit/NSUUID.h"
#include "platform/text/Utf8.h"
#include "tests/unit/support/World.h"
#include "tests/unit/text_cleaning_reference.h"

namespace {

namespace un = UnicodeNormalization;
using text_cleaning_reference::OneCodePointPerPass;

std::string Utf8(char32_t cp) {
  std::string out;
  icu::UnicodeString(static_cast<UChar32>(cp)).toUTF8String(out);
  return out;
}

std::string Hex(const std::string& text) {
  std::string out;
  char buffer[4];
  for (unsigned char c : text) {
    std::snprintf(buffer, sizeof buffer, "%02X ", c);
    out += buffer;
  }
  return out;
}

// The protected class as ICU reads the pattern.
const icu::UnicodeSet& ProtectedSet() {
  static const icu::UnicodeSet set = [] {
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeSet s(icu::UnicodeString::fromUTF8(un::kProtectedPattern), status);
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    s.freeze();
    return s;
  }();
  return set;
}

// What protected NFC means, reached by another road: ICU's NFC restricted to everything outside
// the protected class normalises the spans between protected code points and leaves those alone.
std::string Oracle(const std::string& text) {
  static const icu::UnicodeSet outside = [] {
    icu::UnicodeSet s;  // (a copy of a frozen set stays frozen)
    s.addAll(ProtectedSet()).complement();
    s.freeze();
    return s;
  }();
  UErrorCode status = U_ZERO_ERROR;
  static const icu::FilteredNormalizer2 filtered(*icu::Normalizer2::getNFCInstance(status),
                                                 outside);
  icu::UnicodeString normalised;
  filtered.normalize(icu::UnicodeString::fromUTF8(text), normalised, status);
  std::string out;
  normalised.toUTF8String(out);
  EXPECT_TRUE(U_SUCCESS(status));
  return out;
}

bool PassesPreCheck(const std::string& text) {
  return un::Mach_TreatAsOneLIne(text, un::kPreCheckPattern, 0, true);
}

// Hands out UUIDs of the form 00000000-0000-4000-8000-00000000000X, X from `lastDigits` in
// turn, and counts them.
class ScriptedUUIDs {
 public:
  explicit ScriptedUUIDs(std::string lastDigits = "0123456789ABCDEF")
      : lastDigits_(std::move(lastDigits)) {
    appkit::NSUUID::SetGeneratorForTesting([this] {
      const char last = lastDigits_[count_++ % lastDigits_.size()];
      char uuid[40];
      std::snprintf(uuid, sizeof uuid, "%08zX-0000-4000-8000-%011zX%c", count_, count_, last);
      return std::string(uuid);
    });
  }
  ~ScriptedUUIDs() { appkit::NSUUID::SetGeneratorForTesting(nullptr); }
  size_t Count() const { return count_; }

 private:
  std::string lastDigits_;
  size_t count_ = 0;
};

class ProtectedNFC : public testing_support::World {};

TEST_F(ProtectedNFC, TheProtectedClass) {
  EXPECT_EQ(std::string(un::kProtectedPattern).size(), 698u);

  // Unicode's full composition exclusions, with the two CJK compatibility ideograph blocks whole.
  std::ifstream props(std::string(VANTREL_UNICODE_DATA_DIR) + "/DerivedNormalizationProps.txt");
  ASSERT_TRUE(props) << "unicode-data is missing (scripts/deps.sh installs it)";
  icu::UnicodeSet expected;
  std::string line;
  while (std::getline(props, line)) {
    if (line.find("; Full_Composition_Exclusion") == std::string::npos || line[0] == '#') continue;
    const unsigned long first = std::stoul(line, nullptr, 16);
    const size_t dots = line.find("..");
    const unsigned long last = dots != std::string::npos && dots < line.find(';')
                                   ? std::stoul(line.substr(dots + 2), nullptr, 16)
                                   : first;
    expected.add(static_cast<UChar32>(first), static_cast<UChar32>(last));
  }
  EXPECT_EQ(expected.size(), 1120);
  expected.add(0xF900, 0xFAFF).add(0x2F800, 0x2FA1F);
  EXPECT_EQ(ProtectedSet().size(), 1174);
  EXPECT_TRUE(ProtectedSet() == expected);

  // The search the module's loop would make finds exactly the class: every protected code point
  // at once (matched one by one), and none of its neighbours.
  icu::UnicodeSet neighbours;
  for (int32_t i = 0; i < ProtectedSet().getRangeCount(); ++i) {
    neighbours.add(ProtectedSet().getRangeStart(i) - 1);
    neighbours.add(ProtectedSet().getRangeEnd(i) + 1);
  }
  neighbours.removeAll(ProtectedSet());
  for (int32_t i = 0; i < neighbours.size(); ++i) {
    const std::string c = Utf8(static_cast<char32_t>(neighbours.charAt(i)));
    EXPECT_EQ(un::MachStr("a" + c, un::kProtectedPattern, 0, true), "") << Hex(c);
  }
  for (char32_t cp : {0x0340, 0x0F73, 0x1FFD, 0x232A, 0xFA0E, 0xFAFF, 0x1D1C0, 0x2FA1F}) {
    const std::string c = Utf8(cp);
    EXPECT_EQ(un::MachStr("a" + c + "b", un::kProtectedPattern, 0, true), c) << Hex(c);
  }
}

TEST_F(ProtectedNFC, ALoneCodePointOutsideTheClassIsItsOwnNFC) {
  // A stretch of one code point between protected ones needs no normaliser: NFC changes a lone
  // code point only when it is a full composition exclusion, and those are all in the class.
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2& nfc = *icu::Normalizer2::getNFCInstance(status);
  size_t changed = 0;
  for (UChar32 cp = 0; cp <= 0x10FFFF; ++cp) {
    if (U_IS_SURROGATE(cp)) continue;
    const icu::UnicodeString alone(cp);
    if (nfc.normalize(alone, status) == alone) continue;
    ++changed;
    EXPECT_TRUE(ProtectedSet().contains(cp)) << std::hex << cp;
  }
  EXPECT_EQ(changed, 1120u);  // the full composition exclusions
}

TEST_F(ProtectedNFC, CasesWorthKnowing) {
  const struct {
    const char* name;
    std::string in, out;
  } cases[] = {
      {"empty", "", ""},
      {"ASCII words, digits, spaces and line ends", "Page 12 of 300\nfit spread\r\n",
       "Page 12 of 300\nfit spread\r\n"},
      {"decomposed accent", "e\u0301.", "\u00e9."},
      {"ohm sign", "\u2126.", "\u2126."},
      {"compatibility ideograph, then a sequence to compose", "\uF91De\u0301.", "\uF91D\u00e9."},
      {"e with a combining acute tone mark", "e\u0341.", "e\u0341."},
      {"dialytika tonos alone", "\u0344", "\u0344"},
      {"dialytika tonos after a letter", "\u03B9\u0344.", "\u03B9\u0344."},
      {"mark after a protected character stays apart", "\u2126\u0301.", "\u2126\u0301."},
      {"marks before a protected mark are not reordered across it", "a\u0301\u0341\u0316.",
       "\u00e1\u0341\u0316."},
      {"three ohm signs", "\u2126x\u2126y\u2126.", "\u2126x\u2126y\u2126."},
      {"ohm and angstrom signs", "\u2126\u212B.", "\u2126\u212B."},
      {"supplementary compatibility ideograph", "\U0002F800\u304B\u3099.", "\U0002F800\u304C."},
      {"kana and kanji with a voiced sound mark to compose", "\u6F22\u5B57\u30CF\u309A\u3002",
       "\u6F22\u5B57\u30D1\u3002"},
      {"text that looks like a placeholder stays", "00000001-0000-4000-8000-000000000001}\u2126.",
       "00000001-0000-4000-8000-000000000001}\u2126."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(un::NFC_Safety(c.in), c.out) << Hex(un::NFC_Safety(c.in));
  }
  EXPECT_TRUE(Desk().MessageBoxes().empty());
}

TEST_F(ProtectedNFC, DrawsNoPlaceholderHoweverManyProtectedCodePoints) {
  // The protected code points are boundaries of the normalisation, not substituted: no UUID is
  // drawn, so the work does not grow with the number of distinct protected code points.
  const struct {
    std::string text, out;
  } cases[] = {
      {"\u2126\u2126\u2126.", "\u2126\u2126\u2126."},
      {"\u2126.\u212B", "\u2126.\u212B"},
      {"\u212B\u2126\u212B\u2126.\u2126", "\u212B\u2126\u212B\u2126.\u2126"},
      {"e\u0301.", "\u00e9."},
      {"\uF900\uF901\U0002F800\u0958\u1F71.\uF900", "\uF900\uF901\U0002F800\u0958\u1F71.\uF900"},
  };
  for (const auto& c : cases) {
    ScriptedUUIDs uuids;
    EXPECT_EQ(un::NFC_Safety(c.text), c.out);
    EXPECT_EQ(uuids.Count(), 0u) << Hex(c.text);
  }
}

TEST_F(ProtectedNFC, AMarkAfterAProtectedCharacterStaysApart) {
  // Each of A to F composes with one of these marks (A, C, E with the acute; B, D, F with the dot
  // above); a placeholder that ended in that letter would have been composed away. The
  // one-pass-per-code-point form below ends its placeholders in a brace and gives the same.
  for (char last : std::string("ABCDEF")) {
    ScriptedUUIDs uuids(std::string(1, last));
    for (const char* mark : {"\u0301", "\u0307", "\u0323\u0301"}) {
      const std::string text = "x\u2126" + std::string(mark) + "\uF91D" + mark + ".";
      EXPECT_EQ(un::NFC_Safety(text), text) << last << " " << Hex(text);
      EXPECT_EQ(OneCodePointPerPass(text), text) << last << " " << Hex(text);
    }
  }
}

// Texts drawn from the classes that matter: ASCII, kana and kanji, decomposed sequences in
// any order of marks, Hangul jamo, protected code points with marks before and after them.
std::string RandomText(std::mt19937& random, bool withFullStop = true) {
  const std::vector<std::string> pieces = {
      "a",      "E",      "z",      "0",      " ",      "\n",     "-",      "}",
      "\u3042", "\u304B", "\u30CF", "\u6F22", "\u5B57", "\u3002", "\u0301", "\u0307",
      "\u0308", "\u0316", "\u0323", "\u0327", "\u3099", "\u309A", "\u1100", "\u1161",
      "\u11A8", "\u00C5", "\u00E9", "\u0345", "\u05B0",
  };
  std::vector<char32_t> protectedSample = {0x0340, 0x0341, 0x0343, 0x0344,  0x0374,  0x037E, 0x0958,
                                           0x0F73, 0x1F71, 0x1FEE, 0x2000,  0x2126,  0x212B, 0x2329,
                                           0xF900, 0xFA0E, 0xFB1D, 0x1D15E, 0x2F800, 0x2FA1F};
  std::string text;
  const size_t count = 1 + random() % 24;
  for (size_t i = 0; i < count; ++i) {
    if (random() % 4 == 0) {
      char32_t cp = protectedSample[random() % protectedSample.size()];
      if (random() % 3 == 0) {  // any protected code point
        const int32_t index = static_cast<int32_t>(random() % ProtectedSet().size());
        cp = static_cast<char32_t>(ProtectedSet().charAt(index));
      }
      text += Utf8(cp);
    } else {
      text += pieces[random() % pieces.size()];
    }
  }
  // A full stop somewhere keeps the pre-check from letting the text through unchanged.
  if (withFullStop) text.insert(random() % 2 ? 0 : text.size(), ".");
  return text;
}

TEST_F(ProtectedNFC, AgreesWithTheFilteredNormaliserOnRandomTexts) {
  std::mt19937 random(1729);
  for (int round = 0; round < 4000; ++round) {
    const std::string text = RandomText(random);
    ASSERT_FALSE(PassesPreCheck(text));
    const std::string out = un::NFC_Safety(text);
    ASSERT_EQ(out, Oracle(text)) << "round " << round << "\n in: " << Hex(text)
                                 << "\nout: " << Hex(out);
    // A text handed over is normalised in its own buffer, to the same.
    ASSERT_EQ(un::NFC_Safety(std::string(text)), out) << "round " << round;
  }
}

TEST_F(ProtectedNFC, AgreesWithTheFilteredNormaliserOnLongTexts) {
  // Long texts go through normalisation in pieces, cut after line feeds and placeholders; marks
  // follow both at many of the cuts.
  std::mt19937 random(4711);
  for (int round = 0; round < 3; ++round) {
    std::string text;
    while (text.size() < 600 * 1024) {
      text += RandomText(random);
      if (round == 1) text += "\n\u0301\u0316";
      if (round == 2) text += "\u2126\u0301";
    }
    const std::string out = un::NFC_Safety(text);
    EXPECT_TRUE(out == Oracle(text)) << "round " << round;
  }
}

TEST_F(ProtectedNFC, FreshPlaceholdersAlwaysComeBack) {
  // The one-pass form draws fresh UUIDs each time; every draw gives the same text back.
  const std::string text = "\u2126\u0301\u212B\u0307\uF900\u0301 \u1F71\u0301\u0344\u0307.";
  ASSERT_EQ(un::NFC_Safety(text), text);
  for (int i = 0; i < 3000; ++i) {
    const std::string out = OneCodePointPerPass(text);
    ASSERT_EQ(out, text) << "round " << i << ": " << Hex(out);
  }
}

TEST_F(ProtectedNFC, GivesWhatTheOneCodePointPerPassLoopGives) {
  std::mt19937 random(31337);
  for (int round = 0; round < 2000; ++round) {
    const std::string text = RandomText(random, round % 3 != 0);
    const std::string out = un::NFC_Safety(text);
    ASSERT_EQ(out, OneCodePointPerPass(text))
        << "round " << round << "\n in: " << Hex(text) << "\nout: " << Hex(out);
  }
}

TEST_F(ProtectedNFC, AgreesWithTheFilteredNormaliserOnEveryCodePoint) {
  // Every scalar value from U+00A0 on, in order, in one text: every protected code point is
  // found and kept whatever stands around it, and everything else is normalised.
  std::string text = ".";
  for (char32_t cp = 0xA0; cp <= 0x10FFFF; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    if (cp == 0x30000) cp = 0xE0000;  // the unassigned planes between hold nothing to normalise
    text += Utf8(cp);
  }
  const std::string out = un::NFC_Safety(text);
  EXPECT_TRUE(out == Oracle(text));
  EXPECT_EQ(out.size(), Oracle(text).size());
}

TEST_F(ProtectedNFC, TheForms) {
  const struct {
    const char* mode;
    std::string in, out;
  } cases[] = {
      {"NFC", "A\u030A\uFB01.", "\u00C5\uFB01."},
      {"NFD", "\u00C5\uFB01.", "A\u030A\uFB01."},
      {"NFKC", "A\u030A\uFB01.", "\u00C5fi."},
      {"NFKD", "\u00C5\uFB01.", "A\u030Afi."},
      {"NFC", "\u2126.", "\u03A9."},  // Form itself protects nothing
      {"NFC", "", ""},
      {"NFD", "\u00C5", "\u00C5"},    // letters only: the pre-check lets it through
      {"NFX", "e\u0301.", ""},        // an unknown mode gives nothing...
      {"nfc", "e\u0301.", ""},        // (modes are compared exactly)
      {"NFX", "abc 123", "abc 123"},  // ...unless the pre-check lets the text through
      {"", "e\u0301.", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + Hex(c.in));
    EXPECT_EQ(un::Form(c.mode, c.in), c.out);
  }
  EXPECT_EQ(un::NFC(""), "");
  EXPECT_EQ(un::NFC("e\u0301."), "\u00e9.");
  EXPECT_EQ(un::NFC("\u2126."), "\u03A9.");
}

// Unicode's own conformance data for the four forms.
std::vector<std::vector<std::string>> NormalizationTestLines() {
  const std::string dir = VANTREL_UNICODE_DATA_DIR;
  std::string data;
  if (std::ifstream plain(dir + "/NormalizationTest.txt"); plain) {
    std::ostringstream all;
    all << plain.rdbuf();
    data = all.str();
  } else {
    // Debian ships it compressed.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(
        popen(("bzip2 -dc " + dir + "/NormalizationTest.txt.bz2 2>/dev/null").c_str(), "r"),
        pclose);
    if (pipe) {
      char buffer[65536];
      size_t n;
      while ((n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0) data.append(buffer, n);
    }
  }
  std::vector<std::vector<std::string>> lines;
  std::istringstream in(data);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#' || line[0] == '@') continue;
    std::vector<std::string> columns;
    std::istringstream fields(line);
    std::string field;
    while (columns.size() < 5 && std::getline(fields, field, ';')) {
      std::string text;
      std::istringstream codes(field);
      std::string code;
      while (codes >> code) text += Utf8(static_cast<char32_t>(std::stoul(code, nullptr, 16)));
      columns.push_back(text);
    }
    if (columns.size() == 5) lines.push_back(columns);
  }
  return lines;
}

TEST_F(ProtectedNFC, FormPassesUnicodesNormalizationTest) {
  const auto lines = NormalizationTestLines();
  ASSERT_GT(lines.size(), 15000u) << "NormalizationTest.txt not found (unicode-data, bzip2)";
  size_t normalised = 0;
  for (const auto& c : lines) {
    // c1..c5 are source, NFC, NFD, NFKC, NFKD; the forms must map the columns like this.
    const struct {
      const char* mode;
      std::vector<std::pair<int, int>> fromTo;
    } forms[] = {
        {"NFC", {{0, 1}, {1, 1}, {2, 1}, {3, 3}, {4, 3}}},
        {"NFD", {{0, 2}, {1, 2}, {2, 2}, {3, 4}, {4, 4}}},
        {"NFKC", {{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}}},
        {"NFKD", {{0, 4}, {1, 4}, {2, 4}, {3, 4}, {4, 4}}},
    };
    for (const auto& form : forms) {
      for (auto [from, to] : form.fromTo) {
        // A text of word characters and white space alone comes back as it is.
        const bool untouched = PassesPreCheck(c[from]);
        const std::string& expected = untouched ? c[from] : c[to];
        normalised += untouched ? 0 : 1;
        ASSERT_EQ(un::Form(form.mode, c[from]), expected)
            << form.mode << " of column " << from + 1 << ": " << Hex(c[from]);
        // The system's normalisation under it has no such exception.
        const appkit::NSString string(c[from]);
        const appkit::NSString result =
            form.mode == std::string("NFC")    ? string.precomposedStringWithCanonicalMapping()
            : form.mode == std::string("NFD")  ? string.decomposedStringWithCanonicalMapping()
            : form.mode == std::string("NFKC") ? string.precomposedStringWithCompatibilityMapping()
                                               : string.decomposedStringWithCompatibilityMapping();
        ASSERT_EQ(result.UTF8String(), c[to])
            << form.mode << " of column " << from + 1 << ": " << Hex(c[from]);
      }
    }
  }
  // Texts of letters alone pass the pre-check; the many that hold a mark, a symbol or
  // punctuation are normalised.
  EXPECT_GT(normalised, 50000u);
}

TEST_F(ProtectedNFC, WhatThePreCheckLetsThrough) {
  const struct {
    std::string text;
    bool passes;
  } cases[] = {
      {"Page 12 of 300\n\t fit_spread\r\n", true},
      {"\u6F22\u5B57\u304B\u306A\u30AB\u30CA\u3000\uFF21\uFF11", true},  // letters, digits of all
      {"\u00C5\u212B", true},  // scripts, ideographic space
      {"\u1100\u1161", true},  // conjoining jamo are letters: left uncomposed
      {"\u00A0\u2000", true},  // white space of every kind
      {"a-b", false},
      {"e\u0301", false},  // a combining mark is neither
      {"\u3002", false},
      {"abc\xff", false},  // malformed text never matches
      {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PassesPreCheck(c.text), c.passes) << Hex(c.text);
    if (c.passes) {
      EXPECT_EQ(un::NFC_Safety(c.text), c.text);
    }
  }
}

TEST_F(ProtectedNFC, FrameworkSearches) {
  // Start positions count characters; the match comes back whole.
  EXPECT_EQ(un::MachStr("aXbX", "X", 2, true), "X");
  EXPECT_EQ(un::MachStr("\U0001F1EFx\u3042x", "[x\u3042]+", 2, true), "\u3042x");
  EXPECT_EQ(un::MachStr("\U0001F1EFx", "x", 2, true), "");
  EXPECT_EQ(un::MachStr("\U0001F1EFx", "x", 99, true), "");
  EXPECT_EQ(un::MachStr("aA", "a", 1, false), "A");
  EXPECT_EQ(un::MachStr("aA", "a", 1, true), "");
  EXPECT_EQ(un::MachStr("", "a", 0, true), "");
  EXPECT_EQ(un::MachStr("a", "", 0, true), "");
  // An expression error gives nothing, silently.
  EXPECT_EQ(un::MachStr("a", "(", 0, true), "");
  EXPECT_TRUE(Desk().MessageBoxes().empty());

  EXPECT_TRUE(un::Mach_TreatAsOneLIne("a\nb", "a\nb", 0, true));
  EXPECT_FALSE(un::Mach_TreatAsOneLIne("a\nb", "^b", 0, true));  // one line: ^ only at the start
  EXPECT_TRUE(un::Mach_TreatAsOneLIne("xAb", "^ab", 1, false) == false);
  EXPECT_TRUE(un::Mach_TreatAsOneLIne("xAb", "ab", 1, false));
  EXPECT_FALSE(un::Mach_TreatAsOneLIne("xAb", "ab", 1, true));
  EXPECT_FALSE(un::Mach_TreatAsOneLIne("", "a", 0, true));
  EXPECT_FALSE(un::Mach_TreatAsOneLIne("a", "", 0, true));
  EXPECT_TRUE(Desk().MessageBoxes().empty());

  // An expression error is shown, with the lower-case "error" of the framework's messages.
  EXPECT_FALSE(un::Mach_TreatAsOneLIne("a", "[a", 0, true));
  ASSERT_EQ(Desk().MessageBoxes().size(), 1u);
  EXPECT_EQ(Desk().MessageBoxes()[0].rfind("RegEx error: \nmissing terminating ]", 0), 0u)
      << Desk().MessageBoxes()[0];
}

TEST_F(ProtectedNFC, MalformedTextIsReadAsTheSystemReadsIt) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"e\u0301\xff.", "\u00e9\uFFFD."},
      {"\xe3\x81\u2126\u0301", "\uFFFD\u2126\u0301"},
      {"\u2126\xf0\x9f", "\u2126\uFFFD"},
      {"\xef\xa4\u2126", "\uFFFD\u2126"},  // a protected code point cut short is just malformed
      {"\xed\xa0\x80", "\uFFFD\uFFFD\uFFFD"},
      {"abc\x80", "abc\uFFFD"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(un::NFC_Safety(c.in), c.out) << Hex(c.in);
    EXPECT_EQ(un::NFC(c.in), un::NFC(c.out)) << Hex(c.in);
  }
  EXPECT_TRUE(Desk().MessageBoxes().empty());
}

TEST_F(ProtectedNFC, RandomBytesNeverBreakTheModule) {
  std::mt19937 random(99);
  const std::string pieces[] = {"\xe2\x84\xa6",
                                "\xef\xa4\x9d",
                                "\xf0\xaf\xa0\x80",
                                "\xcd\x81",
                                "\xcc\x81",
                                "e",
                                "}",
                                "-",
                                "\xe2\x84",
                                "\xf0\xaf",
                                "\xcd",
                                "\x80",
                                "\xff",
                                "\n",
                                "."};
  for (int round = 0; round < 3000; ++round) {
    std::string bytes;
    const size_t count = random() % 30;
    for (size_t i = 0; i < count; ++i) bytes += pieces[random() % std::size(pieces)];
    const std::string out = un::NFC_Safety(bytes);
    ASSERT_TRUE(text::IsWellFormedUTF8(out)) << Hex(bytes);
    ASSERT_TRUE(text::IsWellFormedUTF8(un::Form(round % 2 ? "NFKD" : "NFC", bytes))) << Hex(bytes);
    un::MachStr(bytes, un::kProtectedPattern, static_cast<int64_t>(random() % 8), true);
  }
  EXPECT_TRUE(Desk().MessageBoxes().empty());
}

}  // namespace
