// Property lists that anyone may have written: what reads, and what is refused, in both formats;
// the largest list the bounds let through; lists libplist writes read back as they were; and
// every input kept from fuzzing passes the round trip.
#include <gtest/gtest.h>
#include <plist/plist.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/desk/PlistReading.h"
#include "tests/unit/support/CraftedPlists.h"
#include "tests/unit/support/PlistRoundTrip.h"

namespace {

using namespace testing_support::crafted;
using testing_support::CheckPlistRoundTrip;
using testing_support::MeasurePlist;
using testing_support::SamePlist;

using Node = desk::PlistPtr;

// The list as one line: {key:value,...} [value,...] "text" 12 r0.5 date:YYYY-MM-DDTHH:MM:SSZ
// data:HEX, integers and dates as written.
std::string Show(plist_t node) {
  std::string out;
  switch (plist_get_node_type(node)) {
    case PLIST_DICT:
      out = "{";
      for (const auto& [key, value] : desk::DictItems(node))
        out += (out.size() > 1 ? "," : "") + key + ":" + Show(value);
      return out + "}";
    case PLIST_ARRAY:
      out = "[";
      for (uint32_t i = 0; i < plist_array_get_size(node); ++i)
        out += (i ? "," : "") + Show(plist_array_get_item(node, i));
      return out + "]";
    case PLIST_STRING: {
      char* s = nullptr;
      plist_get_string_val(node, &s);
      out = "\"" + std::string(s) + "\"";
      std::free(s);
      return out;
    }
    case PLIST_UINT:
      return desk::PlistValueText(node);
    case PLIST_REAL: {
      double v = 0;
      plist_get_real_val(node, &v);
      char text[32];
      std::snprintf(text, sizeof text, "r%g", v);
      return text;
    }
    case PLIST_BOOLEAN: {
      uint8_t v = 0;
      plist_get_bool_val(node, &v);
      return v ? "true" : "false";
    }
    case PLIST_DATE:
      return "date:" + desk::PlistValueText(node);
    case PLIST_DATA: {
      char* data = nullptr;
      uint64_t length = 0;
      plist_get_data_val(node, &data, &length);
      out = "data:";
      for (uint64_t i = 0; i < length; ++i) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(data[i]));
        out += hex;
      }
      std::free(data);
      return out;
    }
    default:
      return "?";
  }
}

const char* const kUnreadable = "(unreadable)";

std::string Read(const std::string& bytes) {
  const Node root(desk::ParsePlist(bytes));
  return root ? Show(root.get()) : kUnreadable;
}

std::string Xml(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD "
         "PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist "
         "version=\"1.0\">" +
         body + "</plist>\n";
}

std::string Utf16LittleEndian(const std::string& ascii) {
  std::string out = "\xFF\xFE";
  for (char c : ascii) out += std::string{c, '\0'};
  return out;
}

// An array of `count` items as Show writes it.
std::string ArrayShown(const std::string& item, size_t count) {
  std::string out = "[";
  for (size_t i = 0; i < count; ++i) out += (i ? "," : "") + item;
  return out + "]";
}

// A binary list whose root array holds `count` references to one integer: count + 2 values.
std::string SharedIntegerArray(uint32_t count) {
  return BinaryPlist({ArrayOf(std::vector<uint32_t>(count, 1)), Integer(7)});
}

// A binary list whose root array holds `count` references to one string of 1 KiB.
std::string SharedKiBString(uint32_t count) {
  return BinaryPlist({ArrayOf(std::vector<uint32_t>(count, 1)), Ascii(std::string(1024, 'x'))});
}

// The first second of year 1 and of year 10000, from 2001-01-01.
constexpr double kYear1 = -63113904000.0;
constexpr double kYear10000 = 252423993600.0;

// The one object of a binary list, as libplist's binary reader builds it.
plist_t ReadOneObject(const std::string& object) {
  return desk::ParsePlist(BinaryPlist({object}));
}

std::string Real64(const char* bigEndian) {
  return "\x33" + std::string(bigEndian, 8);
}

// Replaces the trailer's field at `at` (6 offset width, 8 object count, 16 root, 24 table).
std::string WithTrailer(std::string file, size_t at, const std::string& bytes) {
  file.replace(file.size() - 32 + at, bytes.size(), bytes);
  return file;
}

struct ReadCase {
  const char* name;
  std::string bytes;
  std::string expected;  // as Show writes it, or kUnreadable
};

