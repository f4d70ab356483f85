// Walks a binary property list's objects from its root as libplist will build them, before it
// does: libplist reads the object at each reference anew (a shared object is built once at every
// reference) and recurses on the nesting, so every object built is counted, and the walk stops at
// the first bound passed. Each step adds at least one value to the count, so the walk ends within
// kPlistValueLimit steps, and the texts it checks add up to at most kPlistTextLimit bytes past
// one object: its cost is linear in the file's size however the objects refer to each other.
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/desk/PlistReaders.h"

namespace desk::plist_reading {
namespace {

constexpr uint64_t kHeader = 8;  // "bplist00"
constexpr uint64_t kTrailer = 32;

// The object types of the format (the marker's high four bits) that a settings file may hold.
enum Type : unsigned {
  kSimple = 0x0,  // false and true; null and fill are no property-list values
  kInteger = 0x1,
  kReal = 0x2,
  kDate = 0x3,
  kData = 0x4,
  kAscii = 0x5,
  kUtf16 = 0x6,
  kArray = 0xA,
  kDict = 0xD,
};

// One object: its type, its marker's low four bits, where its contents start and how many
// entries (arrays and dictionaries), bytes (data, ASCII) or code units (UTF-16) it holds.
struct Object {
  unsigned type = 0;
  unsigned info = 0;
  uint64_t start = 0;
  uint64_t count = 0;
};

class Walk {
 public:
  Walk(std::string_view b, std::vector<uint64_t>& negativeWide)
      : b_(b), negativeWide_(negativeWide) {}

  bool Run() {
    if (b_.size() < kHeader + kTrailer) return false;
    const uint64_t trailer = b_.size() - kTrailer;
    offsetWidth_ = Byte(trailer + 6);
    refWidth_ = Byte(trailer + 7);
    objects_ = BigEndian(trailer + 8, 8);
    const uint64_t root = BigEndian(trailer + 16, 8);
    table_ = BigEndian(trailer + 24, 8);
    if (!UsualWidth(offsetWidth_) || !UsualWidth(refWidth_)) return false;
    if (objects_ == 0 || root >= objects_ || table_ < kHeader || table_ >= trailer) return false;
    if (objects_ > (trailer - table_) / offsetWidth_) return false;

    Object top;
    if (!ObjectAt(root, top)) return false;
    if (!IsContainer(top)) return Leaf(top);
    if (!budget_.AddValues(1)) return false;
    path_.push_back(Frame{top, 0, {}});
    while (!path_.empty()) {
      Frame& f = path_.back();
      const uint64_t refs = f.object.type == kDict ? 2 * f.object.count : f.object.count;
      if (f.next == refs) {
        path_.pop_back();
        continue;
      }
      const bool isKey = f.object.type == kDict && f.next < f.object.count;
      const uint64_t child = BigEndian(f.object.start + f.next * refWidth_, refWidth_);
      ++f.next;
      Object o;
      if (child >= objects_ || !ObjectAt(child, o)) return false;
      if (isKey) {
        if (!Key(o, f.keys)) return false;
      } else if (IsContainer(o)) {
        // Deeper than allowed, or an object that holds itself (which never ends).
        if (path_.size() >= kPlistNestingLimit || !budget_.AddValues(1)) return false;
        path_.push_back(Frame{o, 0, {}});
      } else if (!Leaf(o)) {
        return false;
      }
    }
    return true;
  }

 private:
  struct Frame {
    Object object;
    uint64_t next = 0;           // the next reference to follow: a dictionary's keys, then values
    std::set<std::string> keys;  // a dictionary's keys so far, as UTF-8
  };

  unsigned Byte(uint64_t at) const { return static_cast<unsigned char>(b_[at]); }

  // An unsigned big-endian integer of `width` bytes at `at`, which the caller has bounded.
  uint64_t BigEndian(uint64_t at, size_t width) const {
    uint64_t v = 0;
    for (size_t i = 0; i < width; ++i) v = (v << 8) | Byte(at + i);
    return v;
  }

  // libplist reads offsets and references of these widths as big-endian integers; other widths
  // it reads differently from one version to the next, and no writer uses them.
  static bool UsualWidth(uint64_t width) {
    return width == 1 || width == 2 || width == 3 || width == 4 || width == 8;
  }

  static bool IsContainer(const Object& o) { return o.type == kArray || o.type == kDict; }

