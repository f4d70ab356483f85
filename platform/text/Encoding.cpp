#include "platform/text/Encoding.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <memory>

namespace text {

namespace {

struct ConverterCloser {
  void operator()(UConverter* c) const { ucnv_close(c); }
};

// Every illegal, irregular or unassigned input sequence becomes one U+FFFD. (ICU's own
// substitution would use U+001A for some code pages.)
void SubstituteReplacementCharacter(const void*, UConverterToUnicodeArgs* args, const char*,
                                    int32_t, UConverterCallbackReason reason, UErrorCode* status) {
  if (reason > UCNV_IRREGULAR) return;  // reset, close and clone need nothing
  static const UChar kReplacement = 0xFFFD;
  *status = U_ZERO_ERROR;
  ucnv_cbToUWriteUChars(args, &kReplacement, 1, 0, status);
}

}  // namespace

std::optional<std::u16string> DecodeToUTF16(std::string_view bytes, const std::string& encoding) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UConverter, ConverterCloser> c(ucnv_open(encoding.c_str(), &status));
  if (U_FAILURE(status) || !c) return std::nullopt;
  ucnv_setToUCallBack(c.get(), SubstituteReplacementCharacter, nullptr, nullptr, nullptr, &status);
  if (U_FAILURE(status)) return std::nullopt;
  // One unit per input byte is enough for the usual encodings; the loop grows the buffer when a
  // converter needs more.
  std::u16string out(bytes.size() + 16, u'\0');
  const char* source = bytes.data();
  const char* const sourceLimit = bytes.data() + bytes.size();
  size_t written = 0;
  for (;;) {
    UChar* target = out.data() + written;
    status = U_ZERO_ERROR;
    ucnv_toUnicode(c.get(), &target, out.data() + out.size(), &source, sourceLimit, nullptr, true,
                   &status);
    written = static_cast<size_t>(target - out.data());
    if (status == U_BUFFER_OVERFLOW_ERROR) {
      out.resize(out.size() * 2);
      continue;
    }
    if (U_FAILURE(status)) return std::nullopt;
    break;
  }
  out.resize(written);
  return out;
}

}  // namespace text