void PrintTo(const ReadCase& c, std::ostream* os) {
  *os << c.name;
}

class WhatReads : public ::testing::TestWithParam<ReadCase> {};

TEST_P(WhatReads, AsAPropertyListOrNotAtAll) {
  const ReadCase& c = GetParam();
  EXPECT_EQ(Read(c.bytes), c.expected);
  EXPECT_EQ(CheckPlistRoundTrip(c.bytes), "");
}

const std::string kBillionLaughs =
    "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b "
    "\"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]>"
    "<plist><string>&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;</string></plist>";

INSTANTIATE_TEST_SUITE_P(
    Xml, WhatReads,
    ::testing::Values(
        ReadCase{"usualFile",
                 Xml("<dict>\n\t<key>prefsVer</key>\n\t<integer>2</integer>\n\t<key>Show:Guides"
                     "</key>\n\t<true/>\n</dict>\n"),
                 "{prefsVer:2,Show:Guides:true}"},
        ReadCase{"everyType",
                 Xml("<array><string>a&amp;b</string><integer>-5</integer><integer>0x1F</integer>"
                     "<integer> 18446744073709551615 </integer><real>0.5</real><real>-infinity"
                     "</real><date>2001-01-01T00:01:00Z</date><data>AAEC\n AwQ=</data><false/>"
                     "<dict/><array/><string/></array>"),
                 "[\"a&b\",-5,31,18446744073709551615,r0.5,r-inf,date:2001-01-01T00:01:00Z,"
                 "data:0001020304,false,{},[],\"\"]"},
        ReadCase{"commentsInstructionsAndCdata",
                 "<?xml version=\"1.0\"?><!-- <dict> --><?pi <dict> ?><plist><!-- -->"
                 "<string><![CDATA[<dict>&amp;]]>&#x3042;</string></plist>",
                 "\"<dict>&amp;\u3042\""},
        ReadCase{"quotedAttributesHoldingMarkup",
                 "<plist version=\"/>\"><dict><key a=\"/&gt;\" b='/>'>k</key><true/></dict>"
                 "</plist>",
                 "{k:true}"},
        ReadCase{"utf16Document",
                 Utf16LittleEndian("<?xml version=\"1.0\" encoding=\"UTF-16\"?><plist><dict>"
                                   "<key>k</key><integer>1</integer></dict></plist>"),
                 "{k:1}"},
        ReadCase{"repeatedKeyKeepsItsLastValueAtItsFirstPlace",
                 Xml("<dict><key>a</key><integer>1</integer><key>b</key><integer>2</integer>"
                     "<key>a</key><integer>3</integer></dict>"),
                 "{a:3,b:2}"},
        ReadCase{"carriageReturnByReference", Xml("<string>a&#13;b</string>"), "\"a\rb\""},
        ReadCase{"lastSecondIn32Bits", Xml("<date>2069-01-19T03:14:07Z</date>"),
                 "date:2069-01-19T03:14:07Z"},
        ReadCase{"firstSecondPast32Bits", Xml("<date>2069-01-19T03:14:08Z</date>"),
                 "date:2069-01-19T03:14:08Z"},
        // Integers from -2^63 to 2^64 - 1 keep their value and sign, written in decimal.
        ReadCase{"integersAtTheEdges",
                 Xml("<array><integer>-9223372036854775808</integer><integer>-1</integer>"
                     "<integer>9223372036854775807</integer><integer>9223372036854775808"
                     "</integer><integer>18446744073709551615</integer><integer>"
                     "0xFFFFFFFFFFFFFFFF</integer><integer>-0x8000000000000000</integer></array>"),
                 "[-9223372036854775808,-1,9223372036854775807,9223372036854775808,"
                 "18446744073709551615,18446744073709551615,-9223372036854775808]"},
        // Dates of years 0001 to 9999, far past what 32-bit seconds hold.
        ReadCase{"datesOfEveryYear",
                 Xml("<array><date>0001-01-01T00:00:00Z</date><date>0999-05-04T06:07:08Z</date>"
                     "<date>1900-01-01T12:30:05Z</date><date>2100-06-01T00:00:00Z</date>"
                     "<date>4001-01-01T00:00:00Z</date><date>9999-12-31T23:59:59Z</date></array>"),
                 "[date:0001-01-01T00:00:00Z,date:0999-05-04T06:07:08Z,date:1900-01-01T12:30:05Z,"
                 "date:2100-06-01T00:00:00Z,date:4001-01-01T00:00:00Z,date:9999-12-31T23:59:59Z]"},
        // Entities are neither declared nor expanded, and no other document is read.
        ReadCase{"internalSubset", "<!DOCTYPE plist [ ]><plist><true/></plist>", kUnreadable},
        ReadCase{"entityExpansion", kBillionLaughs, kUnreadable},
        ReadCase{"externalEntity",
                 "<!DOCTYPE plist [<!ENTITY x SYSTEM \"/etc/passwd\">]><plist><string>&x;"
                 "</string></plist>",
                 kUnreadable},
        ReadCase{"undefinedEntity", Xml("<string>&nbsp;</string>"), kUnreadable},
        // What libplist asserts against or XML cannot hold.
        ReadCase{"nulInAString",
                 std::string("<plist><dict><key>k</key><string>a\0b</string></dict></plist>", 60),
                 kUnreadable},
        ReadCase{"nulByReference", Xml("<string>&#0;</string>"), kUnreadable},
        ReadCase{"controlCharacter", Xml("<string>\x01</string>"), kUnreadable},
        ReadCase{"nulInAnElementName", std::string("<plist><string\0abcd>x</string\0></plist>", 40),
                 kUnreadable},
        // What makes no property list.
        ReadCase{"unknownElement", Xml("<a/>"), kUnreadable},
        ReadCase{"noPlistElement", "<dict/>", kUnreadable},
        ReadCase{"twoValues", Xml("<true/><false/>"), kUnreadable},
        ReadCase{"textBetweenValues", Xml("<array>x<true/></array>"), kUnreadable},
        ReadCase{"valueWithoutKey", Xml("<dict><true/></dict>"), kUnreadable},
        ReadCase{"keyWithoutValue", Xml("<dict><key>a</key></dict>"), kUnreadable},
        ReadCase{"twoKeys", Xml("<dict><key>a</key><key>b</key><true/></dict>"), kUnreadable},
        ReadCase{"keyInAnArray", Xml("<array><key>a</key></array>"), kUnreadable},
        ReadCase{"elementInAValue", Xml("<string>a<true/></string>"), kUnreadable},
        ReadCase{"textInTrue", Xml("<true>x</true>"), kUnreadable},
        ReadCase{"integerPast64Bits", Xml("<integer>18446744073709551616</integer>"), kUnreadable},
        ReadCase{"integerBelow64Bits", Xml("<integer>-9223372036854775809</integer>"), kUnreadable},
        ReadCase{"integerWithText", Xml("<integer>12a</integer>"), kUnreadable},
        ReadCase{"emptyInteger", Xml("<integer/>"), kUnreadable},
        ReadCase{"realWithText", Xml("<real>0.5x</real>"), kUnreadable},
        ReadCase{"noSuchDay", Xml("<date>2023-02-29T00:00:00Z</date>"), kUnreadable},
        ReadCase{"yearZero", Xml("<date>0000-12-31T23:59:59Z</date>"), kUnreadable},
        ReadCase{"year10000", Xml("<date>10000-01-01T00:00:00Z</date>"), kUnreadable},
        ReadCase{"yearWithoutFourDigits", Xml("<date>1-01-01T00:00:00Z</date>"), kUnreadable},
        ReadCase{"badBase64", Xml("<data>AA=A</data>"), kUnreadable},
        ReadCase{"stringPastTheTextLimit",
                 Xml("<string>" + std::string(desk::kPlistTextLimit + 1, 'x') + "</string>"),
                 kUnreadable},
        ReadCase{"nestedPastTheLimitInAnAttribute",
                 "<plist>" + std::string(200, ' ') + "<array a=\"<array>\">", kUnreadable}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Binary, WhatReads,
    ::testing::Values(
        ReadCase{"usualFile", BinaryPlist({DictOf({1}, {2}), Ascii("prefsVer"), Integer(2)}),
                 "{prefsVer:2}"},
        // Eight bytes hold a signed integer, sixteen one past 2^63 - 1 or a negative one.
        ReadCase{"integersAtTheEdges",
                 BinaryPlist({ArrayOf({1, 2, 3, 4, 5, 6, 7, 8}), Integer(uint64_t{1} << 63),
                              Integer(~uint64_t{0}), Integer(~uint64_t{0} >> 1),
                              WideInteger(0, uint64_t{1} << 63), WideInteger(0, ~uint64_t{0}),
                              WideInteger(~uint64_t{0}, ~uint64_t{0}),
                              WideInteger(~uint64_t{0}, uint64_t{1} << 63), "\x12\xFF\xFF\xFF\xFF"}),
                 "[-9223372036854775808,-1,9223372036854775807,9223372036854775808,"
                 "18446744073709551615,-1,-9223372036854775808,4294967295]"},
        ReadCase{"wideIntegerPast2To64", BinaryPlist({WideInteger(1, 0)}), kUnreadable},
        ReadCase{"wideIntegerBelowMinus2To63", BinaryPlist({WideInteger(~uint64_t{0}, 5)}),
                 kUnreadable},
        // Seconds from 2001 as a double: any second of years 0001 to 9999, a fraction written as
        // the whole second towards 2001.
        ReadCase{"datesOfEveryYear",
                 BinaryPlist({ArrayOf({1, 2, 3, 4, 5, 6, 7}), Date(kYear1), Date(-3187250995),
                              Date(63113904000), Date(kYear10000 - 1), Date(kYear10000 - 0.5),
                              Date(-1.5), Date(kYear1 + 0.5)}),
                 "[date:0001-01-01T00:00:00Z,date:1900-01-01T12:30:05Z,date:4001-01-01T00:00:00Z,"
                 "date:9999-12-31T23:59:59Z,date:9999-12-31T23:59:59Z,date:2000-12-31T23:59:59Z,"
                 "date:0001-01-01T00:00:01Z]"},
        ReadCase{"sharedString", BinaryPlist({ArrayOf({1, 1, 1}), Ascii("s")}),
                 "[\"s\",\"s\",\"s\"]"},
        ReadCase{"surrogatePair", BinaryPlist({Utf16(u"\U0001F600\u3042")}),
                 "\"\U0001F600\u3042\""},
        ReadCase{"valuesToTheLimit", SharedIntegerArray(desk::kPlistValueLimit - 1),
                 ArrayShown("7", desk::kPlistValueLimit - 1)},
        ReadCase{"oneValuePastTheLimit", SharedIntegerArray(desk::kPlistValueLimit), kUnreadable},
        // One string of 1 KiB, built anew at each reference.
        ReadCase{"textToTheLimit", SharedKiBString(desk::kPlistTextLimit / 1024),
                 ArrayShown("\"" + std::string(1024, 'x') + "\"", desk::kPlistTextLimit / 1024)},
        ReadCase{"oneReferencePastTheTextLimit", SharedKiBString(desk::kPlistTextLimit / 1024 + 1),
                 kUnreadable},
        // What libplist asserts against or XML cannot hold.
        ReadCase{"nulInAnAsciiString", BinaryPlist({Ascii(std::string("a\0b", 3))}), kUnreadable},
        ReadCase{"nulInAUtf16String", BinaryPlist({Utf16(std::u16string(u"a\0b", 3))}),
                 kUnreadable},
        ReadCase{"nulInAKey",
                 BinaryPlist({DictOf({1}, {2}), Ascii(std::string("k\0", 2)), Integer(2)}),
                 kUnreadable},
        ReadCase{"controlCharacter", BinaryPlist({Ascii("\x01")}), kUnreadable},
        ReadCase{"byteBeyondAscii", BinaryPlist({Ascii("\xE3")}), kUnreadable},
        ReadCase{"loneSurrogate", BinaryPlist({Utf16(u"a\xD800")}), kUnreadable},
        ReadCase{"trailBeforeLead", BinaryPlist({Utf16(u"\xDC00\xD800")}), kUnreadable},
        ReadCase{"noncharacterFFFE", BinaryPlist({Utf16(u"\xFFFE")}), kUnreadable},
        // What makes no settings value.
        ReadCase{"repeatedKeyObject", BinaryPlist({DictOf({1, 1}, {2, 2}), Ascii("a"), Integer(1)}),
                 kUnreadable},
        ReadCase{"repeatedKeyText",
                 BinaryPlist({DictOf({1, 2}, {3, 3}), Ascii("a"), Utf16(u"a"), Integer(1)}),
                 kUnreadable},
        ReadCase{"keyNotAString", BinaryPlist({DictOf({1}, {1}), Integer(1)}), kUnreadable},
        ReadCase{"dateNotANumber", BinaryPlist({Real64("\x7F\xF8\0\0\0\0\0\0")}), kUnreadable},
        ReadCase{"datePast32Bits", BinaryPlist({Real64("\x41\xE0\0\0\0\0\0\0")}),
                 "date:2069-01-19T03:14:08Z"},
        ReadCase{"dateInfinite", BinaryPlist({Date(INFINITY)}), kUnreadable},
        ReadCase{"dateBeforeYear1", BinaryPlist({Date(kYear1 - 0.5)}), kUnreadable},
        ReadCase{"dateAfterYear9999", BinaryPlist({Date(kYear10000)}), kUnreadable},
        ReadCase{"uid", BinaryPlist({"\x80\x01"}), kUnreadable},
        ReadCase{"set", BinaryPlist({"\xC0"}), kUnreadable},
        ReadCase{"null", BinaryPlist({std::string(1, '\0')}), kUnreadable},
        // Counts and offsets that reach past the file.
        ReadCase{"objectCountNear2To64",
                 WithTrailer(BinaryPlist({Integer(1)}), 8, std::string(8, '\xFF')), kUnreadable},
        ReadCase{"rootPastTheObjects",
                 WithTrailer(BinaryPlist({Integer(1)}), 16, std::string(8, '\xFF')), kUnreadable},
        ReadCase{"tableOffsetNear2To64",
                 WithTrailer(BinaryPlist({Integer(1)}), 24, std::string(8, '\xFF')), kUnreadable},
        ReadCase{"arrayCountNear2To64", BinaryPlist({"\xAF\x13" + std::string(8, '\xFF')}),
                 kUnreadable},
        ReadCase{"dataLengthNear2To64",
                 BinaryPlist({"\x4F\x13\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xF0" + std::string(16, 'x')}),
                 kUnreadable},
        ReadCase{"stringLengthPastItsEnd", BinaryPlist({"\x5F\x10\x40" + std::string(4, 'x')}),
                 kUnreadable},
        ReadCase{"offsetIntoTheTrailer",
                 [] {
                   std::string file = BinaryPlist({Integer(1)});
                   file.replace(file.size() - 36, 4, Ref(static_cast<uint32_t>(file.size() - 8)));
                   return file;
                 }(),
                 kUnreadable},
        ReadCase{"offsetIntoTheTable",
                 [] {
                   std::string file = BinaryPlist({Integer(1)});
                   file.replace(file.size() - 36, 4, Ref(static_cast<uint32_t>(file.size() - 36)));
                   return file;
                 }(),
                 kUnreadable}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

// The largest list the bounds let through, as deep as allowed and every value the one that
// writes longest (empty data: two lines at the deepest indentation), its text all '&' (written
// five bytes each): written within the largest file read, in milliseconds, and read back the
// same; one value or one byte more, and it is unreadable. (The binary rows of WhatReads hold the
// same bounds for binary files.)
TEST(PlistReading, TheLargestListTheBoundsAllowIsWrittenWithinTheLargestFileAndReadsBack) {
  auto build = [](size_t extraValues, size_t extraBytes) {
    plist_t root = plist_new_dict();
    plist_t inner = plist_new_array();
    plist_t chain = inner;
    for (size_t level = 2; level < desk::kPlistNestingLimit; ++level) {
      plist_t outer = plist_new_array();
      plist_array_append_item(outer, chain);
      chain = outer;
    }
    plist_dict_set_item(root, "k", chain);
    // The dictionary, its key, the arrays: 129 values, and one byte of key.
    const size_t leaves = desk::kPlistValueLimit - desk::kPlistNestingLimit - 1 + extraValues;
    plist_array_append_item(
        inner, plist_new_string(std::string(desk::kPlistTextLimit - 1 + extraBytes, '&').c_str()));
    for (size_t i = 1; i < leaves; ++i) plist_array_append_item(inner, plist_new_data("", 0));
    return Node(root);
  };
  const Node largest = build(0, 0);
  const auto size = MeasurePlist(largest.get());
  EXPECT_EQ(size.depth, desk::kPlistNestingLimit);
  EXPECT_EQ(size.values, desk::kPlistValueLimit);
  EXPECT_EQ(size.text, desk::kPlistTextLimit);

  const auto start = std::chrono::steady_clock::now();
  const std::string xml = desk::PlistToXml(largest.get());
  const Node again(desk::ParsePlist(xml));
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_LE(xml.size(), desk::kLargestPlistFile);
  ASSERT_TRUE(again);
  EXPECT_TRUE(SamePlist(largest.get(), again.get()));
  // Tens of milliseconds in the release build; the bound leaves room for the sanitizer build on
  // a loaded machine and still catches a cost that grows faster than the text.
  EXPECT_LT(took, std::chrono::seconds(10));

  for (const auto& [values, bytes] : {std::pair{1, 0}, std::pair{0, 1}}) {
    SCOPED_TRACE(values ? "one value more" : "one byte more");
    const Node over = build(values, bytes);
    EXPECT_EQ(Node(desk::ParsePlist(desk::PlistToXml(over.get()))), nullptr);
  }
}

// libplist's own writers, an independent account of both formats: what they write of any list
// within the bounds reads back as that list, dates of any year and integers past 2^63 - 1 among
// its values.
TEST(PlistReading, ListsLibplistWritesReadBackAsTheyWere) {
  std::mt19937 random(20261216);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  auto text = [&] {
    static const char* const pieces[] = {"a",          "&",      "<",    ">",  "]]>",
                                         " ",          "\t",     "\n",   "\r", "\u3042",
                                         "\U0001F600", "\u00E9", "\x7F", "\"", "'"};
    std::string s;
    for (int i = pick(6); i > 0; --i) s += pieces[pick(std::size(pieces))];
    return s;
  };
  std::function<plist_t(int)> value = [&](int depth) -> plist_t {
    switch (pick(depth > 6 ? 7 : 9)) {
      case 0:
        return plist_new_bool(pick(2));
      case 1: {
        const uint64_t samples[] = {0, 1, 12, uint64_t(-1), uint64_t{1} << 63, 1234567890123};
        const uint64_t v = samples[pick(std::size(samples))];
        // An integer from 2^63 on, unsigned, is one the binary reader makes.
        return pick(2) || v >> 63 == 0 ? plist_new_uint(v) : ReadOneObject(WideInteger(0, v));
      }
      case 2: {
        const double samples[] = {0.1, -0.0, 1e308, 5e-324, NAN, -INFINITY, 3.0};
        return plist_new_real(samples[pick(std::size(samples))]);
      }
      case 3: {
        if (pick(2)) return plist_new_date(static_cast<int32_t>(random()), 0);
        // Any second of years 0001 to 9999, maybe with a fraction: only the binary reader makes
        // a date outside 32-bit seconds.
        const uint64_t span = static_cast<uint64_t>(kYear10000 - kYear1);
        const uint64_t at = ((uint64_t{random()} << 32) | random()) % span;
        return ReadOneObject(Date(kYear1 + static_cast<double>(at) + (pick(2) ? 0.5 : 0)));
      }
      case 4: {
        std::string bytes;
        for (int i = pick(80); i > 0; --i) bytes += static_cast<char>(random());
        return plist_new_data(bytes.data(), bytes.size());
      }
      case 5:
      case 6:
        return plist_new_string(text().c_str());
      case 7: {
        plist_t a = plist_new_array();
        for (int i = pick(5); i > 0; --i) plist_array_append_item(a, value(depth + 1));
        return a;
      }
      default: {
        plist_t d = plist_new_dict();
        for (int i = pick(5); i > 0; --i)
          plist_dict_set_item(d, (text() + std::to_string(i)).c_str(), value(depth + 1));
        return d;
      }
    }
  };
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    const Node list(value(0));
    char* bin = nullptr;
    uint32_t length = 0;
    plist_to_bin(list.get(), &bin, &length);
    ASSERT_NE(bin, nullptr);
    const std::string binary(bin, length);
    plist_to_bin_free(bin);
    for (const std::string& bytes : {desk::PlistToXml(list.get()), binary}) {
      const Node read(desk::ParsePlist(bytes));
      ASSERT_TRUE(read) << bytes;
      EXPECT_TRUE(SamePlist(list.get(), read.get())) << Show(list.get()) << "\n"
                                                     << Show(read.get());
      EXPECT_EQ(CheckPlistRoundTrip(bytes), "");
    }
  }
}

// Every seed of the fuzzer and every input it found worth keeping.
TEST(PlistReading, EveryInputKeptFromFuzzingPassesTheRoundTrip) {
  const std::filesystem::path corpus =
      std::filesystem::path(VANTREL_SOURCE_DIR) / "tests/fuzz/plist_reader/corpus";
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(CheckPlistRoundTrip(bytes), "") << entry.path().filename();
    ++files;
  }
  EXPECT_GE(files, 5u);
}

}  // namespace
