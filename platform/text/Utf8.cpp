#include "platform/text/Utf8.h"

#include <cstdint>
#include <cstring>

#include "platform/text/VectorForm.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define VANTREL_UTF8_SSSE3 1
#endif

namespace text {

bool IsWellFormedUTF8Portable(std::string_view bytes) {
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  auto continuation = [&](size_t k) { return k < n && (s[k] & 0xC0) == 0x80; };
  size_t i = 0;
  while (i < n) {
    const unsigned char b = s[i];
    if (b < 0x80) {
      ++i;
    } else if (b < 0xC2) {
      return false;
    } else if (b < 0xE0) {
      if (!continuation(i + 1)) return false;
      i += 2;
    } else if (b < 0xF0) {
      // The second byte's range rules out overlong forms (E0) and surrogates (ED).
      const unsigned char low = b == 0xE0 ? 0xA0 : 0x80;
      const unsigned char high = b == 0xED ? 0x9F : 0xBF;
      if (i + 1 >= n || s[i + 1] < low || s[i + 1] > high || !continuation(i + 2)) return false;
      i += 3;
    } else if (b < 0xF5) {
      // Overlong forms (F0) and values above U+10FFFF (F4).
      const unsigned char low = b == 0xF0 ? 0x90 : 0x80;
      const unsigned char high = b == 0xF4 ? 0x8F : 0xBF;
      if (i + 1 >= n || s[i + 1] < low || s[i + 1] > high || !continuation(i + 2) ||
          !continuation(i + 3))
        return false;
      i += 4;
    } else {
      return false;
    }
  }
  return true;
}

#ifdef VANTREL_UTF8_SSSE3

namespace {

// Sixteen bytes at a time. Every byte is judged with the byte before it: three table lookups
// (the high and low half of the previous byte, the high half of this one) give the set of
// errors the pair can show, and their intersection must be empty, except that a continuation
// byte that the lead byte two or three places back asks for shows exactly the "two
// continuations" bit. A block may end only where no sequence is left open.
constexpr uint8_t kTooShort = 1 << 0;      // lead byte, then no continuation
constexpr uint8_t kTooLong = 1 << 1;       // ASCII, then a continuation
constexpr uint8_t kOverlong3 = 1 << 2;     // E0 80..9F
constexpr uint8_t kTooLarge = 1 << 3;      // F4 90..BF, F5..FF
constexpr uint8_t kSurrogate = 1 << 4;     // ED A0..BF
constexpr uint8_t kOverlong2 = 1 << 5;     // C0, C1
constexpr uint8_t kTooLarge1000 = 1 << 6;  // F5..FF 80..8F
constexpr uint8_t kOverlong4 = 1 << 6;     // F0 80..8F
constexpr uint8_t kTwoConts = 1 << 7;      // continuation, then a continuation
constexpr uint8_t kCarry = kTooShort | kTooLong | kTwoConts;

inline __m128i Bytes(uint8_t v0, uint8_t v1, uint8_t v2, uint8_t v3, uint8_t v4, uint8_t v5,
                     uint8_t v6, uint8_t v7, uint8_t v8, uint8_t v9, uint8_t v10, uint8_t v11,
                     uint8_t v12, uint8_t v13, uint8_t v14, uint8_t v15) {
  return _mm_setr_epi8(static_cast<char>(v0), static_cast<char>(v1), static_cast<char>(v2),
                       static_cast<char>(v3), static_cast<char>(v4), static_cast<char>(v5),
                       static_cast<char>(v6), static_cast<char>(v7), static_cast<char>(v8),
                       static_cast<char>(v9), static_cast<char>(v10), static_cast<char>(v11),
                       static_cast<char>(v12), static_cast<char>(v13), static_cast<char>(v14),
                       static_cast<char>(v15));
}

struct Tables {
  __m128i byte1High, byte1Low, byte2High, maxEnd;
};

struct State {
  __m128i error, previous, previousIncomplete;
};

__attribute__((target("ssse3"))) inline void Check(const Tables& t, State& st, __m128i input) {
  const __m128i zero = _mm_setzero_si128();
  if (_mm_movemask_epi8(input) == 0) {
    st.error = _mm_or_si128(st.error, st.previousIncomplete);
    st.previousIncomplete = zero;
  } else {
    const __m128i lowNibble = _mm_set1_epi8(0x0F);
    const __m128i prev1 = _mm_alignr_epi8(input, st.previous, 15);
    const __m128i prev2 = _mm_alignr_epi8(input, st.previous, 14);
    const __m128i prev3 = _mm_alignr_epi8(input, st.previous, 13);
    const __m128i special = _mm_and_si128(
        _mm_and_si128(
            _mm_shuffle_epi8(t.byte1High, _mm_and_si128(_mm_srli_epi16(prev1, 4), lowNibble)),
            _mm_shuffle_epi8(t.byte1Low, _mm_and_si128(prev1, lowNibble))),
        _mm_shuffle_epi8(t.byte2High, _mm_and_si128(_mm_srli_epi16(input, 4), lowNibble)));
    const __m128i third = _mm_subs_epu8(prev2, _mm_set1_epi8(static_cast<char>(0xE0 - 0x80)));
    const __m128i fourth = _mm_subs_epu8(prev3, _mm_set1_epi8(static_cast<char>(0xF0 - 0x80)));
    const __m128i mustContinue =
        _mm_and_si128(_mm_or_si128(third, fourth), _mm_set1_epi8(static_cast<char>(0x80)));
    st.error = _mm_or_si128(st.error, _mm_xor_si128(mustContinue, special));
    st.previousIncomplete = _mm_subs_epu8(input, t.maxEnd);
  }
  st.previous = input;
}

// The three lookup tables, and the block ends of sixteen bytes; the wide form broadcasts them to
// both halves of its blocks.
__attribute__((target("ssse3"))) Tables MakeTables() {
  Tables t;
  t.byte1High = Bytes(kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong,
                      kTooLong, kTwoConts, kTwoConts, kTwoConts, kTwoConts, kTooShort | kOverlong2,
                      kTooShort, kTooShort | kOverlong3 | kSurrogate,
                      kTooShort | kTooLarge | kTooLarge1000 | kOverlong4);
  const uint8_t large = kCarry | kTooLarge | kTooLarge1000;
  t.byte1Low = Bytes(kCarry | kOverlong3 | kOverlong2 | kOverlong4, kCarry | kOverlong2, kCarry,
                     kCarry, kCarry | kTooLarge, large, large, large, large, large, large, large,
                     large, large | kSurrogate, large, large);
  const uint8_t cont = kTooLong | kOverlong2 | kTwoConts;
  t.byte2High = Bytes(kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort,
                      kTooShort, cont | kOverlong3 | kTooLarge1000 | kOverlong4,
                      cont | kOverlong3 | kTooLarge, cont | kSurrogate | kTooLarge,
                      cont | kSurrogate | kTooLarge, kTooShort, kTooShort, kTooShort, kTooShort);
  // A block must not end inside a sequence: a lead byte of four in its last three places, of
  // three in its last two, of two in its last.
  t.maxEnd = Bytes(0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                   0xF0 - 1, 0xE0 - 1, 0xC0 - 1);
  return t;
}

__attribute__((target("ssse3"))) bool WellFormedSSSE3(const unsigned char* s, size_t n) {
  const Tables t = MakeTables();
  const __m128i zero = _mm_setzero_si128();
  State st{zero, zero, zero};

  size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    Check(t, st, _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)));
    if ((i & 0xFFF) == 0 && _mm_movemask_epi8(_mm_cmpeq_epi8(st.error, zero)) != 0xFFFF)
      return false;
  }
  // The rest, padded with zero bytes, then a block of padding alone, which closes the check on a
  // sequence left open at the very end.
  unsigned char tail[16] = {};
  if (n > i) std::memcpy(tail, s + i, n - i);
  Check(t, st, _mm_loadu_si128(reinterpret_cast<const __m128i*>(tail)));
  Check(t, st, zero);
  return _mm_movemask_epi8(_mm_cmpeq_epi8(st.error, zero)) == 0xFFFF;
}

