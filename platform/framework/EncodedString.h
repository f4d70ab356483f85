// The framework's strings with an explicit encoding, and conversion between encodings.
//
// An encoding is named as ICU's converters name it ("UTF-8", "UTF-16LE", "UTF-16BE", "UTF-16"
// with a byte-order mark, "Shift_JIS", ...). Conversion never fails on the bytes themselves: a
// sequence that is not valid in its encoding becomes U+FFFD, so the result is always valid.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace framework {

namespace Encodings {
inline constexpr const char* UTF8 = "UTF-8";
inline constexpr const char* UTF16LE = "UTF-16LE";
inline constexpr const char* UTF16BE = "UTF-16BE";
inline constexpr const char* ShiftJIS = "Shift_JIS";
}  // namespace Encodings

// An encoding name that no converter knows.
class UnsupportedEncodingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Whether a converter exists for the encoding name.
bool IsKnownEncoding(const std::string& encoding);

class EncodedString {
 public:
  EncodedString() = default;
  EncodedString(std::string bytes, std::string encoding)
      : bytes_(std::move(bytes)), encoding_(std::move(encoding)) {}

  const std::string& Bytes() const { return bytes_; }
  const std::string& Encoding() const { return encoding_; }
  // The length in bytes.
  int64_t LenB() const { return static_cast<int64_t>(bytes_.size()); }

  // The same text in another encoding. Invalid input becomes U+FFFD; a character the target
  // cannot hold becomes the target's substitution character. Throws UnsupportedEncodingError
  // for an unknown encoding name.
  EncodedString ConvertEncoding(const std::string& encoding) const;
  // The text as UTF-8 (always valid UTF-8). From a temporary, bytes that are already well-formed
  // UTF-8 are moved, not copied.
  std::string ToUTF8() const&;
  std::string ToUTF8() &&;

 private:
  std::string bytes_;
  std::string encoding_ = Encodings::UTF8;
};

}  // namespace framework
