// Well-formedness of UTF-8 text, checked fast enough to run over every text the system's strings
// take in (several megabytes in a paste).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace text {

// True when the bytes are well-formed UTF-8: no overlong forms, surrogates, values above
// U+10FFFF, stray continuation bytes or truncated sequences. Takes the chosen form
// (platform/text/VectorForm.h): blocks of 32 bytes (AVX2) or 16 (SSSE3), or the plain check.
bool IsWellFormedUTF8(std::string_view bytes);

// The same answer from a plain byte-by-byte check, which the fast check falls back to on
// processors without the vector instructions it uses.
bool IsWellFormedUTF8Portable(std::string_view bytes);

// Positions counted in characters (code points): the number of characters in the bytes (each
// byte that is not a continuation byte starts one), and the byte offset reached by moving
// `characters` characters on from byte `from` (the end when the text is shorter).
int64_t CountCharacters(std::string_view bytes);
size_t AdvanceCharacters(std::string_view bytes, size_t from, int64_t characters);

// Appends the UTF-8 form of one code point (a scalar value: not a surrogate, at most U+10FFFF).
void AppendUTF8(std::string& out, char32_t cp);

}  // namespace text