struct WideTables {
  __m256i byte1High, byte1Low, byte2High, maxEnd;
};

struct WideState {
  __m256i error, previous, previousIncomplete;
};

// The `N` bytes before each byte of `input`, across the halves and from the block before.
template <int N>
__attribute__((target("avx2"))) inline __m256i Before(__m256i input, __m256i previous) {
  return _mm256_alignr_epi8(input, _mm256_permute2x128_si256(previous, input, 0x21), 16 - N);
}

// The same judgement as Check, on 32 bytes.
__attribute__((target("avx2"))) inline void CheckWide(const WideTables& t, WideState& st,
                                                      __m256i input) {
  const __m256i zero = _mm256_setzero_si256();
  if (_mm256_movemask_epi8(input) == 0) {
    st.error = _mm256_or_si256(st.error, st.previousIncomplete);
    st.previousIncomplete = zero;
  } else {
    const __m256i lowNibble = _mm256_set1_epi8(0x0F);
    const __m256i prev1 = Before<1>(input, st.previous);
    const __m256i prev2 = Before<2>(input, st.previous);
    const __m256i prev3 = Before<3>(input, st.previous);
    const __m256i special = _mm256_and_si256(
        _mm256_and_si256(_mm256_shuffle_epi8(
                             t.byte1High, _mm256_and_si256(_mm256_srli_epi16(prev1, 4), lowNibble)),
                         _mm256_shuffle_epi8(t.byte1Low, _mm256_and_si256(prev1, lowNibble))),
        _mm256_shuffle_epi8(t.byte2High, _mm256_and_si256(_mm256_srli_epi16(input, 4), lowNibble)));
    const __m256i third = _mm256_subs_epu8(prev2, _mm256_set1_epi8(static_cast<char>(0xE0 - 0x80)));
    const __m256i fourth =
        _mm256_subs_epu8(prev3, _mm256_set1_epi8(static_cast<char>(0xF0 - 0x80)));
    const __m256i mustContinue =
        _mm256_and_si256(_mm256_or_si256(third, fourth), _mm256_set1_epi8(static_cast<char>(0x80)));
    st.error = _mm256_or_si256(st.error, _mm256_xor_si256(mustContinue, special));
    st.previousIncomplete = _mm256_subs_epu8(input, t.maxEnd);
  }
  st.previous = input;
}

