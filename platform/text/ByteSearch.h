// Finding the first byte of a text that belongs to a small set of byte values, for scans that
// look for a few rare characters by the first byte of their UTF-8 form.
#pragma once

#include <cstddef>
#include <string_view>

namespace text {

class ByteSet {
 public:
  // The search compares each block of the text with every value of the set at once: a set holds
  // at most this many values.
  static constexpr size_t kMaxValues = 8;

  // Throws std::length_error for more than kMaxValues distinct values.
  explicit ByteSet(std::string_view values);

  bool Contains(unsigned char byte) const { return member_[byte]; }

  // The offset of the first byte at or after `from` that is in the set; the text's size when
  // there is none. Takes the chosen form (platform/text/VectorForm.h).
  size_t FindFirst(std::string_view text, size_t from) const;

  // The forms behind FindFirst, which answer alike: one byte at a time, sixteen, and 32 (where
  // the processor has them: ProcessorHas in platform/text/VectorForm.h).
  size_t FindFirstScalar(std::string_view text, size_t from) const;
  size_t FindFirstVector(std::string_view text, size_t from) const;
  size_t FindFirstWideVector(std::string_view text, size_t from) const;

 private:
  template <typename Bytes>
  size_t FindFirstInBlocks(std::string_view text, size_t from) const;

  bool member_[256] = {};
  size_t count_ = 0;
  // Each value in every lane of the widest block, ready to load; the last value repeats to fill
  // the slots.
  alignas(32) unsigned char lanes_[kMaxValues][32] = {};
};

}  // namespace text
