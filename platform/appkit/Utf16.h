// Conversions between the UTF-8 texts of the system and the UTF-16 texts of native strings and
// text views. Ill-formed input never fails: an invalid UTF-8 sequence or a lone surrogate
// becomes U+FFFD, as native strings show them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace appkit {

std::u16string ToUTF16(std::string_view utf8);
std::string ToUTF8(std::u16string_view utf16);
// The number of UTF-16 code units the UTF-8 text takes, without building it.
int64_t UTF16Length(std::string_view utf8);

}  // namespace appkit
