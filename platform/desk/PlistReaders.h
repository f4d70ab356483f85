// The two readers behind ParsePlist and what they share: the running count of what a property
// list grows into, and the characters a text of it may hold.
#pragma once

#include <plist/plist.h>

#include <cstdint>
#include <string_view>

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

// Whether a binary property list ("bplist00") keeps to the bounds, as libplist will read it.
bool BinaryPlistWithinBounds(std::string_view bytes);

// An XML property list built node by node, or null when it is not one or breaks a bound.
plist_t ReadXmlPlist(std::string_view bytes);

}  // namespace desk::plist_reading
