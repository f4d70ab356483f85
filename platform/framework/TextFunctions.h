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
// counts as one. The Unicode line and paragraph separators and NEL are left as they are: an
// author puts U+2028 where a line breaks inside a paragraph, so making it a paragraph break would
// change the text's structure, and NEL is a control that Mac text does not use for line ends.
// A one-byte line end is put in place, in the text's own buffer.
std::string ReplaceLineEndings(std::string text, const std::string& lineEnd);

// Removes white space at both ends: space, tab, LF, VT, FF and CR. Other spaces (the ideographic
// space U+3000, no-break spaces) are text, not white space: Japanese text indents its paragraphs
// with U+3000.
std::string Trim(std::string text);

}  // namespace framework
