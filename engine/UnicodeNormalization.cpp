#include "engine/UnicodeNormalization.h"

#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>
#include <unicode/uniset.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/appkit/NSString.h"
#include "platform/appkit/Runtime.h"
#include "platform/framework/MsgBox.h"
#include "platform/framework/RegEx.h"
#include "platform/text/ByteSearch.h"
#include "platform/text/Utf8.h"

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

// The protected class as ICU reads kProtectedPattern, which stays its one definition, and the
// bytes with which the UTF-8 form of its members can begin.
struct ProtectedClass {
  icu::UnicodeSet members;
  text::ByteSet leads;
  // The members again as one bit per code point below kLimit, for a lookup without a search.
  static constexpr UChar32 kLimit = 0x30000;
  std::vector<uint64_t> bits;

  bool Contains(UChar32 cp) const {
    if (cp >= kLimit) return members.contains(cp);
    return (bits[static_cast<size_t>(cp) / 64] >> (cp % 64) & 1) != 0;
  }
};

unsigned char LeadByte(UChar32 cp) {
  uint8_t bytes[U8_MAX_LENGTH] = {};
  int32_t length = 0;
  U8_APPEND_UNSAFE(bytes, length, cp);
  return bytes[0];
}

ProtectedClass ReadProtectedClass() {
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeSet members(icu::UnicodeString::fromUTF8(kProtectedPattern), status);
  if (U_FAILURE(status))
    throw std::logic_error(std::string("the protected pattern: ") + u_errorName(status));
  members.freeze();
  std::string leads;
  for (int32_t r = 0; r < members.getRangeCount(); ++r) {
    const unsigned first = LeadByte(members.getRangeStart(r));
    const unsigned last = LeadByte(members.getRangeEnd(r));
    for (unsigned b = first; b <= last; ++b) leads += static_cast<char>(b);
  }
  std::vector<uint64_t> bits(ProtectedClass::kLimit / 64);
  for (int32_t r = 0; r < members.getRangeCount(); ++r) {
    const UChar32 last = std::min(members.getRangeEnd(r), ProtectedClass::kLimit - 1);
    for (UChar32 cp = members.getRangeStart(r); cp <= last; ++cp)
      bits[static_cast<size_t>(cp) / 64] |= uint64_t{1} << (cp % 64);
  }
  return {std::move(members), text::ByteSet(leads), std::move(bits)};
}

const ProtectedClass& Protected() {
  static const ProtectedClass protectedClass = ReadProtectedClass();
  return protectedClass;
}

const icu::Normalizer2& NFCNormalizer() {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status) || nfc == nullptr)
    throw std::runtime_error(std::string("Unicode normalisation data: ") + u_errorName(status));
  return *nfc;
}

// Whether a stretch between protected characters can come out of NFC changed. One code point
// alone cannot: NFC changes a lone code point only when it is a full composition exclusion, and
// all of those are protected.
bool MayChange(std::string_view stretch) {
  if (stretch.empty()) return false;
  int32_t length = 0;
  U8_FWD_1_UNSAFE(stretch.data(), length);
  return static_cast<size_t>(length) < stretch.size();
}

void Normalize(const icu::Normalizer2& nfc, std::string_view piece, icu::ByteSink& sink) {
  UErrorCode status = U_ZERO_ERROR;
  nfc.normalizeUTF8(0, icu::StringPiece(piece.data(), static_cast<int32_t>(piece.size())), sink,
                    nullptr, status);
  if (U_FAILURE(status))
    throw std::runtime_error(std::string("Unicode normalisation: ") + u_errorName(status));
}

// Long stretches go through the normaliser in pieces of about this many bytes, cut before a
// code point that has a normalisation boundary before it, so that each piece's output stays in
// the processor's cache on its way back into the text.
constexpr size_t kPieceSize = 64 * 1024;

// Where the first code point at or after `i` (and before `end`) that has a normalisation
// boundary before it begins: text on either side of it normalises independently. `end` when
// there is none.
size_t BoundaryFrom(const icu::Normalizer2& nfc, std::string_view text, size_t i, size_t end) {
  const auto* s = reinterpret_cast<const uint8_t*>(text.data());
  while (i < end && U8_IS_TRAIL(s[i])) ++i;
  while (i < end) {
    int32_t length = 0;
    UChar32 cp = 0;
    U8_NEXT_UNSAFE(s + i, length, cp);
    if (nfc.hasBoundaryBefore(cp)) return i;
    i += static_cast<size_t>(length);
  }
  return end;
}

