// The two readers behind ParsePlist and what they share: the running count of what a property
// list grows into, and the characters a text of it may hold.
#pragma once

#include <plist/plist.h>

#include <chrono>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/desk/PlistReading.h"

namespace desk::plist_reading {

// What a property list has grown into so far; each Add fails once a bound is passed.
class Budget {
 public:
  bool AddValues(uint64_t n) { return Add(values_, n, kPlistValueLimit); }
  bool AddText(uint64_t bytes) { return Add(text_, bytes, kPlistTextLimit); }
  uint64_t Text() const { return text_; }

 private:
  static bool Add(uint64_t& total, uint64_t n, uint64_t limit) {
    if (total > limit || n > limit - total) {
      total = limit + 1;
      return false;
    }
    total += n;
    return true;
  }
  uint64_t values_ = 0;
  uint64_t text_ = 0;
};

// Whether XML text can hold the code point: tab, line feed, carriage return, and U+0020 to
// U+10FFFF but the surrogates, U+FFFE and U+FFFF.
constexpr bool XmlCarries(uint32_t c) {
  if (c < 0x20) return c == '\t' || c == '\n' || c == '\r';
  return (c < 0xD800 || c > 0xDFFF) && c != 0xFFFE && c != 0xFFFF && c <= 0x10FFFF;
}

// Seconds from 2001-01-01 in UTC, where property lists count a date from, to the start of a day.
constexpr int64_t SecondsFrom2001(std::chrono::year_month_day day) {
  using namespace std::chrono;
  return duration_cast<seconds>(sys_days{day} - sys_days{year{2001} / January / 1}).count();
}

// Where year 0001 starts and year 10000 starts: a date must lie between them, so that XML writes
// it with four digits of year.
inline constexpr int64_t kFirstDateSecond =
    SecondsFrom2001(std::chrono::year{1} / std::chrono::January / 1);
inline constexpr int64_t kPastLastDateSecond =
    SecondsFrom2001(std::chrono::year{10000} / std::chrono::January / 1);

// Whether a binary property list ("bplist00") keeps to the bounds, as libplist will read it. A
// sixteen-byte integer object holding a negative value is one libplist would read as its low
// eight bytes, unsigned: where each such object starts is added to `negativeWide`.
bool BinaryPlistWithinBounds(std::string_view bytes, std::vector<uint64_t>& negativeWide);

// An integer node that libplist writes with its value and sign, from its 64 bits and whether it
// is negative (from -2^63 to 2^64 - 1), and a date node of whole seconds from 2001-01-01 (from
// kFirstDateSecond, before kPastLastDateSecond); null when libplist cannot make it.
// libplist's constructors make neither past 2^63 - 1 and 32-bit seconds, but its binary reader
// does: each is read from a one-object binary list composed here.
plist_t NewIntegerNode(uint64_t bits, bool negative);
plist_t NewDateNode(int64_t seconds);

// An XML property list built node by node, or null when it is not one or breaks a bound.
plist_t ReadXmlPlist(std::string_view bytes);

}  // namespace desk::plist_reading
