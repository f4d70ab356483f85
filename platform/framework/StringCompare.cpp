/*
 * Converts both UTF-8 texts to ICU strings and compares them under default Unicode case folding; a
 * zero result means equal.
 */
#include "platform/framework/StringCompare.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace framework {
bool EqualsIgnoringCase(const std::string& a, const std::string& b) {
  return icu::UnicodeString::fromUTF8(a).caseCompare(icu::UnicodeString::fromUTF8(b),
                                                     U_FOLD_CASE_DEFAULT) == 0;
}
}  // namespace framework
