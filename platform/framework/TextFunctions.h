// The framework's text functions: line-end replacement and trimming.
#pragma once

#include <string>

namespace framework {

// Line-end sequences.
namespace EndOfLine {
inline constexpr const char* UNIX = "\n";
inline constexpr const char* Macintosh = "\r";
inline constexpr const char* Windows = "\r\n";
}  // namespace EndOfLine

// Replaces every line end by `lineEnd`. A line end is CR LF, a lone CR or a lone LF; CR LF
// counts as one. The Unicode line and paragraph separators and NEL are not line ends here: the
// layout application gives U+2028 a meaning of its own (a forced line break), so they pass
// through unchanged.
std::string ReplaceLineEndings(const std::string& text, const std::string& lineEnd);

// Removes white space at both ends: space, tab, LF, VT, FF and CR. Other spaces (the ideographic
// space U+3000, no-break spaces) are text, not white space: Japanese text indents its paragraphs
// with U+3000.
std::string Trim(const std::string& text);

}  // namespace framework
