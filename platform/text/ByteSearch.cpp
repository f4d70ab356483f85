/*
 * Finds the first byte of a text that belongs to a ByteSet, either one byte at a time or by
 * comparing blocks of 16 or 32 bytes with every value of the set at once. The constructor fills a
 * 256-entry membership table and one lane row per value. FindFirst checks up to sixteen bytes
 * singly, then picks a form by ChosenVectorForm, and each block form hands the tail shorter than a
 * block to FindFirstScalar.
 */
#include "platform/text/ByteSearch.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "platform/text/Blocks.h"
#include "platform/text/VectorForm.h"

namespace text {

// A repeated byte is skipped before counting, so "aab" holds two values; the ninth distinct value
// throws.
ByteSet::ByteSet(std::string_view values) {
  size_t& count = count_;
  unsigned char distinct[kMaxValues] = {};
  for (char c : values) {
    const auto b = static_cast<unsigned char>(c);
    if (member_[b]) continue;
    if (count == kMaxValues) throw std::length_error("too many values for a byte set");
    member_[b] = true;
    distinct[count++] = b;
  }
  // Unused rows repeat the last value, so comparing every row finds no byte outside the set; an
  // empty set leaves zeros, but FindFirstInBlocks returns before comparing when count_ is 0.
  for (size_t k = count; k < kMaxValues; ++k) distinct[k] = count > 0 ? distinct[count - 1] : 0;
  for (size_t k = 0; k < kMaxValues; ++k) std::memset(lanes_[k], distinct[k], sizeof lanes_[k]);
}

size_t ByteSet::FindFirstScalar(std::string_view text, size_t from) const {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  for (size_t i = from; i < text.size(); ++i)
    if (member_[s[i]]) return i;
  return text.size();
}

using blocks::Bytes16;
using blocks::Bytes32;

template <typename Bytes>
[[gnu::always_inline]] inline size_t ByteSet::FindFirstInBlocks(std::string_view text,
                                                                size_t from) const {
  constexpr size_t kWidth = sizeof(Bytes);
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  if (count_ == 0) return n;
  size_t i = from;
  // Only whole blocks are read: from 10 in a 40-byte text with 16-byte blocks, one block covers
  // 10..25 and bytes 26..39 go to FindFirstScalar.
  for (; i + kWidth <= n; i += kWidth) {
    Bytes block;
    std::memcpy(&block, s + i, sizeof block);
    // The values are read from their lanes in place: a search that ends in its first block
    // copies nothing first.
    Bytes hit = {};
    for (const auto& lanes : lanes_) {
      Bytes value;
      std::memcpy(&value, lanes, sizeof value);
      // A lane equal to the value becomes all ones, so OR over the rows marks every member.
      hit |= reinterpret_cast<Bytes>(block == value);
    }
    // FirstLane takes the lowest set lane, so the earliest member in the block is returned.
    if (blocks::AnyLane(hit)) return i + blocks::FirstLane(hit);
  }
  return FindFirstScalar(text, i);
}

size_t ByteSet::FindFirstVector(std::string_view text, size_t from) const {
  return FindFirstInBlocks<Bytes16>(text, from);
}

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx2"))) size_t ByteSet::FindFirstWideVector(std::string_view text,
                                                                    size_t from) const {
  return FindFirstInBlocks<Bytes32>(text, from);
}
#else
size_t ByteSet::FindFirstWideVector(std::string_view text, size_t from) const {
  return FindFirstInBlocks<Bytes16>(text, from);
}
#endif

size_t ByteSet::FindFirst(std::string_view text, size_t from) const {
  // In a text dense with members the next one is near: the first bytes are looked up one at a
  // time before the blocks start.
  const size_t near = std::min(text.size(), from + 16);
  for (size_t i = from; i < near; ++i)
    if (member_[static_cast<unsigned char>(text[i])]) return i;
  from = near;
  // Here `from` is at most text.size(), since `near` is clamped to it.
  switch (ChosenVectorForm()) {
    case VectorForm::kWideVector:
      return FindFirstWideVector(text, from);
    case VectorForm::kVector:
      return FindFirstVector(text, from);
    case VectorForm::kScalar:
      break;
  }
  return FindFirstScalar(text, from);
}

}  // namespace text
