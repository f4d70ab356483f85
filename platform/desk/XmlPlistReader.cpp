// Reads an XML property list with expat, building the list through libplist's node functions as
// its elements arrive: expat is not recursive and reads in time linear in the text, and the
// builder stops it at the first bound passed. No entity is declared or expanded and no external
// document is read: a document type is read only by its name (the usual "plist" one with its
// public identifier reads), one with an internal subset is refused, and so is a reference to an
// entity that XML does not predefine. What does not make a property list is refused: an unknown
// element, text between the values of an array or dictionary, a value with no key in a
// dictionary, a number, date or base64 that does not read whole. A key that stands twice in a
// dictionary keeps its last value, at its first place.
#include <expat.h>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/desk/PlistReaders.h"

namespace desk::plist_reading {
namespace {

using Node = PlistPtr;

enum class Kind {
  kPlist,
  kArray,
  kDict,
  kKey,
  kString,
  kInteger,
  kReal,
  kDate,
  kData,
  kTrue,
  kFalse
};

std::optional<Kind> KindOf(std::string_view name) {
  static const std::pair<std::string_view, Kind> kinds[] = {
      {"plist", Kind::kPlist}, {"array", Kind::kArray},   {"dict", Kind::kDict},
      {"key", Kind::kKey},     {"string", Kind::kString}, {"integer", Kind::kInteger},
      {"real", Kind::kReal},   {"date", Kind::kDate},     {"data", Kind::kData},
      {"true", Kind::kTrue},   {"false", Kind::kFalse},
  };
  for (const auto& [n, k] : kinds)
    if (n == name) return k;
  return std::nullopt;
}

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// An integer's 64 bits, two's complement when it is negative, and its sign.
struct Integer {
  uint64_t bits;
  bool negative;
};

// An integer as property lists write it: an optional sign, then decimal digits or "0x" and
// hexadecimal ones, fitting 64 bits (negative from -2^63, positive up to 2^64 - 1).
std::optional<Integer> ParseInteger(std::string_view s) {
  s = Trimmed(s);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  int base = 10;
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s.remove_prefix(2);
  }
  uint64_t magnitude = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
  if (s.empty() || error != std::errc() || end != s.data() + s.size()) return std::nullopt;
  if (negative && magnitude > (uint64_t{1} << 63)) return std::nullopt;
  return Integer{negative ? ~magnitude + 1 : magnitude, negative};
}

// A real: decimal or scientific notation, "nan", "inf" or "infinity", with an optional sign.
std::optional<double> ParseReal(std::string_view s) {
  s = Trimmed(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  double value = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (s.empty() || error != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

// A date as "YYYY-MM-DDTHH:MM:SSZ" of a year from 0001 to 9999, in seconds from 2001-01-01 in
// UTC.
std::optional<int64_t> ParseDate(std::string_view s) {
  s = Trimmed(s);
  if (s.size() != 20 || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' ||
      s[16] != ':' || s[19] != 'Z')
    return std::nullopt;
  auto field = [&](size_t at, size_t width) -> std::optional<unsigned> {
    unsigned v = 0;
    const auto [end, error] = std::from_chars(s.data() + at, s.data() + at + width, v);
    if (error != std::errc() || end != s.data() + at + width) return std::nullopt;
    return v;
  };
  const auto year = field(0, 4), month = field(5, 2), day = field(8, 2), hour = field(11, 2),
             minute = field(14, 2), second = field(17, 2);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year(static_cast<int>(*year)),
                                         std::chrono::month(*month), std::chrono::day(*day)};
  if (*year < 1 || !date.ok() || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
  return SecondsFrom2001(date) + *hour * 3600 + *minute * 60 + *second;
}

int Sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Base64 with white space anywhere and '=' padding only in its last group.
std::optional<std::string> DecodeBase64(std::string_view s) {
  std::string out;
  uint32_t group = 0;
  int filled = 0;   // sextets in the group
  int padding = 0;  // of them '='
  bool ended = false;
  for (const char c : s) {
    if (IsSpace(c)) continue;
    if (ended) return std::nullopt;
    int v = 0;
    if (c == '=') {
      if (filled < 2) return std::nullopt;
      ++padding;
    } else if ((v = Sextet(c)) < 0 || padding > 0) {
      return std::nullopt;
    }
    group = (group << 6) | static_cast<uint32_t>(v);
    if (++filled == 4) {
      const char bytes[3] = {static_cast<char>(group >> 16), static_cast<char>(group >> 8),
                             static_cast<char>(group)};
      out.append(bytes, static_cast<size_t>(3 - padding));
      ended = padding > 0;
      group = 0;
      filled = 0;
    }
  }
  if (filled != 0) return std::nullopt;
  return out;
}

class Builder {
 public:
  Builder() : parser_(XML_ParserCreate(nullptr)) {}
  ~Builder() {
    if (parser_) XML_ParserFree(parser_);
  }
  Builder(const Builder&) = delete;
  Builder& operator=(const Builder&) = delete;

  plist_t Read(std::string_view bytes) {
    if (!parser_ || bytes.size() > kLargestPlistFile) return nullptr;
    XML_SetUserData(parser_, this);
    XML_SetParamEntityParsing(parser_, XML_PARAM_ENTITY_PARSING_NEVER);
    XML_SetElementHandler(parser_, OnStart, OnEnd);
    XML_SetCharacterDataHandler(parser_, OnText);
    XML_SetStartDoctypeDeclHandler(parser_, OnDoctype);
    XML_SetEntityDeclHandler(parser_, OnEntityDecl);
    XML_SetSkippedEntityHandler(parser_, OnSkippedEntity);
    const XML_Status status =
        XML_Parse(parser_, bytes.data(), static_cast<int>(bytes.size()), XML_TRUE);
    if (status != XML_STATUS_OK || failed_ || !result_) return nullptr;
    return result_.release();
  }

 private:
  // An element being read: a container's node, or a value's text.
  struct Frame {
    Kind kind;
    Node node;         // an array or dictionary; the plist element's one value
    std::string text;  // a value's text
    // A dictionary's entries in their first order, where each key stands, and a key read whose
    // value is still to come.
    std::vector<std::pair<std::string, Node>> entries;
    std::map<std::string, size_t, std::less<>> at;
    std::optional<std::string> key;
  };

  static Builder& Self(void* data) { return *static_cast<Builder*>(data); }

  void Fail() {
    if (!failed_) XML_StopParser(parser_, XML_FALSE);
    failed_ = true;
  }

  static void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char**) {
    Builder& b = Self(data);
    if (!b.failed_ && !b.Start(name)) b.Fail();
  }
  static void XMLCALL OnEnd(void* data, const XML_Char*) {
    Builder& b = Self(data);
    if (!b.failed_ && !b.End()) b.Fail();
  }
  static void XMLCALL OnText(void* data, const XML_Char* text, int length) {
    Builder& b = Self(data);
    if (!b.failed_ && !b.Text(std::string_view(text, static_cast<size_t>(length)))) b.Fail();
  }
  // Entities live in a document type's internal subset: none is read.
  static void XMLCALL OnDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*,
                                int hasInternalSubset) {
    if (hasInternalSubset) Self(data).Fail();
  }
  static void XMLCALL OnEntityDecl(void* data, const XML_Char*, int, const XML_Char*, int,
                                   const XML_Char*, const XML_Char*, const XML_Char*,
                                   const XML_Char*) {
    Self(data).Fail();
  }
  static void XMLCALL OnSkippedEntity(void* data, const XML_Char*, int) { Self(data).Fail(); }

  static bool IsValue(Kind k) { return k != Kind::kPlist; }
  static bool IsContainer(Kind k) { return k == Kind::kArray || k == Kind::kDict; }

  bool Start(const char* name) {
    const std::optional<Kind> kind = KindOf(name);
    if (!kind || frames_.size() >= kPlistNestingLimit + 2) return false;
    if (frames_.empty()) {
      if (*kind != Kind::kPlist) return false;
    } else {
      const Frame& parent = frames_.back();
      switch (parent.kind) {
        case Kind::kPlist:
          if (!IsValue(*kind) || *kind == Kind::kKey || parent.node) return false;
          break;
        case Kind::kArray:
          if (!IsValue(*kind) || *kind == Kind::kKey) return false;
          break;
        case Kind::kDict:
          // A key, then its value.
          if (!IsValue(*kind) || (*kind == Kind::kKey) == parent.key.has_value()) return false;
          break;
        default:  // a value's text holds no elements
          return false;
      }
    }
    if (IsValue(*kind) && !budget_.AddValues(1)) return false;
    Frame f{*kind, nullptr, {}, {}, {}, {}};
    if (IsContainer(*kind)) {
      if (++containers_ > kPlistNestingLimit) return false;
      f.node.reset(*kind == Kind::kArray ? plist_new_array() : plist_new_dict());
    }
    frames_.push_back(std::move(f));
    return true;
  }

  bool Text(std::string_view text) {
    if (frames_.empty()) return Trimmed(text).empty();
    Frame& f = frames_.back();
    if (f.kind == Kind::kPlist || IsContainer(f.kind)) return Trimmed(text).empty();
    // Strings and keys are counted as they arrive; other values' texts are at most the file.
    if ((f.kind == Kind::kString || f.kind == Kind::kKey) &&
        budget_.Text() + f.text.size() + text.size() > kPlistTextLimit)
      return false;
    f.text.append(text);
    return true;
  }

  bool End() {
    Frame f = std::move(frames_.back());
    frames_.pop_back();
    Node node;
    switch (f.kind) {
      case Kind::kPlist:
        if (!f.node) return false;
        result_ = std::move(f.node);
        return true;
      case Kind::kKey:
        if (!budget_.AddText(f.text.size())) return false;
        frames_.back().key = std::move(f.text);
        return true;
      case Kind::kArray:
        --containers_;
        node = std::move(f.node);
        break;
      case Kind::kDict:
        --containers_;
        if (f.key) return false;  // a key with no value
        for (auto& [key, value] : f.entries)
          plist_dict_set_item(f.node.get(), key.c_str(), value.release());
        node = std::move(f.node);
        break;
      case Kind::kString:
        if (!budget_.AddText(f.text.size())) return false;
        node.reset(plist_new_string(f.text.c_str()));
        break;
      case Kind::kInteger: {
        const auto v = ParseInteger(f.text);
        if (!v) return false;
        node.reset(NewIntegerNode(v->bits, v->negative));
        if (!node) return false;
        break;
      }
      case Kind::kReal: {
        const auto v = ParseReal(f.text);
        if (!v) return false;
        node.reset(plist_new_real(*v));
        break;
      }
      case Kind::kDate: {
        const auto v = ParseDate(f.text);
        if (!v) return false;
        node.reset(NewDateNode(*v));
        if (!node) return false;
        break;
      }
      case Kind::kData: {
        const auto v = DecodeBase64(f.text);
        if (!v || !budget_.AddText(v->size())) return false;
        node.reset(plist_new_data(v->data(), v->size()));
        break;
      }
      case Kind::kTrue:
      case Kind::kFalse:
        if (!Trimmed(f.text).empty()) return false;
        node.reset(plist_new_bool(f.kind == Kind::kTrue));
        break;
    }
    Frame& parent = frames_.back();
    switch (parent.kind) {
      case Kind::kPlist:
        parent.node = std::move(node);
        break;
      case Kind::kArray:
        plist_array_append_item(parent.node.get(), node.release());
        break;
      default: {  // a dictionary: Start saw the key
        std::string key = std::move(*parent.key);
        parent.key.reset();
        const auto [it, added] = parent.at.try_emplace(std::move(key), parent.entries.size());
        if (added)
          parent.entries.emplace_back(it->first, std::move(node));
        else
          parent.entries[it->second].second = std::move(node);
        break;
      }
    }
    return true;
  }

  XML_Parser parser_;
  std::vector<Frame> frames_;
  Node result_;
  Budget budget_;
  size_t containers_ = 0;
  bool failed_ = false;
};

}  // namespace

plist_t ReadXmlPlist(std::string_view bytes) {
  return Builder().Read(bytes);
}

}  // namespace desk::plist_reading
