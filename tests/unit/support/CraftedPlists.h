// Binary property lists built object by object, to craft what no writer makes: every object is
// given as its marker and contents, references and offsets are four bytes wide.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support::crafted {

// A reference to object `index`.
std::string Ref(uint32_t index);
// A marker of `type` (its high four bits) with a count, the count following as an integer
// object when it is 15 or more.
std::string Marker(unsigned type, uint64_t count);
std::string ArrayOf(const std::vector<uint32_t>& items);
std::string DictOf(const std::vector<uint32_t>& keys, const std::vector<uint32_t>& values);
std::string Ascii(const std::string& text);
std::string Utf16(const std::u16string& text);
std::string Integer(uint64_t value);  // eight bytes
// Sixteen bytes, the high eight first: how writers store an integer past 2^63 - 1.
std::string WideInteger(uint64_t high, uint64_t low);
// Seconds from 2001-01-01 in UTC, as an eight-byte double.
std::string Date(double seconds);
// The file: header, the objects in order, their offset table and the trailer, object `root`
// the root.
std::string BinaryPlist(const std::vector<std::string>& objects, uint32_t root = 0);

}  // namespace testing_support::crafted
