#include "engine/UnicodeNormalization.h"

#include <cstring>
#include <iterator>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/appkit/NSString.h"
#include "platform/appkit/Runtime.h"
#include "platform/framework/MsgBox.h"
#include "platform/framework/RegEx.h"

namespace UnicodeNormalization {

const char* const kProtectedPattern =
    "[\\x{0340}\\x{0341}\\x{0343}\\x{0344}\\x{0374}\\x{037E}\\x{0387}\\x{0958}-\\x{095F}"
    "\\x{09DC}\\x{09DD}\\x{09DF}\\x{0A33}\\x{0A36}\\x{0A59}-\\x{0A5B}\\x{0A5E}\\x{0B5C}"
    "\\x{0B5D}\\x{0F43}\\x{0F4D}\\x{0F52}\\x{0F57}\\x{0F5C}\\x{0F69}\\x{0F73}\\x{0F75}"
    "\\x{0F76}\\x{0F78}\\x{0F81}\\x{0F93}\\x{0F9D}\\x{0FA2}\\x{0FA7}\\x{0FAC}\\x{0FB9}"
    "\\x{1F71}\\x{1F73}\\x{1F75}\\x{1F77}\\x{1F79}\\x{1F7B}\\x{1F7D}\\x{1FBB}\\x{1FBE}"
    "\\x{1FC9}\\x{1FCB}\\x{1FD3}\\x{1FDB}\\x{1FE3}\\x{1FEB}\\x{1FEE}\\x{1FEF}\\x{1FF9}"
    "\\x{1FFB}\\x{1FFD}\\x{2000}\\x{2001}\\x{2126}\\x{212A}\\x{212B}\\x{2329}-\\x{232A}"
    "\\x{2ADC}\\x{F900}-\\x{FAFF}\\x{FB1D}\\x{FB1F}\\x{FB2A}-\\x{FB36}\\x{FB38}-\\x{FB3C}"
    "\\x{FB3E}\\x{FB40}\\x{FB41}\\x{FB43}\\x{FB44}\\x{FB46}-\\x{FB4E}\\x{1D15E}-\\x{1D164}"
    "\\x{1D1BB}-\\x{1D1C0}\\x{2F800}-\\x{2FA1F}]";

const char* const kPreCheckPattern = "^[\\w\\s]+$";

namespace {

// ---- UTF-8 ---------------------------------------------------------------------------------

// The code point of the well-formed sequence at `i` and its length in bytes; length 0 when the
// bytes there are not a well-formed sequence (overlong forms, surrogates, values above U+10FFFF,
// truncated or stray continuation bytes).
struct Decoded {
  char32_t cp;
  size_t length;
};

inline bool Continuation(unsigned char b) {
  return (b & 0xC0) == 0x80;
}

inline Decoded Decode(const unsigned char* s, size_t i, size_t size) {
  const unsigned char b0 = s[i];
  if (b0 < 0x80) return {b0, 1};
  if (b0 < 0xC2) return {0, 0};
  if (b0 < 0xE0) {
    if (i + 1 >= size || !Continuation(s[i + 1])) return {0, 0};
    return {static_cast<char32_t>(((b0 & 0x1F) << 6) | (s[i + 1] & 0x3F)), 2};
  }
  if (b0 < 0xF0) {
    if (i + 2 >= size || !Continuation(s[i + 1]) || !Continuation(s[i + 2])) return {0, 0};
    const char32_t cp = ((b0 & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F);
    if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) return {0, 0};
    return {cp, 3};
  }
  if (b0 < 0xF5) {
    if (i + 3 >= size || !Continuation(s[i + 1]) || !Continuation(s[i + 2]) ||
        !Continuation(s[i + 3]))
      return {0, 0};
    const char32_t cp = ((b0 & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6) |
                        (s[i + 3] & 0x3F);
    if (cp < 0x10000 || cp > 0x10FFFF) return {0, 0};
    return {cp, 4};
  }
  return {0, 0};
}

// The byte length of the first `n` characters of the text (all of it when it is shorter).
size_t ByteLengthOfCharacters(const std::string& text, int64_t n) {
  size_t i = 0;
  for (; n > 0 && i < text.size(); --n) {
    ++i;
    while (i < text.size() && Continuation(static_cast<unsigned char>(text[i]))) ++i;
  }
  return i;
}

// ---- The protected class -------------------------------------------------------------------

// Membership of the protected class, read once from kProtectedPattern so that the pattern stays
// the one definition of the class.
class ProtectedSet {
 public:
  ProtectedSet() {
    const std::string_view pattern(kProtectedPattern);
    size_t i = 0;
    auto fail = [] { throw std::logic_error("the protected pattern is not a bracket expression"); };
    auto escape = [&]() -> char32_t {
      if (pattern.compare(i, 3, "\\x{") != 0) fail();
      i += 3;
      char32_t cp = 0;
      size_t digits = 0;
      for (; i < pattern.size() && pattern[i] != '}'; ++i, ++digits) {
        const char c = pattern[i];
        const int v = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                             : -1;
        if (v < 0 || digits == 6) fail();
        cp = cp * 16 + static_cast<char32_t>(v);
      }
      if (i == pattern.size() || digits == 0) fail();
      ++i;  // '}'
      return cp;
    };
    if (pattern.empty() || pattern.front() != '[' || pattern.back() != ']') fail();
    i = 1;
    while (i < pattern.size() - 1) {
      const char32_t first = escape();
      char32_t last = first;
      if (pattern[i] == '-') {
        ++i;
        last = escape();
      }
      if (last < first || last >= kLimit) fail();
      for (char32_t cp = first; cp <= last; ++cp) {
        bits_[cp / 64] |= uint64_t{1} << (cp % 64);
        leads_[LeadByte(cp)] = true;
      }
    }
    // The lead bytes, eight slots filled by repeating the last one.
    size_t slots = 0;
    for (unsigned b = 0; b < 256; ++b) {
      if (!leads_[b]) continue;
      if (slots == std::size(leadVectors_)) fail();
      for (size_t k = slots++; k < std::size(leadVectors_); ++k)
        std::memset(&leadVectors_[k], static_cast<int>(b), sizeof(Bytes16));
    }
  }

  // Whether the UTF-8 of a code point of the class can begin with this byte.
  bool MayStartWith(unsigned char byte) const { return leads_[byte]; }

  // Whether any of the 16 bytes at `p` can begin a code point of the class: each byte is
  // compared with every possible lead byte at once.
  bool MayStartWithin16(const unsigned char* p) const {
    Bytes16 block;
    std::memcpy(&block, p, sizeof block);
    const Bytes16 any = (block == leadVectors_[0]) | (block == leadVectors_[1]) |
                        (block == leadVectors_[2]) | (block == leadVectors_[3]) |
                        (block == leadVectors_[4]) | (block == leadVectors_[5]) |
                        (block == leadVectors_[6]) | (block == leadVectors_[7]);
    uint64_t halves[2];
    std::memcpy(halves, &any, sizeof halves);
    return (halves[0] | halves[1]) != 0;
  }

  bool Contains(char32_t cp) const { return cp < kLimit && (bits_[cp / 64] >> (cp % 64) & 1) != 0; }

 private:
  static unsigned char LeadByte(char32_t cp) {
    if (cp < 0x80) return static_cast<unsigned char>(cp);
    if (cp < 0x800) return static_cast<unsigned char>(0xC0 | (cp >> 6));
    if (cp < 0x10000) return static_cast<unsigned char>(0xE0 | (cp >> 12));
    return static_cast<unsigned char>(0xF0 | (cp >> 18));
  }

  using Bytes16 = unsigned char __attribute__((vector_size(16)));
  static constexpr char32_t kLimit = 0x30000;
  uint64_t bits_[kLimit / 64] = {};
  bool leads_[256] = {};
  Bytes16 leadVectors_[8] = {};  // each possible lead byte, 16 times
};

const ProtectedSet& Protected() {
  static const ProtectedSet set;
  return set;
}

// Where the protected code points stand in a text, in text order. The scan reads bytes, not
// characters: in well-formed UTF-8 the encoding of a code point found at a lead byte is that
// code point; malformed bytes are passed over and left to the normalisation.
struct Hit {
  size_t offset;
  size_t length;
  char32_t cp;
};

std::vector<Hit> FindProtected(const std::string& text) {
  const ProtectedSet& set = Protected();
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const size_t size = text.size();
  std::vector<Hit> hits;
  size_t i = 0;
  while (i < size) {
    // Most text (ASCII, kana, kanji) holds no byte that can begin a protected code point.
    while (i + 16 <= size && !set.MayStartWithin16(s + i)) i += 16;
    if (i >= size) break;
    if (!set.MayStartWith(s[i])) {
      ++i;
      continue;
    }
    const Decoded d = Decode(s, i, size);
    if (d.length == 0) {
      ++i;
      continue;
    }
    if (set.Contains(d.cp)) hits.push_back({i, d.length, d.cp});
    i += d.length;
  }
  return hits;
}

// ---- Placeholders --------------------------------------------------------------------------

// A placeholder is a fresh UUID string followed by a closing brace. NFC composes a combining
// mark that follows a protected character with the last character of its placeholder when it
// can; a UUID may end in A to F, which compose with many marks (E + U+0301 is U+00C9), and the
// placeholder would then be lost. The brace composes with nothing, so every placeholder comes
// through normalisation unchanged.
constexpr size_t kUUIDLength = 36;
constexpr char kPlaceholderEnd = '}';

bool LooksLikeUUID(std::string_view s) {
  return s.size() == kUUIDLength && s[8] == '-' && s[13] == '-' && s[18] == '-' && s[23] == '-';
}

// Appends the normalised text to `result` with every protected character back in place of its
// placeholder, in one pass.
void AppendRestored(std::string_view text,
                    const std::unordered_map<std::string_view, std::string_view>& characters,
                    std::string& result) {
  const char* const end = text.data() + text.size();
  const char* kept = text.data();  // the first byte not yet appended
  const char* p = kept;
  while (p < end) {
    const void* found = std::memchr(p, kPlaceholderEnd, static_cast<size_t>(end - p));
    if (found == nullptr) break;
    const char* brace = static_cast<const char*>(found);
    if (static_cast<size_t>(brace - kept) >= kUUIDLength) {
      const std::string_view uuid(brace - kUUIDLength, kUUIDLength);
      auto it = LooksLikeUUID(uuid) ? characters.find(uuid) : characters.end();
      if (it != characters.end()) {
        result.append(kept, uuid.data());
        result.append(it->second);
        kept = brace + 1;
      }
    }
    p = brace + 1;
  }
  result.append(kept, end);
}

std::string Normalized(std::string text) {
  return appkit::NSString(std::move(text)).precomposedStringWithCanonicalMapping().UTF8String();
}

// The text goes through normalisation in pieces of about this many bytes, so that each piece
// stays in the processor's cache on its way through the copies and the normaliser.
constexpr size_t kPieceSize = 64 * 1024;

// Builds the text with placeholders piece by piece and normalises each piece as it is complete.
// A piece ends right after a placeholder or a line feed; both compose with nothing on either
// side and are left alone by normalisation, so normalising the pieces one by one gives exactly
// what normalising the whole text at once would.
class PieceNormalizer {
 public:
  PieceNormalizer(const std::string& text, std::string& result) : text_(text), result_(result) {}

  // Takes in the text's bytes from `from` to `to`.
  void AppendText(size_t from, size_t to) {
    while (from < to) {
      const size_t room = piece_.size() < kPieceSize ? kPieceSize - piece_.size() : 0;
      const void* lineFeed = to - from > room
                                 ? std::memchr(text_.data() + from + room, '\n', to - from - room)
                                 : nullptr;
      if (lineFeed == nullptr) {
        piece_.append(text_, from, to - from);
        return;
      }
      const size_t cut = static_cast<size_t>(static_cast<const char*>(lineFeed) - text_.data()) + 1;
      piece_.append(text_, from, cut - from);
      Flush();
      from = cut;
    }
  }

  void AppendPlaceholder(const std::string& placeholder) {
    piece_.append(placeholder);
    if (piece_.size() >= kPieceSize) Flush();
  }

  // Normalises what has been taken in and puts the protected characters back.
  void Flush() {
    if (piece_.empty()) return;
    const std::string done = Normalized(std::move(piece_));
    piece_ = std::string();
    AppendRestored(done, characters_, result_);
  }

  void AddPair(std::string_view uuid, std::string_view character) {
    characters_.emplace(uuid, character);
  }

 private:
  const std::string& text_;
  std::string& result_;
  std::string piece_;
  std::unordered_map<std::string_view, std::string_view> characters_;  // by placeholder UUID
};

}  // namespace

// Gives what replacing one distinct protected code point per pass (search, replace all, repeat)
// would give, in work that does not grow with the number of distinct code points: one scan finds
// them all, each gets one placeholder (in the order first found), and the text with its
// placeholders is normalised once, piece by piece, with the characters put back as each piece
// comes out.
std::string NFC_Safety(const std::string& text) {
  if (text.empty()) return {};
  if (Mach_TreatAsOneLIne(text, kPreCheckPattern, 0, true)) return text;
  // Every placeholder holds hyphens, which are neither word characters nor white space, so the
  // pre-check of the normalisation itself would never let the text through: it is left out.
  const std::vector<Hit> hits = FindProtected(text);

  std::string result;
  result.reserve(text.size());
  PieceNormalizer pieces(text, result);
  std::unordered_map<char32_t, std::string> placeholders;
  size_t copied = 0;
  for (const Hit& hit : hits) {
    pieces.AppendText(copied, hit.offset);
    auto [it, fresh] = placeholders.try_emplace(hit.cp);
    if (fresh) {
      it->second = GetUUID() + kPlaceholderEnd;
      pieces.AddPair(std::string_view(it->second).substr(0, kUUIDLength),
                     std::string_view(text).substr(hit.offset, hit.length));
    }
    pieces.AppendPlaceholder(it->second);
    copied = hit.offset + hit.length;
  }
  pieces.AppendText(copied, text.size());
  pieces.Flush();
  return result;
}

std::string NFC(const std::string& text) {
  if (text.empty()) return {};
  return Form("NFC", text);
}

std::string Form(const std::string& mode, const std::string& text) {
  if (text.empty()) return {};
  if (Mach_TreatAsOneLIne(text, kPreCheckPattern, 0, true)) return text;
  const appkit::NSString string(text);
  if (mode == "NFD") return string.decomposedStringWithCanonicalMapping().UTF8String();
  if (mode == "NFKD") return string.decomposedStringWithCompatibilityMapping().UTF8String();
  if (mode == "NFC") return string.precomposedStringWithCanonicalMapping().UTF8String();
  if (mode == "NFKC") return string.precomposedStringWithCompatibilityMapping().UTF8String();
  return {};
}

std::string GetUUID() {
  const appkit::Id uuid = appkit::Send(appkit::NSClassFromString("NSUUID"), "UUID");
  return appkit::StringValue(appkit::Send(uuid, "UUIDString"));
}

std::string MachStr(const std::string& text, const std::string& pattern, int64_t start,
                    bool caseSensitive) {
  if (text.empty() || pattern.empty()) return {};
  try {
    framework::RegEx regex;
    regex.Options.CaseSensitive = caseSensitive;
    regex.SearchStartPosition = static_cast<int64_t>(ByteLengthOfCharacters(text, start));
    regex.SearchPattern = pattern;
    std::shared_ptr<framework::RegExMatch> match = regex.Search(text);
    return match ? match->SubExpressionString(0) : std::string();
  } catch (const framework::RegExException&) {
    return {};
  }
}

bool Mach_TreatAsOneLIne(const std::string& text, const std::string& pattern, int64_t start,
                         bool caseSensitive) {
  if (text.empty() || pattern.empty()) return false;
  try {
    framework::RegEx regex;
    regex.Options.CaseSensitive = caseSensitive;
    regex.SearchStartPosition = static_cast<int64_t>(ByteLengthOfCharacters(text, start));
    regex.Options.TreatTargetAsOneLine = true;
    regex.SearchPattern = pattern;
    return regex.Search(text) != nullptr;
  } catch (const framework::RegExException& error) {
    framework::MsgBox("RegEx error: " + std::string(framework::kEndOfLine) + error.Message());
    return false;
  }
}

}  // namespace UnicodeNormalization
