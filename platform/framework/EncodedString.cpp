/*
 * Converts text between encodings with ICU. The bytes are first decoded to UTF-16 by
 * text::DecodeToUTF16, then encoded into the target: UTF-8 through u_strToUTF8WithSub, every other
 * target through an ICU converter. Unknown encoding names and failed conversions throw
 * UnsupportedEncodingError. ToUTF8 skips the round trip when the bytes are already well-formed
 * UTF-8.
 */
#include "platform/framework/EncodedString.h"

#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <memory>
#include <optional>
#include <utility>

#include "platform/text/Encoding.h"
#include "platform/text/Utf8.h"

namespace framework {

namespace {

struct ConverterCloser {
  // This deleter lets the unique_ptr close the converter on every path out of FromUTF16, including
  // a throw.
  void operator()(UConverter* c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

Converter Open(const std::string& encoding) {
  UErrorCode status = U_ZERO_ERROR;
  Converter c(ucnv_open(encoding.c_str(), &status));
  // U_FAILURE ignores warning codes, so a converter that ICU opens with only a warning is
  // accepted.
  if (U_FAILURE(status) || !c) throw UnsupportedEncodingError("unknown text encoding: " + encoding);
  return c;
}

std::u16string ToUTF16(const std::string& bytes, const std::string& encoding) {
  std::optional<std::u16string> decoded = text::DecodeToUTF16(bytes, encoding);
  if (!decoded) throw UnsupportedEncodingError("unknown text encoding: " + encoding);
  return std::move(*decoded);
}

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string UTF16ToUTF8(const std::u16string& text) {
  if (text.empty()) return {};
  // A UTF-16 unit never takes more than three bytes.
  std::string out(text.size() * 3, '\0');
  UErrorCode status = U_ZERO_ERROR;
  int32_t written = 0;
  u_strToUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &written, text.data(),
                     static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
  if (U_FAILURE(status)) throw UnsupportedEncodingError("cannot convert to UTF-8");
  out.resize(static_cast<size_t>(written));
  return out;
}

std::string FromUTF16(const std::u16string& text, const std::string& encoding) {
  // The converter is opened before the empty check, so an unknown target name throws even for
  // empty text.
  Converter c = Open(encoding);
  if (text.empty()) return {};
  UErrorCode status = U_ZERO_ERROR;
  const auto length = static_cast<int32_t>(text.size());
  // This is a preflight call: given no buffer, ICU returns the byte count it needs and sets
  // U_BUFFER_OVERFLOW_ERROR, which is expected here.
  int32_t needed = ucnv_fromUChars(c.get(), nullptr, 0, text.data(), length, &status);
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status))
    throw UnsupportedEncodingError("cannot convert to " + encoding);
  std::string out(static_cast<size_t>(needed), '\0');
  status = U_ZERO_ERROR;
  // The preflight call left state in the converter; resetting it makes the real pass start fresh.
  ucnv_resetFromUnicode(c.get());
  needed = ucnv_fromUChars(c.get(), out.data(), needed, text.data(), length, &status);
  // A buffer filled exactly leaves no room for a NUL, which ICU reports as
  // U_STRING_NOT_TERMINATED_WARNING; the bytes are still complete.
  if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING)
    throw UnsupportedEncodingError("cannot convert to " + encoding);
  out.resize(static_cast<size_t>(needed));
  return out;
}

bool IsUTF8(const std::string& encoding) {
  // ucnv_compareNames ignores case and punctuation, so "utf8" also counts as UTF-8.
  return ucnv_compareNames(encoding.c_str(), Encodings::UTF8) == 0;
}

}  // namespace

bool IsKnownEncoding(const std::string& encoding) {
  UErrorCode status = U_ZERO_ERROR;
  UConverter* c = ucnv_open(encoding.c_str(), &status);
  if (c) ucnv_close(c);
  return U_SUCCESS(status) && c != nullptr;
}

EncodedString EncodedString::ConvertEncoding(const std::string& encoding) const {
  // Even a conversion into the same encoding decodes first, so the result has invalid input
  // replaced by U+FFFD.
  const std::u16string text = ToUTF16(bytes_, encoding_);
  if (IsUTF8(encoding)) return EncodedString(UTF16ToUTF8(text), encoding);
  return EncodedString(FromUTF16(text, encoding), encoding);
}

std::string EncodedString::ToUTF8() const& {
  // Well-formed UTF-8 is already what the conversion would give.
  if (IsUTF8(encoding_) && text::IsWellFormedUTF8(bytes_)) return bytes_;
  return ConvertEncoding(Encodings::UTF8).Bytes();
}

std::string EncodedString::ToUTF8() && {
  // Moving out of a temporary leaves that object's bytes unspecified; only the returned string is
  // meant to be used.
  if (IsUTF8(encoding_) && text::IsWellFormedUTF8(bytes_)) return std::move(bytes_);
  return ConvertEncoding(Encodings::UTF8).Bytes();
}

}  // namespace framework
