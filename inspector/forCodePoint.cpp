#include "inspector/forCodePoint.h"

#include <cstdio>

#include "platform/appkit/Utf16.h"

namespace forCodePoint {

std::string CharacterToCodepoint(const std::string& text) {
  if (text.empty()) return "";
  // The first character alone: at most four bytes of UTF-8.
  const std::u16string units = appkit::ToUTF16(std::string_view(text).substr(0, 4));
  char32_t cp = units[0];
  if (cp >= 0xD800 && cp <= 0xDBFF && units.size() > 1 && units[1] >= 0xDC00 && units[1] <= 0xDFFF)
    cp = 0x10000 + ((cp - 0xD800) << 10) + (units[1] - 0xDC00);
  char hex[16];
  std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(cp));
  return hex;
}

}  // namespace forCodePoint
