/*
 * Stores text as UTF-8 and derives the four Unicode normalisation forms through ICU's shared
 * Normalizer2 instances. The public constructor checks the length and repairs ill-formed input
 * once. The normalising methods then build their results through the private tagged constructor,
 * which skips that check because ICU's output is already well-formed.
 */
#include "platform/appkit/NSString.h"

#include <unicode/bytestream.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <stdexcept>

#include "platform/text/Utf8.h"

namespace appkit {

namespace {

enum class Form { kNFC, kNFD, kNFKC, kNFKD };

// The instances belong to ICU and are returned by reference, never deleted here. A failure to load
// the normalisation data throws instead of returning a null reference.
const icu::Normalizer2& Normalizer(Form form) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* normalizer = nullptr;
  switch (form) {
    case Form::kNFC:
      normalizer = icu::Normalizer2::getNFCInstance(status);
      break;
    case Form::kNFD:
      normalizer = icu::Normalizer2::getNFDInstance(status);
      break;
    case Form::kNFKC:
      normalizer = icu::Normalizer2::getNFKCInstance(status);
      break;
    case Form::kNFKD:
      normalizer = icu::Normalizer2::getNFKDInstance(status);
      break;
  }
  if (U_FAILURE(status) || normalizer == nullptr)
    throw std::runtime_error(std::string("Unicode normalisation data: ") + u_errorName(status));
  return *normalizer;
}

std::string Normalize(const std::string& text, Form form) {
  std::string result;
  // The reservation is only a starting guess: NFD and NFKD can make the text longer, and the byte
  // sink grows the string as ICU appends to it.
  result.reserve(text.size());
  icu::StringByteSink<std::string> sink(&result);
  UErrorCode status = U_ZERO_ERROR;
  Normalizer(form).normalizeUTF8(
      0, icu::StringPiece(text.data(), static_cast<int32_t>(text.size())), sink, nullptr, status);
  if (U_FAILURE(status))
    throw std::runtime_error(std::string("Unicode normalisation: ") + u_errorName(status));
  return result;
}

}  // namespace

NSString::NSString(std::string utf8) {
  // ICU takes lengths as int32_t, so longer text throws before the casts below could wrap.
  if (utf8.size() > static_cast<size_t>(INT32_MAX))
    throw std::length_error("text too long for the system's strings");
  if (text::IsWellFormedUTF8(utf8)) {
    text_ = std::move(utf8);
  } else {
    // This path runs only for ill-formed input: a round trip through UTF-16 rebuilds the text as
    // valid UTF-8.
    icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())))
        .toUTF8String(text_);
  }
}

NSString NSString::decomposedStringWithCanonicalMapping() const {
  // The WellFormed tag skips the constructor's checks, since normalizeUTF8 writes only valid
  // UTF-8.
  return NSString(Normalize(text_, Form::kNFD), WellFormed{});
}
NSString NSString::decomposedStringWithCompatibilityMapping() const {
  return NSString(Normalize(text_, Form::kNFKD), WellFormed{});
}
NSString NSString::precomposedStringWithCanonicalMapping() const {
  return NSString(Normalize(text_, Form::kNFC), WellFormed{});
}
NSString NSString::precomposedStringWithCompatibilityMapping() const {
  return NSString(Normalize(text_, Form::kNFKC), WellFormed{});
}

}  // namespace appkit
