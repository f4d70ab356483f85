// Property-list files as a user (or a test) sees them: written from "key=value" words and shown
// as sorted "key = value" lines. The application itself goes through the user-defaults stand-in,
// which reads its file with the same bounded reading (ReadPlistFile, ParsePlist).
#pragma once

#include <plist/plist.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace desk {

// No settings need more levels of arrays and dictionaries than this, and libplist recurses on the
// depth when it reads, writes and frees a property list: a file nested deeper is unreadable.
inline constexpr size_t kPlistNestingLimit = 128;
// A settings domain holds a few hundred bytes; a file larger than this is unreadable.
inline constexpr size_t kLargestPlistFile = size_t{4} << 20;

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

// The property list in these bytes (binary or XML), or null when they hold none, or one that
// nests deeper than kPlistNestingLimit, refers to itself, or shares containers so that it would
// grow into more nodes than the bytes hold. The depth is checked on the bytes before libplist
// parses them, without recursion. The caller frees the result with plist_free.
plist_t ParsePlist(std::string_view bytes);

// Writes the bytes as the whole file, making its folder; throws DeskError naming the file when
// that fails (a folder in the way, a full disk).
void WriteFileBytes(const std::string& path, const std::string& bytes);

// Writes a dictionary from "key=value" entries: true/false become Booleans, decimal integers
// integers, a value in double quotes or anything else a string. XML unless `binary`. Throws
// DeskError on a malformed entry or when the file cannot be written.
void WritePlistFile(const std::string& path, const std::vector<std::string>& entries, bool binary);

// The file's dictionary as sorted "key = value" lines; nullopt when there is no file, and one
// line "(not a dictionary)" when its bytes cannot be read as one. Throws DeskError when the file
// itself cannot be read (a folder in its place).
std::optional<std::vector<std::string>> DescribePlistFile(const std::string& path);

}  // namespace desk