__attribute__((target("avx2"))) bool WellFormedAVX2(const unsigned char* s, size_t n) {
  const Tables narrow = MakeTables();
  WideTables t;
  t.byte1High = _mm256_broadcastsi128_si256(narrow.byte1High);
  t.byte1Low = _mm256_broadcastsi128_si256(narrow.byte1Low);
  t.byte2High = _mm256_broadcastsi128_si256(narrow.byte2High);
  // Only the second half's end is a block's end.
  t.maxEnd = _mm256_inserti128_si256(_mm256_set1_epi8(static_cast<char>(0xFF)), narrow.maxEnd, 1);
  const __m256i zero = _mm256_setzero_si256();
  WideState st{zero, zero, zero};

  size_t i = 0;
  for (; i + 32 <= n; i += 32) {
    CheckWide(t, st, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i)));
    if ((i & 0xFFF) == 0 && !_mm256_testz_si256(st.error, st.error)) return false;
  }
  unsigned char tail[32] = {};
  if (n > i) std::memcpy(tail, s + i, n - i);
  CheckWide(t, st, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(tail)));
  CheckWide(t, st, zero);
  return _mm256_testz_si256(st.error, st.error) != 0;
}

}  // namespace

bool IsWellFormedUTF8(std::string_view bytes) {
  static const bool ssse3 = __builtin_cpu_supports("ssse3");
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  switch (ChosenVectorForm()) {
    case VectorForm::kWideVector:
      return WellFormedAVX2(s, bytes.size());
    case VectorForm::kVector:
      if (ssse3) return WellFormedSSSE3(s, bytes.size());
      break;
    case VectorForm::kScalar:
      break;
  }
  return IsWellFormedUTF8Portable(bytes);
}

#else

bool IsWellFormedUTF8(std::string_view bytes) {
  return IsWellFormedUTF8Portable(bytes);
}

#endif

void AppendUTF8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

namespace {
bool IsContinuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
}  // namespace

int64_t CountCharacters(std::string_view bytes) {
  int64_t count = 0;
  for (char c : bytes)
    if (!IsContinuation(c)) ++count;
  return count;
}

size_t AdvanceCharacters(std::string_view bytes, size_t from, int64_t characters) {
  size_t i = from;
  for (; characters > 0 && i < bytes.size(); --characters) {
    ++i;
    while (i < bytes.size() && IsContinuation(bytes[i])) ++i;
  }
  return i;
}

}  // namespace text