  // Object `index` and the extent of its contents, which must lie before the offset table.
  bool ObjectAt(uint64_t index, Object& o) const {
    const uint64_t at = BigEndian(table_ + index * offsetWidth_, offsetWidth_);
    if (at < kHeader || at >= table_) return false;
    const unsigned marker = Byte(at);
    o = Object{marker >> 4, marker & 0xFu, at + 1, 0};
    uint64_t unit = 0;  // bytes per counted entry
    switch (o.type) {
      case kSimple:
        return o.info == 0x8 || o.info == 0x9;
      case kInteger:
        return o.info <= 4 && (uint64_t{1} << o.info) <= table_ - o.start;
      case kReal:
        return (o.info == 2 || o.info == 3) && (uint64_t{1} << o.info) <= table_ - o.start;
      case kDate:
        return o.info == 3 && 8 <= table_ - o.start;
      case kData:
      case kAscii:
        unit = 1;
        break;
      case kUtf16:
        unit = 2;
        break;
      case kArray:
        unit = refWidth_;
        break;
      case kDict:
        unit = 2 * refWidth_;
        break;
      default:  // sets, uids and the reserved types hold nothing a settings file can
        return false;
    }
    o.count = o.info;
    if (o.info == 0xF) {  // the count follows as an integer object of 1, 2, 4 or 8 bytes
      if (o.start >= table_) return false;
      const unsigned countMarker = Byte(o.start);
      if (countMarker >> 4 != kInteger || (countMarker & 0xF) > 3) return false;
      const uint64_t width = uint64_t{1} << (countMarker & 0xF);
      if (width >= table_ - o.start) return false;
      o.count = BigEndian(o.start + 1, width);
      o.start += 1 + width;
    }
    return o.count <= (table_ - o.start) / unit;
  }

  // A value that holds no other: counted, and its text checked.
  bool Leaf(const Object& o) {
    if (!budget_.AddValues(1)) return false;
    switch (o.type) {
      case kInteger: {
        // Sixteen bytes hold a signed integer; libplist reads only the low eight, unsigned. Any
        // value from -2^63 to 2^64 - 1 reads; a negative one is read as eight bytes.
        if (o.info != 4) return true;
        const uint64_t high = BigEndian(o.start, 8), low = BigEndian(o.start + 8, 8);
        if (high == 0) return true;
        if (high != ~uint64_t{0} || low >> 63 == 0) return false;
        negativeWide_.push_back(o.start - 1);
        return true;
      }
      case kDate: {
        // Seconds from 2001 as a double, of a year XML writes with four digits; libplist writes
        // the second towards 2001 of a fraction.
        const double seconds = std::bit_cast<double>(BigEndian(o.start, 8));
        return std::isfinite(seconds) && seconds >= static_cast<double>(kFirstDateSecond) &&
               seconds < static_cast<double>(kPastLastDateSecond);
      }
      case kData:
        return budget_.AddText(o.count);
      case kAscii:
      case kUtf16: {
        std::string ignored;
        return Text(o, ignored);
      }
      default:
        return true;
    }
  }

  // A dictionary's key: a string, counted, that the dictionary does not hold yet.
  bool Key(const Object& o, std::set<std::string>& keys) {
    std::string key;
    if ((o.type != kAscii && o.type != kUtf16) || !budget_.AddValues(1) || !Text(o, key))
      return false;
    return keys.insert(std::move(key)).second;
  }

  // A string's text as UTF-8, counted: false when XML could not carry it. The fewest bytes it
  // can take are counted before it is read, so no string is read past the bound.
  bool Text(const Object& o, std::string& utf8) {
    if (!budget_.AddText(o.count)) return false;
    if (o.type == kAscii) {
      for (uint64_t i = 0; i < o.count; ++i) {
        const unsigned c = Byte(o.start + i);
        if (c >= 0x80 || !XmlCarries(c)) return false;
      }
      utf8.assign(b_.substr(o.start, o.count));
      return true;
    }
    uint64_t extra = 0;  // UTF-8 bytes beyond one per code unit
    for (uint64_t i = 0; i < o.count; ++i) {
      UChar32 c = static_cast<UChar32>(BigEndian(o.start + 2 * i, 2));
      if (U16_IS_SURROGATE(c)) {
        if (!U16_IS_SURROGATE_LEAD(c) || i + 1 == o.count) return false;
        const UChar32 trail = static_cast<UChar32>(BigEndian(o.start + 2 * (i + 1), 2));
        if (!U16_IS_TRAIL(trail)) return false;
        c = U16_GET_SUPPLEMENTARY(c, trail);
        ++i;
        extra += 2;  // four bytes for two code units
      } else {
        extra += static_cast<uint64_t>(U8_LENGTH(c)) - 1;
      }
      if (!XmlCarries(static_cast<uint32_t>(c))) return false;
      char bytes[U8_MAX_LENGTH];
      int32_t length = 0;
      U8_APPEND_UNSAFE(bytes, length, c);
      utf8.append(bytes, static_cast<size_t>(length));
    }
    return budget_.AddText(extra);
  }

  std::string_view b_;
  uint64_t offsetWidth_ = 0;
  uint64_t refWidth_ = 0;
  uint64_t objects_ = 0;
  uint64_t table_ = 0;  // where the offset table starts: the objects lie before it
  Budget budget_;
  std::vector<Frame> path_;
  std::vector<uint64_t>& negativeWide_;
};

}  // namespace

bool BinaryPlistWithinBounds(std::string_view bytes, std::vector<uint64_t>& negativeWide) {
  return Walk(bytes, negativeWide).Run();
}

}  // namespace desk::plist_reading
