// Blocks of bytes as vectors of the compiler's generic vector extension, for the scans that have
// vector forms (VectorForm.h): sixteen bytes become SSE2 on x86-64, which every such processor
// has, and Advanced SIMD on ARM64; 32 become AVX2 in a function built for it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace text::blocks {

using Bytes16 = unsigned char __attribute__((vector_size(16)));
using Bytes32 = unsigned char __attribute__((vector_size(32)));

// Whether any lane of a comparison's result is set (a lane that compared true is all ones).
template <typename Bytes>
[[gnu::always_inline]] inline bool AnyLane(const Bytes& hit) {
  uint64_t words[sizeof(Bytes) / 8];
  std::memcpy(words, &hit, sizeof words);
  uint64_t any = 0;
  for (uint64_t word : words) any |= word;
  return any != 0;
}

// The first lane of a comparison's result that is set; there must be one.
template <typename Bytes>
[[gnu::always_inline]] inline size_t FirstLane(const Bytes& hit) {
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  uint64_t words[sizeof(Bytes) / 8];
  std::memcpy(words, &hit, sizeof words);
  size_t w = 0;
  while (words[w] == 0) ++w;
  return 8 * w + static_cast<size_t>(__builtin_ctzll(words[w])) / 8;
#else
  size_t lane = 0;
  while (hit[lane] == 0) ++lane;
  return lane;
#endif
}

}  // namespace text::blocks
