// Whether a UTF-8 text holds any code point of a fixed set, for a check that runs over every
// text the paste sets (megabytes at a time): tables built once from the set answer each code
// point with one lookup, and a vector filter passes over blocks in which no code point of the
// set can begin.
#pragma once

#include <unicode/uniset.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

struct UCPTrie;

namespace text {

class CodePointScan {
 public:
  // The filter holds at most this many ranges of first bytes and this many exact three-byte
  // rules; first bytes beyond them are answered by the tables.
  static constexpr size_t kMaxRanges = 4;
  static constexpr size_t kMaxRules = 4;

  // Usable() is false when ICU could not build the tables.
  explicit CodePointScan(const icu::UnicodeSet& set);
  ~CodePointScan();
  CodePointScan(const CodePointScan&) = delete;
  CodePointScan& operator=(const CodePointScan&) = delete;

  bool Usable() const { return trie_ != nullptr; }

  // True when a well-formed code point of the set starts anywhere in the text; malformed bytes
  // are no code point at all. Takes the chosen form (platform/text/VectorForm.h).
  bool AnyIn(std::string_view text) const;

  // The forms behind AnyIn, which answer alike: each code point in turn, and the vector filter
  // on blocks of 16 or 32 bytes with the same lookups for the blocks it cannot pass. The wide
  // form needs a processor that has it (ProcessorHas in platform/text/VectorForm.h).
  bool AnyInScalar(std::string_view text) const;
  bool AnyInVector(std::string_view text) const;
  bool AnyInWideVector(std::string_view text) const;

 private:
  template <typename Bytes>
  bool AnyInBlocks(std::string_view text) const;
  // Looks up each code point starting at or after `p` until one is in the set (answers null) or
  // until `until` is reached; answers where the next code point not looked at starts.
  const uint8_t* ScanCodePoints(const uint8_t* p, const uint8_t* until, const uint8_t* end) const;
  void BuildFilter(const icu::UnicodeSet& set);

  static size_t PairIndex(uint8_t lead, uint8_t second) {
    return static_cast<size_t>((lead & 0x0F) << 6 | (second & 0x3F));
  }

  UCPTrie* trie_ = nullptr;
  bool asciiInSet_ = true;
  // For each lead byte of three and second byte, which of the 64 third bytes complete a code
  // point of the set.
  uint64_t thirdsInSet_[16 * 64] = {};

  // The filter. A block is passed when none of its bytes is in one of the ranges of first bytes
  // (tested as (byte - first) <= span), and no three bytes starting in it fit one of the rules:
  // this lead byte, a second byte in a range and a third byte in a range. Each value stands in
  // every lane of the widest block, ready to load.
  using Lanes = uint8_t[32];
  size_t rangeCount_ = 0;
  Lanes rangeFirst_[kMaxRanges] = {};
  Lanes rangeSpan_[kMaxRanges] = {};
  size_t ruleCount_ = 0;
  Lanes ruleLead_[kMaxRules] = {};
  Lanes ruleSecondFirst_[kMaxRules] = {};
  Lanes ruleSecondSpan_[kMaxRules] = {};
  Lanes ruleThirdFirst_[kMaxRules] = {};
  Lanes ruleThirdSpan_[kMaxRules] = {};
};

}  // namespace text
