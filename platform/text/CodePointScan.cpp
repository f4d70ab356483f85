#include "platform/text/CodePointScan.h"

#include <unicode/ucptrie.h>
#include <unicode/umutablecptrie.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/text/Blocks.h"
#include "platform/text/VectorForm.h"

namespace text {

namespace {

// A rule of the filter: three bytes starting with `lead`, the second in [secondFirst,
// secondLast] and the third in [thirdFirst, thirdLast].
struct Rule {
  uint8_t lead, secondFirst, secondLast, thirdFirst, thirdLast;
};

struct ByteRange {
  uint8_t first, last;
};

// The runs of consecutive set bits of a mask of third bytes, as ranges of bytes.
std::vector<ByteRange> RunsOf(uint64_t thirds) {
  std::vector<ByteRange> runs;
  for (int bit = 0; bit < 64;) {
    if ((thirds >> bit & 1) == 0) {
      ++bit;
      continue;
    }
    const int first = bit;
    while (bit < 64 && (thirds >> bit & 1) != 0) ++bit;
    runs.push_back({static_cast<uint8_t>(0x80 + first), static_cast<uint8_t>(0x80 + bit - 1)});
  }
  return runs;
}

}  // namespace

using blocks::Bytes16;
using blocks::Bytes32;

CodePointScan::CodePointScan(const icu::UnicodeSet& set) {
  // A table of the code points for one lookup per code point, straight from the UTF-8 bytes.
  UErrorCode status = U_ZERO_ERROR;
  UMutableCPTrie* building = umutablecptrie_open(0, 0, &status);
  for (int32_t r = 0; r < set.getRangeCount() && U_SUCCESS(status); ++r)
    umutablecptrie_setRange(building, set.getRangeStart(r), set.getRangeEnd(r), 1, &status);
  trie_ = umutablecptrie_buildImmutable(building, UCPTRIE_TYPE_FAST, UCPTRIE_VALUE_BITS_8, &status);
  umutablecptrie_close(building);
  if (U_FAILURE(status)) {
    ucptrie_close(trie_);
    trie_ = nullptr;
    return;
  }
  asciiInSet_ = set.containsSome(0, 0x7F);
  // Most of a Japanese text is three-byte sequences: they are answered from their bytes.
  // Ill-formed triples (overlong forms, surrogates) complete none.
  for (uint8_t lead = 0xE0; lead < 0xF0; ++lead) {
    for (uint8_t second = 0x80; second < 0xC0; ++second) {
      uint64_t& thirds = thirdsInSet_[PairIndex(lead, second)];
      for (uint8_t third = 0x80; third < 0xC0; ++third) {
        const uint8_t bytes[] = {lead, second, third};
        int32_t at = 0;
        UChar32 cp = 0;
        U8_NEXT(bytes, at, 3, cp);
        if (at == 3 && cp >= 0 && set.contains(cp)) thirds |= uint64_t{1} << (third & 0x3F);
      }
    }
  }
  BuildFilter(set);
}

CodePointScan::~CodePointScan() {
  ucptrie_close(trie_);
}

// Which first bytes can begin a code point of the set. A lead byte of three whose code points
// of the set form a few rectangles of second and third bytes gets exact rules, so that a text
// full of its other code points (kana beside the voicing marks) passes; the other possible
// first bytes make ranges, merged across the narrowest gaps when there are too many.
void CodePointScan::BuildFilter(const icu::UnicodeSet& set) {
  bool possible[256] = {};
  for (int b = 0; b < 0x80; ++b) possible[b] = set.contains(b);
  // Lead bytes of two and four, by the code points they begin.
  for (int lead = 0xC2; lead <= 0xDF; ++lead)
    possible[lead] = set.containsSome((lead & 0x1F) << 6, (lead & 0x1F) << 6 | 0x3F);
  for (int lead = 0xF0; lead <= 0xF4; ++lead) {
    const UChar32 first = (lead & 0x07) << 18;
    possible[lead] = set.containsSome(first, std::min<UChar32>(first | 0x3FFFF, 0x10FFFF));
  }
  // Lead bytes of three: rectangles where consecutive second bytes complete the same one run
  // of third bytes.
  std::vector<std::vector<Rule>> rulesOfLead;
  for (int lead = 0xE0; lead <= 0xEF; ++lead) {
    std::vector<Rule> rules;
    size_t members = 0, wellFormed = 0;
    bool lastWasOneRun = false;
    for (int second = 0x80; second <= 0xBF; ++second) {
      const uint64_t thirds = thirdsInSet_[PairIndex(lead, second)];
      members += static_cast<size_t>(__builtin_popcountll(thirds));
      const bool formsCodePoints =
          (lead != 0xE0 || second >= 0xA0) && (lead != 0xED || second < 0xA0);
      wellFormed += formsCodePoints ? 64 : 0;
      const std::vector<ByteRange> runs = RunsOf(thirds);
      if (runs.size() == 1 && lastWasOneRun && rules.back().secondLast == second - 1 &&
          rules.back().thirdFirst == runs[0].first && rules.back().thirdLast == runs[0].last) {
        rules.back().secondLast = static_cast<uint8_t>(second);
        continue;
      }
      for (const ByteRange& run : runs)
        rules.push_back({static_cast<uint8_t>(lead), static_cast<uint8_t>(second),
                         static_cast<uint8_t>(second), run.first, run.last});
      lastWasOneRun = runs.size() == 1;
    }
    // A lead byte every code point of which is in the set needs no rule.
    if (members == wellFormed) rules.clear();
    possible[lead] = members > 0;
    if (members > 0 && !rules.empty()) rulesOfLead.push_back(std::move(rules));
  }
  // The lead bytes with the fewest rules first, as long as the rules fit.
  std::stable_sort(rulesOfLead.begin(), rulesOfLead.end(),
                   [](const auto& a, const auto& b) { return a.size() < b.size(); });
  for (const std::vector<Rule>& rules : rulesOfLead) {
    if (ruleCount_ + rules.size() > kMaxRules) continue;
    possible[rules.front().lead] = false;
    for (const Rule& rule : rules) {
      std::memset(ruleLead_[ruleCount_], rule.lead, sizeof(Lanes));
      std::memset(ruleSecondFirst_[ruleCount_], rule.secondFirst, sizeof(Lanes));
      std::memset(ruleSecondSpan_[ruleCount_], rule.secondLast - rule.secondFirst, sizeof(Lanes));
      std::memset(ruleThirdFirst_[ruleCount_], rule.thirdFirst, sizeof(Lanes));
      std::memset(ruleThirdSpan_[ruleCount_], rule.thirdLast - rule.thirdFirst, sizeof(Lanes));
      ++ruleCount_;
    }
  }
  // The other possible first bytes as ranges.
  std::vector<ByteRange> ranges;
  for (int b = 0; b < 256; ++b) {
    if (!possible[b]) continue;
    if (!ranges.empty() && ranges.back().last == b - 1)
      ranges.back().last = static_cast<uint8_t>(b);
    else
      ranges.push_back({static_cast<uint8_t>(b), static_cast<uint8_t>(b)});
  }
  while (ranges.size() > kMaxRanges) {
    size_t narrowest = 0;
    for (size_t k = 1; k + 1 < ranges.size(); ++k)
      if (ranges[k + 1].first - ranges[k].last <
          ranges[narrowest + 1].first - ranges[narrowest].last)
        narrowest = k;
    ranges[narrowest].last = ranges[narrowest + 1].last;
    ranges.erase(ranges.begin() + static_cast<std::ptrdiff_t>(narrowest) + 1);
  }
  for (const ByteRange& range : ranges) {
    std::memset(rangeFirst_[rangeCount_], range.first, sizeof(Lanes));
    std::memset(rangeSpan_[rangeCount_], range.last - range.first, sizeof(Lanes));
    ++rangeCount_;
  }
}

const uint8_t* CodePointScan::ScanCodePoints(const uint8_t* p, const uint8_t* until,
                                             const uint8_t* end) const {
  while (p < until) {
    if (U8_IS_SINGLE(*p) && !asciiInSet_) {
      // Runs of ASCII are passed eight bytes at a time.
      ++p;
      uint64_t eight = 0;
      while (end - p >= 8 && (std::memcpy(&eight, p, 8), (eight & 0x8080808080808080u) == 0))
        p += 8;
      continue;
    }
    // A lead byte of three and two trail bytes are answered by their bytes and passed whole: no
    // other code point can begin inside them, well-formed or not.
    if (*p >= 0xE0 && *p < 0xF0 && end - p >= 3 && U8_IS_TRAIL(p[1]) && U8_IS_TRAIL(p[2])) {
      if ((thirdsInSet_[PairIndex(p[0], p[1])] >> (p[2] & 0x3F) & 1) != 0) return nullptr;
      p += 3;
      continue;
    }
    // Malformed bytes read as no code point; their lookup value is the trie's error value, 0.
    uint8_t value = 0;
    UCPTRIE_FAST_U8_NEXT(trie_, UCPTRIE_8, p, end, value);
    if (value != 0) return nullptr;
  }
  return p;
}

bool CodePointScan::AnyInScalar(std::string_view text) const {
  const auto* p = reinterpret_cast<const uint8_t*>(text.data());
  return ScanCodePoints(p, p + text.size(), p + text.size()) == nullptr;
}

// A code point of the set that starts in a block has its first byte there, and every code point
// the lookups visit starts on a byte that is no trail byte. So a block the filter passes holds
// none, and the lookups may start at any block's first byte, even inside a code point: they
// step over trail bytes as malformed and meet every code point that starts after.
template <typename Bytes>
[[gnu::always_inline]] inline bool CodePointScan::AnyInBlocks(std::string_view text) const {
  constexpr size_t kWidth = sizeof(Bytes);
  Bytes rangeFirst[kMaxRanges], rangeSpan[kMaxRanges];
  for (size_t r = 0; r < rangeCount_; ++r) {
    std::memcpy(&rangeFirst[r], rangeFirst_[r], sizeof(Bytes));
    std::memcpy(&rangeSpan[r], rangeSpan_[r], sizeof(Bytes));
  }
  Bytes lead[kMaxRules], secondFirst[kMaxRules], secondSpan[kMaxRules], thirdFirst[kMaxRules],
      thirdSpan[kMaxRules];
  for (size_t q = 0; q < ruleCount_; ++q) {
    std::memcpy(&lead[q], ruleLead_[q], sizeof(Bytes));
    std::memcpy(&secondFirst[q], ruleSecondFirst_[q], sizeof(Bytes));
    std::memcpy(&secondSpan[q], ruleSecondSpan_[q], sizeof(Bytes));
    std::memcpy(&thirdFirst[q], ruleThirdFirst_[q], sizeof(Bytes));
    std::memcpy(&thirdSpan[q], ruleThirdSpan_[q], sizeof(Bytes));
  }
  const auto* p = reinterpret_cast<const uint8_t*>(text.data());
  const uint8_t* const end = p + text.size();
  // Each block reads two bytes past its end, for the rules' second and third bytes.
  while (static_cast<size_t>(end - p) >= kWidth + 2) {
    Bytes first, second, third;
    std::memcpy(&first, p, sizeof first);
    std::memcpy(&second, p + 1, sizeof second);
    std::memcpy(&third, p + 2, sizeof third);
    Bytes hit = {};
    for (size_t r = 0; r < rangeCount_; ++r)
      hit |= reinterpret_cast<Bytes>(first - rangeFirst[r] <= rangeSpan[r]);
    for (size_t q = 0; q < ruleCount_; ++q)
      hit |=
          reinterpret_cast<Bytes>((first == lead[q]) & (second - secondFirst[q] <= secondSpan[q]) &
                                  (third - thirdFirst[q] <= thirdSpan[q]));
    if (!blocks::AnyLane(hit)) {
      p += kWidth;
      continue;
    }
    p = ScanCodePoints(p, p + kWidth, end);
    if (p == nullptr) return true;
  }
  return ScanCodePoints(p, end, end) == nullptr;
}

bool CodePointScan::AnyInVector(std::string_view text) const {
  return AnyInBlocks<Bytes16>(text);
}

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx2"))) bool CodePointScan::AnyInWideVector(std::string_view text) const {
  return AnyInBlocks<Bytes32>(text);
}
#else
bool CodePointScan::AnyInWideVector(std::string_view text) const {
  return AnyInBlocks<Bytes16>(text);
}
#endif

bool CodePointScan::AnyIn(std::string_view text) const {
  switch (ChosenVectorForm()) {
    case VectorForm::kWideVector:
      return AnyInWideVector(text);
    case VectorForm::kVector:
      return AnyInVector(text);
    case VectorForm::kScalar:
      break;
  }
  return AnyInScalar(text);
}

}  // namespace text
