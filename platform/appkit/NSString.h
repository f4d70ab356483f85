// The system's strings, as far as the text services use them: a UTF-8 text and its Unicode
// normalisation forms (UAX #15).
#pragma once

#include <string>
#include <utility>

namespace appkit {

class NSString {
 public:
  // Takes a UTF-8 text; each ill-formed sequence becomes U+FFFD REPLACEMENT CHARACTER.
  explicit NSString(std::string utf8);

  const std::string& UTF8String() const& { return text_; }
  std::string UTF8String() && { return std::move(text_); }

  NSString decomposedStringWithCanonicalMapping() const;       // NFD
  NSString decomposedStringWithCompatibilityMapping() const;   // NFKD
  NSString precomposedStringWithCanonicalMapping() const;      // NFC
  NSString precomposedStringWithCompatibilityMapping() const;  // NFKC

 private:
  struct WellFormed {};
  NSString(std::string utf8, WellFormed) : text_(std::move(utf8)) {}
  std::string text_;
};

}  // namespace appkit
