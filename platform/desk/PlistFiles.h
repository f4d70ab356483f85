// Property-list files as a user (or a test) sees them: written from "key=value" words and shown
// as sorted "key = value" lines. The application itself goes through the user-defaults stand-in.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace desk {

// Writes a dictionary from "key=value" entries: true/false become Booleans, decimal integers
// integers, a value in double quotes or anything else a string. XML unless `binary`. Throws
// DeskError on a malformed entry.
void WritePlistFile(const std::string& path, const std::vector<std::string>& entries, bool binary);

// The file's dictionary as sorted "key = value" lines; nullopt when there is no file, and one
// line "(not a dictionary)" when it cannot be read as one.
std::optional<std::vector<std::string>> DescribePlistFile(const std::string& path);

}  // namespace desk