// Calls `normalise(from, to)`, in text order, for every piece of well-formed UTF-8 text that NFC
// may change once the protected code points are left alone; it returns false to stop early.
//
// A protected code point is a boundary that nothing crosses: the stretches between protected
// code points are normalised each on its own, and the protected code points stand between them
// as they were. This is what replacing each protected code point by a placeholder of characters
// that compose with nothing (a UUID and a closing brace), normalising and putting the characters
// back gives, without the placeholders.
template <typename Normalise>
void ForEachPieceToNormalise(const icu::Normalizer2& nfc, std::string_view text,
                             Normalise&& normalise) {
  const ProtectedClass& protectedClass = Protected();
  auto stretch = [&](size_t from, size_t to) {
    while (to - from > kPieceSize) {
      const size_t cut = BoundaryFrom(nfc, text, from + kPieceSize, to);
      if (cut == to) break;
      if (!normalise(from, cut)) return false;
      from = cut;
    }
    return !MayChange(text.substr(from, to - from)) || normalise(from, to);
  };
  const auto* s = reinterpret_cast<const uint8_t*>(text.data());
  size_t from = 0;  // where the stretch since the last protected code point begins
  for (size_t i = protectedClass.leads.FindFirst(text, 0); i < text.size();
       i = protectedClass.leads.FindFirst(text, i)) {
    // In well-formed UTF-8 a lead byte always begins a character.
    int32_t length = 0;
    UChar32 cp = 0;
    U8_NEXT_UNSAFE(s + i, length, cp);
    if (protectedClass.Contains(cp)) {
      if (!stretch(from, i)) return;
      from = i + static_cast<size_t>(length);
    }
    i += static_cast<size_t>(length);
  }
  stretch(from, text.size());
}

void CheckLength(std::string_view text) {
  if (text.size() > static_cast<size_t>(INT32_MAX))
    throw std::length_error("text too long for the system's strings");
}

// The protected NFC of well-formed UTF-8, written to `out` after what it holds.
void AppendProtectedNFC(std::string_view text, std::string& out) {
  CheckLength(text);
  const icu::Normalizer2& nfc = NFCNormalizer();
  icu::StringByteSink<std::string> sink(&out);
  size_t kept = 0;  // the text before this is in `out`
  ForEachPieceToNormalise(nfc, text, [&](size_t from, size_t to) {
    out.append(text, kept, from - kept);
    Normalize(nfc, text.substr(from, to - from), sink);
    kept = to;
    return true;
  });
  out.append(text, kept, text.size() - kept);
}

// The protected NFC of well-formed UTF-8 in the text's own buffer. Each piece is normalised into
// a small buffer kept from call to call and copied back behind the text still to be read; NFC
// seldom lengthens a text, but where the output would overtake the unread text, the rest goes
// to a new buffer.
std::string ProtectedNFCInPlace(std::string text) {
  CheckLength(text);
  const icu::Normalizer2& nfc = NFCNormalizer();
  thread_local std::string piece;
  char* const d = text.data();
  const size_t n = text.size();
  size_t written = 0;  // the output so far is text[0, written)
  size_t kept = 0;     // the text from here on is still to be read
  size_t overtaken = n;
  ForEachPieceToNormalise(nfc, text, [&](size_t from, size_t to) {
    piece.clear();
    icu::StringByteSink<std::string> sink(&piece);
    Normalize(nfc, std::string_view(d + from, to - from), sink);
    if (written != kept) std::memmove(d + written, d + kept, from - kept);
    written += from - kept;
    kept = from;
    if (written + piece.size() > to) {
      overtaken = from;
      return false;
    }
    std::memcpy(d + written, piece.data(), piece.size());
    written += piece.size();
    kept = to;
    return true;
  });
  if (overtaken < n) {
    std::string out;
    out.reserve(n + n / 16 + 16);
    out.append(d, written);
    AppendProtectedNFC(std::string_view(d + overtaken, n - overtaken), out);
    return out;
  }
  if (written != kept) std::memmove(d + written, d + kept, n - kept);
  text.resize(written + (n - kept));
  return text;
}

}  // namespace

std::string NFC_Safety(const std::string& text) {
  if (text.empty()) return {};
  if (Mach_TreatAsOneLIne(text, kPreCheckPattern, 0, true)) return text;
  // Malformed UTF-8 is read as the system's strings read it: each ill-formed sequence becomes
  // U+FFFD.
  if (!::text::IsWellFormedUTF8(text)) {
    return ProtectedNFCInPlace(appkit::NSString(text).UTF8String());
  }
  std::string out;
  // NFC seldom lengthens a text; when it does, the string grows as usual.
  out.reserve(text.size() + text.size() / 64 + 16);
  AppendProtectedNFC(text, out);
  return out;
}

std::string NFC_Safety(std::string&& text) {
  if (text.empty()) return {};
  if (Mach_TreatAsOneLIne(text, kPreCheckPattern, 0, true)) return std::move(text);
  if (!::text::IsWellFormedUTF8(text)) {
    return ProtectedNFCInPlace(appkit::NSString(std::move(text)).UTF8String());
  }
  return ProtectedNFCInPlace(std::move(text));
}

std::string NFC_SafetyOfWellFormed(std::string&& text) {
  if (text.empty()) return {};
  if (Mach_TreatAsOneLIne(text, kPreCheckPattern, 0, true)) return std::move(text);
  return ProtectedNFCInPlace(std::move(text));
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
    regex.SearchStartPosition = static_cast<int64_t>(text::AdvanceCharacters(text, 0, start));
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
    regex.SearchStartPosition = static_cast<int64_t>(text::AdvanceCharacters(text, 0, start));
    regex.Options.TreatTargetAsOneLine = true;
    regex.SearchPattern = pattern;
    return regex.Search(text) != nullptr;
  } catch (const framework::RegExException& error) {
    framework::MsgBox("RegEx error: " + std::string(framework::kEndOfLine) + error.Message());
    return false;
  }
}

}  // namespace UnicodeNormalization
