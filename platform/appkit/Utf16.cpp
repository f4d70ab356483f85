/*
 * Converts between UTF-8 and UTF-16 with ICU, substituting U+FFFD for ill-formed input. Each
 * conversion first measures with a null buffer, which sets the length while reporting
 * U_BUFFER_OVERFLOW_ERROR, then fills a buffer of exactly that size.
 */
#include "platform/appkit/Utf16.h"

#include <unicode/ustring.h>

#include <stdexcept>

namespace appkit {

namespace {
constexpr UChar32 kReplacement = 0xFFFD;

int32_t Length32(size_t n) {
  // ICU takes int32_t lengths; a longer text would wrap into a wrong length, so it is refused with
  // std::length_error.
  if (n > static_cast<size_t>(INT32_MAX))
    throw std::length_error("text too long for a native string");
  return static_cast<int32_t>(n);
}
}  // namespace

std::u16string ToUTF16(std::string_view utf8) {
  if (utf8.empty()) return {};
  // Measured first, so that the result is allocated once at its size.
  std::u16string out(static_cast<size_t>(UTF16Length(utf8)), u'\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(out.data(), Length32(out.size()), &length, utf8.data(),
                       Length32(utf8.size()), kReplacement, nullptr, &status);
  if (U_FAILURE(status)) throw std::runtime_error(u_errorName(status));
  // Trims to the count ICU reports having written.
  out.resize(static_cast<size_t>(length));
  return out;
}

std::string ToUTF8(std::u16string_view utf16) {
  if (utf16.empty()) return {};
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8WithSub(nullptr, 0, &length, utf16.data(), Length32(utf16.size()), kReplacement,
                     nullptr, &status);
  // The measuring call reports overflow by design while still setting length; only other failures
  // are errors.
  if (U_FAILURE(status) && status != U_BUFFER_OVERFLOW_ERROR)
    throw std::runtime_error(u_errorName(status));
  std::string out(static_cast<size_t>(length), '\0');
  // The status must be cleared, since ICU calls do nothing when handed a failure status.
  status = U_ZERO_ERROR;
  u_strToUTF8WithSub(out.data(), Length32(out.size()), &length, utf16.data(),
                     Length32(utf16.size()), kReplacement, nullptr, &status);
  if (U_FAILURE(status)) throw std::runtime_error(u_errorName(status));
  out.resize(static_cast<size_t>(length));
  return out;
}

int64_t UTF16Length(std::string_view utf8) {
  if (utf8.empty()) return 0;
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(nullptr, 0, &length, utf8.data(), Length32(utf8.size()), kReplacement,
                       nullptr, &status);
  if (U_FAILURE(status) && status != U_BUFFER_OVERFLOW_ERROR)
    throw std::runtime_error(u_errorName(status));
  return length;
}

}  // namespace appkit
