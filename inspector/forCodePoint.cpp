#include "inspector/forCodePoint.h"

#include <cstdio>

#include <unicode/utf8.h>

namespace forCodePoint {

std::string CharacterToCodepoint(const std::string& text) {
  if (text.empty()) return "";
  // The first character; an ill-formed sequence reads as U+FFFD, as native strings show it.
  size_t at = 0;
  UChar32 cp = 0;
  U8_NEXT(text.data(), at, text.size(), cp);
  if (cp < 0) cp = 0xFFFD;
  char hex[16];
  std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(cp));
  return hex;
}

}  // namespace forCodePoint
