// Property lists that anyone may have written, read safely, and written back as XML.
//
// A settings file is outside input: whatever it holds, reading it must end quickly, in small
// memory, with either a property list that libplist can hold, write and free, or nothing. The
// bytes are never handed to libplist's own XML reader: XML goes through expat (a streaming parser
// made for untrusted input) and the property list is built node by node as its elements arrive;
// a binary file is walked from its root before libplist reads it, counting what libplist will
// build. Both readers refuse, before anything grows past them:
// - arrays and dictionaries nested deeper than kPlistNestingLimit;
// - more than kPlistValueLimit values or kPlistTextLimit bytes of text and data, counted as built
//   (a binary file's shared object once at each reference, as libplist copies it);
// - a string or key that XML cannot carry (NUL and the other control characters but tab, line
//   feed and carriage return, U+FFFE, U+FFFF, broken UTF-8 or UTF-16), a dictionary key that
//   stands twice in a binary dictionary, a date that is no finite number of seconds or lies
//   outside the years 0001 to 9999, an integer outside -2^63 to 2^64 - 1, and anything that is
//   not one of the property-list types.
// Every check is linear in the file's size. Within the bounds, PlistToXml writes any list read
// in milliseconds, no larger than kLargestPlistFile, and ParsePlist reads that text back as the
// same list (dates to the second, which is all XML holds; integers with their sign).
#pragma once

#include <plist/plist.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace desk {

// No settings need more levels of arrays and dictionaries than this, and libplist recurses on the
// depth when it writes, copies and frees a property list.
inline constexpr size_t kPlistNestingLimit = 128;
// A settings domain holds a few hundred bytes; a file larger than this is unreadable.
inline constexpr size_t kLargestPlistFile = size_t{4} << 20;
// A domain may hold at most this many values, every key, array and dictionary among them. Far
// above any settings domain, and small enough that libplist's dictionaries, which look a key up
// linearly among those sharing its hash bucket, cost milliseconds even when every key shares one.
inline constexpr size_t kPlistValueLimit = 4096;
// ... and at most this many bytes of strings, keys (as UTF-8) and data. With the value limit it
// keeps the written XML below kLargestPlistFile: each value takes at most a line or two indented
// 128 deep, a text byte at most five ("&amp;"), a data byte at most 2.4 in indented base64.
inline constexpr size_t kPlistTextLimit = size_t{256} << 10;

// A property list that frees itself.
struct PlistFree {
  void operator()(void* node) const { plist_free(node); }
};
using PlistPtr = std::unique_ptr<void, PlistFree>;

// A dictionary's keys and values, in its order.
std::vector<std::pair<std::string, plist_t>> DictItems(plist_t dict);

// The property list in these bytes (binary or XML), or null when they hold none or one past the
// bounds above. The caller frees the result with plist_free.
plist_t ParsePlist(std::string_view bytes);

// The list as XML, as libplist writes it, with a carriage return in a text written as "&#13;" so
// that an XML reader gives it back rather than a line feed, and a date's year with four digits.
std::string PlistToXml(plist_t root);

// The text PlistToXml writes for an integer or date node ("-1", "18446744073709551615",
// "2001-01-01T00:00:00Z"); empty for other nodes. libplist's getters tell neither an integer's
// sign nor a date outside 32-bit seconds, so this is how the value is shown and compared.
std::string PlistValueText(plist_t node);

}  // namespace desk
