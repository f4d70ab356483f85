// The framework's substring operations. Positions and lengths count characters (code points) of
// a UTF-8 text.
#pragma once

#include <cstdint>
#include <string>

namespace framework {
// The first `count` characters (the whole text when it has fewer; empty for 0 or less).
std::string Left(const std::string& text, int64_t count);
// `count` characters from the character at the 1-based position `start` (as many as there are).
std::string Mid(const std::string& text, int64_t start, int64_t count);
}  // namespace framework
