// What must hold of any bytes read as a settings file, shared by the unit tests and the fuzzer:
// the list read keeps to the bounds as libplist built it, every node can be read out, and it is
// written back as XML no larger than the largest file read that reads back as the same list.
#pragma once

#include <plist/plist.h>

#include <string>
#include <string_view>

namespace testing_support {

// Empty when all holds (also when the bytes read as nothing); else what failed.
std::string CheckPlistRoundTrip(std::string_view bytes);

// Deep equality, in order: integers and dates by the text written for them (an integer with its
// sign, a date to the second, all that XML holds), reals with NaN equal to NaN.
bool SamePlist(plist_t a, plist_t b);

// Containers on the deepest path, values (keys, arrays and dictionaries among them) and bytes of
// strings, keys and data: what the bounds count.
struct PlistSize {
  size_t depth = 0;
  size_t values = 0;
  size_t text = 0;
};
PlistSize MeasurePlist(plist_t root);

}  // namespace testing_support
