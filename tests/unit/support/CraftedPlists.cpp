/*
 * Builds binary property list bytes by hand: each helper returns one object's encoding, and
 * BinaryPlist joins them after the header, records where each one starts, then appends the offset
 * table and the trailer. References and offsets are both four bytes wide, so an index given to
 * ArrayOf or DictOf is a position in the vector given to BinaryPlist.
 */
#include "tests/unit/support/CraftedPlists.h"

#include <bit>

namespace testing_support::crafted {

namespace {

std::string BigEndian(uint64_t v, int bytes) {
  std::string out;
  // Keeps only the low `bytes` bytes of v, most significant first: BigEndian(0x1234, 1) is the
  // single byte 0x34.
  for (int i = bytes - 1; i >= 0; --i) out += static_cast<char>(v >> (8 * i));
  return out;
}

}  // namespace

std::string Ref(uint32_t index) {
  return BigEndian(index, 4);
}

std::string Marker(unsigned type, uint64_t count) {
  // Counts 0 to 14 fit in the low four bits, so Marker(0xA, 3) is the byte 0xA3; from 15 on the
  // low bits are all ones and an eight-byte integer object follows with the count.
  if (count < 15) return std::string(1, static_cast<char>(type << 4 | count));
  return std::string(1, static_cast<char>(type << 4 | 0xF)) + "\x13" + BigEndian(count, 8);
}

std::string ArrayOf(const std::vector<uint32_t>& items) {
  std::string object = Marker(0xA, items.size());
  for (uint32_t i : items) object += Ref(i);
  return object;
}

std::string DictOf(const std::vector<uint32_t>& keys, const std::vector<uint32_t>& values) {
  std::string object = Marker(0xD, keys.size());
  for (uint32_t k : keys) object += Ref(k);
  for (uint32_t v : values) object += Ref(v);
  return object;
}

std::string Ascii(const std::string& text) {
  return Marker(0x5, text.size()) + text;
}

std::string Utf16(const std::u16string& text) {
  std::string object = Marker(0x6, text.size());
  for (char16_t c : text) object += BigEndian(c, 2);
  return object;
}

std::string Integer(uint64_t value) {
  return "\x13" + BigEndian(value, 8);
}

std::string WideInteger(uint64_t high, uint64_t low) {
  return "\x14" + BigEndian(high, 8) + BigEndian(low, 8);
}

std::string Date(double seconds) {
  return "\x33" + BigEndian(std::bit_cast<uint64_t>(seconds), 8);
}

std::string BinaryPlist(const std::vector<std::string>& objects, uint32_t root) {
  std::string file = "bplist00";
  std::vector<uint32_t> offsets;
  for (const std::string& o : objects) {
    // Each offset is taken before its object is appended, so the first object sits at 8, just past
    // the header.
    offsets.push_back(static_cast<uint32_t>(file.size()));
    file += o;
  }
  const uint64_t table = file.size();
  for (uint32_t at : offsets) file += Ref(at);
  // The two 0x04 bytes give offset and reference sizes matching Ref; the count, the root index and
  // the table's start follow as eight bytes each.
  return file + std::string(6, '\0') + "\x04\x04" + BigEndian(objects.size(), 8) +
         BigEndian(root, 8) + BigEndian(table, 8);
}

}  // namespace testing_support::crafted
