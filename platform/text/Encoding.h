// Decoding text in a named encoding, shared by the native views and the framework's strings.
//
// An encoding is named as ICU's converters name it ("UTF-8", "UTF-16LE", "Shift_JIS", ...).
// Decoding never fails on the bytes themselves: every sequence that is not valid in its encoding
// becomes one U+FFFD, so the result is always well-formed UTF-16.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace text {

// The bytes as UTF-16, or none when no converter knows the encoding name.
std::optional<std::u16string> DecodeToUTF16(std::string_view bytes, const std::string& encoding);

}  // namespace text
