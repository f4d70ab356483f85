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
  for (size_t k = 0; k < kMaxValues; ++k)
    for (size_t j = 0; j < 16; ++j) vectors_[k][j] = values_[k];
}

size_t ByteSet::FindFirstScalar(std::string_view text, size_t from) const {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  for (size_t i = from; i < text.size(); ++i)
    if (member_[s[i]]) return i;
  return text.size();
}

size_t ByteSet::FindFirstVector(std::string_view text, size_t from) const {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  if (count_ == 0) return n;
  const Bytes16* const v = vectors_;
  size_t i = from;
  for (; i + 16 <= n; i += 16) {
    Bytes16 block;
    std::memcpy(&block, s + i, sizeof block);
    const Bytes16 hit = reinterpret_cast<Bytes16>(
        (block == v[0]) | (block == v[1]) | (block == v[2]) | (block == v[3]) | (block == v[4]) |
        (block == v[5]) | (block == v[6]) | (block == v[7]));
    uint64_t halves[2];
    std::memcpy(halves, &hit, sizeof halves);
    if ((halves[0] | halves[1]) == 0) continue;
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // Each matching byte is all ones: the lowest set bit tells the first one.
    if (halves[0] != 0) return i + static_cast<size_t>(__builtin_ctzll(halves[0])) / 8;
    return i + 8 + static_cast<size_t>(__builtin_ctzll(halves[1])) / 8;
#else
    return FindFirstScalar(text, i);
#endif
  }
  return FindFirstScalar(text, i);
}

size_t ByteSet::FindFirst(std::string_view text, size_t from) const {
  // Both vector forms take blocks of sixteen: a byte set's few compares gain nothing wider.
  return ChosenVectorForm() == VectorForm::kScalar ? FindFirstScalar(text, from)
                                                   : FindFirstVector(text, from);
}

}  // namespace text
