// Unicode normalisation that leaves a fixed class of code points exactly as they were: every
// code point that NFC would change even when it stands alone.
#pragma once

#include <cstdint>
#include <string>

namespace UnicodeNormalization {

// The protected class, as one bracket expression.
extern const char* const kProtectedPattern;
// A text that this matches in full (word characters and white space only) is left unchanged.
extern const char* const kPreCheckPattern;

// The text in NFC with every protected code point unchanged.
std::string NFC_Safety(const std::string& text);
// The same for a text handed over, normalised in its own buffer.
std::string NFC_Safety(std::string&& text);
// The same for a text handed over that is well-formed UTF-8 already, as the conversion of the
// clipboard's text makes it: the bytes are not checked again.
std::string NFC_SafetyOfWellFormed(std::string&& text);
// The text in NFC (no protection).
std::string NFC(const std::string& text);
// The text in the form named by `mode` ("NFC", "NFD", "NFKC", "NFKD"); empty for another mode.
std::string Form(const std::string& mode, const std::string& text);
// A new placeholder string.
std::string GetUUID();
// The first match of `pattern` from `start` (in characters), or empty.
std::string MachStr(const std::string& text, const std::string& pattern, int64_t start,
                    bool caseSensitive);
// Whether `pattern` occurs from `start` (in characters), the text treated as one line.
bool Mach_TreatAsOneLIne(const std::string& text, const std::string& pattern, int64_t start,
                         bool caseSensitive);

}  // namespace UnicodeNormalization
