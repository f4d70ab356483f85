#include "platform/text/ByteSearch.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "platform/text/VectorForm.h"

namespace text {

ByteSet::ByteSet(std::string_view values) {
  size_t& count = count_;
  for (char c : values) {
    const auto b = static_cast<unsigned char>(c);
    if (member_[b]) continue;
    if (count == kMaxValues) throw std::length_error("too many values for a byte set");
    member_[b] = true;
    values_[count++] = b;
  }
  for (size_t k = count; k < kMaxValues; ++k) values_[k] = count > 0 ? values_[count - 1] : 0;
}

size_t ByteSet::FindFirstScalar(std::string_view text, size_t from) const {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  for (size_t i = from; i < text.size(); ++i)
    if (member_[s[i]]) return i;
  return text.size();
}

namespace {

// Blocks of bytes as vectors of the compiler's generic vector extension: sixteen bytes become
// SSE2 on x86-64, which every such processor has, and Advanced SIMD on ARM64; 32 become AVX2
// in a function built for it.
using Bytes16 = unsigned char __attribute__((vector_size(16)));
using Bytes32 = unsigned char __attribute__((vector_size(32)));

}  // namespace

template <typename Bytes>
[[gnu::always_inline]] inline size_t ByteSet::FindFirstInBlocks(std::string_view text,
                                                                size_t from) const {
  constexpr size_t kWidth = sizeof(Bytes);
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  if (count_ == 0) return n;
  // Each value in every lane (a vector plus a number is the number in each lane).
  Bytes v[kMaxValues];
  for (size_t k = 0; k < kMaxValues; ++k) v[k] = Bytes{} + values_[k];
  size_t i = from;
  for (; i + kWidth <= n; i += kWidth) {
    Bytes block;
    std::memcpy(&block, s + i, sizeof block);
    const Bytes hit = reinterpret_cast<Bytes>((block == v[0]) | (block == v[1]) | (block == v[2]) |
                                              (block == v[3]) | (block == v[4]) | (block == v[5]) |
                                              (block == v[6]) | (block == v[7]));
    uint64_t words[kWidth / 8];
    std::memcpy(words, &hit, sizeof words);
    uint64_t any = 0;
    for (uint64_t word : words) any |= word;
    if (any == 0) continue;
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // Each matching byte is all ones: the lowest set bit of the first word with one tells it.
    for (size_t w = 0;; ++w)
      if (words[w] != 0) return i + 8 * w + static_cast<size_t>(__builtin_ctzll(words[w])) / 8;
#else
    return FindFirstScalar(text, i);
#endif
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
