// Well-formedness of UTF-8 text, checked fast enough to run over every text the system's strings
// take in (several megabytes in a paste).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace text {

// True when the bytes are well-formed UTF-8: no overlong forms, surrogates, values above
// U+10FFFF, stray continuation bytes or truncated sequences.
bool IsWellFormedUTF8(std::string_view bytes);

// The same answer from a plain byte-by-byte check, which the fast check falls back to on
// processors without the vector instructions it uses.
bool IsWellFormedUTF8Portable(std::string_view bytes);

// Appends the UTF-8 form of one code point (a scalar value: not a surrogate, at most U+10FFFF).
void AppendUTF8(std::string& out, char32_t cp);

}  // namespace text
