// Code points written as hexadecimal digits, for the inspection window's "U+" label.
#pragma once

#include <string>

namespace forCodePoint {
// The code point of the text's first character in upper-case hexadecimal, at least four digits
// ("0301", "1F1EF", "10FFFD"); empty for an empty text.
std::string CharacterToCodepoint(const std::string& text);
}  // namespace forCodePoint
