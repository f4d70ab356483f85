// Property-list files as a user (or a test) sees them: written from "key=value" words and shown
// as sorted "key = value" lines. The application itself goes through the user-defaults stand-in,
// which reads its file the same way (ReadPlistFile, then ParsePlist of PlistReading.h).
#pragma once

#include <plist/plist.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desk/PlistReading.h"

namespace desk {

// A property-list file's bytes as far as they could be read.
struct PlistFileBytes {
  enum class State {
    kMissing,     // no file (or no folder on the way to it)
    kUnreadable,  // not a regular file, too large, or a read failed
    kRead,
  };
  State state = State::kMissing;
  std::string bytes;  // only when read
};
PlistFileBytes ReadPlistFile(const std::string& path);

// Writes the bytes as the whole file, making its folder; throws DeskError naming the file when
// that fails (a folder in the way, a full disk).
void WriteFileBytes(const std::string& path, const std::string& bytes);

// Writes a dictionary from "key=value" entries: true/false become Booleans, decimal integers
// integers, a value in double quotes or anything else a string. XML unless `binary`. Throws
// DeskError on a malformed entry or when the file cannot be written.
void WritePlistFile(const std::string& path, const std::vector<std::string>& entries, bool binary);

// The file's dictionary as sorted "key = value" lines, an integer and a date as they are written
// ("-1", "18446744073709551615", "0001-01-01T00:00:00Z"); nullopt when there is no file, one line
// "(unreadable)" when its bytes hold no property list ParsePlist reads, and "(not a dictionary)"
// when they hold another value. Throws DeskError when the file itself cannot be read (a folder
// in its place).
std::optional<std::vector<std::string>> DescribePlistFile(const std::string& path);

}  // namespace desk
